// The header and document lines of an upload request, as the stand-in
// server logs it.
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>
#include <string>
#include <vector>

namespace test_support {

// The values of a record sent as a keylist and a valuelist, by name.
inline std::map<std::string, std::string> KeyedValues(const QJsonObject& record) {
  std::map<std::string, std::string> values;
  const QJsonArray keys = record["keylist"].toArray();
  for (qsizetype i = 0; i < keys.size(); ++i)
    values[keys.at(i).toString().toStdString()] = record["valuelist"].toArray().at(i).toString().toStdString();
  return values;
}

// The header's values by name.
inline std::map<std::string, std::string> RequestHeader(const std::string& request) {
  const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(request)).object();
  return KeyedValues(object["confPara1"].toObject());
}

// Each line's values by name, in the order the request sends the lines.
inline std::vector<std::map<std::string, std::string>> RequestLines(const std::string& request) {
  const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(request)).object();
  std::vector<std::map<std::string, std::string>> lines;
  for (const QJsonValue& entry : object["confsPara1"].toArray()) lines.push_back(KeyedValues(entry.toObject()));
  return lines;
}

}  // namespace test_support
