// The document lines of an upload request, as the stand-in server logs it.
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>
#include <string>
#include <vector>

namespace test_support {

// Each line's values by name, in the order the request sends the lines.
inline std::vector<std::map<std::string, std::string>> RequestLines(const std::string& request) {
  const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(request)).object();
  std::vector<std::map<std::string, std::string>> lines;
  for (const QJsonValue& entry : object["confsPara1"].toArray()) {
    const QJsonObject line = entry.toObject();
    std::map<std::string, std::string> values;
    const QJsonArray keys = line["keylist"].toArray();
    for (qsizetype i = 0; i < keys.size(); ++i)
      values[keys.at(i).toString().toStdString()] = line["valuelist"].toArray().at(i).toString().toStdString();
    lines.push_back(values);
  }
  return lines;
}

}  // namespace test_support
