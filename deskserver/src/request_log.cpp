/*
 * Turns a request's header and parameters into one JSON object and appends it as a line to the log
 * file. The text helpers convert wire text to UTF-8, cut long values and put a marker in place of
 * secret ones, and Write picks by command which plain parameters count as secret. Write and
 * WriteRefused both end in Append, which holds the lock while it opens, writes and closes the
 * file.
 */
#include "request_log.h"
#include "app/server_commands.h"

#include "wince/codepage.h"

#include "soapH.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char kHidden[] = "(hidden)";
// Longer texts are written cut, with their length.
constexpr qsizetype kLongestText = 1000;

// Matches by substring and without regard to case, so a key such as "OldPassword" is hidden just
// like "password".
bool IsSecretName(const std::string& name) {
  std::string lower;
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char above 127 may have.
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("password") != std::string::npos || lower.find("session") != std::string::npos ||
         lower.find("token") != std::string::npos;
}

QJsonValue Text(const char* text) {
  if (text == nullptr) return QJsonValue(QJsonValue::Null);
  QString whole = QString::fromStdString(WireToUtf8(text));
  if (whole.size() <= kLongestText) return whole;
  // When the 1000th unit is the first half of a surrogate pair, the cut moves back to 999 so that
  // no half character is written. The length added behind it is that of the whole text, in UTF-16
  // units.
  qsizetype keep = whole.at(kLongestText - 1).isHighSurrogate() ? kLongestText - 1 : kLongestText;
  return whole.left(keep) + QString("... (%1 characters)").arg(whole.size());
}

// Null, empty and set stay distinct, so the log still shows whether a secret was sent.
QJsonValue Secret(const char* text) {
  if (text == nullptr) return QJsonValue(QJsonValue::Null);
  return *text == 0 ? QJsonValue(QString()) : QJsonValue(QString(kHidden));
}

QJsonArray Texts(char** texts, int count) {
  QJsonArray out;
  for (int i = 0; i < count && texts != nullptr; ++i) out.append(Text(texts[i]));
  return out;
}

QJsonObject ConfigList(const ns1__ConfigList& list) {
  QJsonArray values;
  for (int i = 0; i < list.__sizevaluelist; ++i) {
    // Keys and values are counted separately, so a key is read only within its own count, and a
    // missing one becomes an empty name.
    std::string name = i < list.__sizekeylist && list.keylist[i] != nullptr ? list.keylist[i] : "";
    values.append(IsSecretName(name) ? Secret(list.valuelist[i]) : Text(list.valuelist[i]));
  }
  return QJsonObject{{"keylist", Texts(list.keylist, list.__sizekeylist)}, {"valuelist", values}, {"size", list.size}};
}

}  // namespace

// Null becomes empty text here, so callers may pass optional request members directly.
std::string WireToUtf8(const char* text) { return wince::ToUtf8(wince::FromWireText(text != nullptr ? text : "")); }

std::string Utf8ToWire(const std::string& text) { return wince::ToWireText(wince::FromUtf8(text)); }

void RequestLog::Write(const char* path, const SOAP_ENV__Header* header, const ns1__ParaList* request) {
  QJsonObject line;
  line["path"] = QString(path != nullptr ? path : "");
  QJsonObject head;
  if (header != nullptr) {
    head["ID"] = Text(header->ns1__ID);
    // The token is a session text, except at log-on, where it is the device id.
    bool logOn = request != nullptr && request->command == CMD_LOG_ON;
    head["Token"] = logOn ? Text(header->ns1__Token) : Secret(header->ns1__Token);
  }
  line["header"] = head;
  if (request != nullptr) {
    const ns1__ParaList& r = *request;
    line["command"] = r.command;
    line["companyName"] = Text(r.companyName);
    // At log-off this parameter is the session text to be closed.
    line["strPara1"] = r.command == CMD_LOG_OFF ? Secret(r.strPara1) : Text(r.strPara1);
    line["strPara2"] = Text(r.strPara2);
    // At log-on this parameter is the password.
    line["strPara3"] = r.command == CMD_LOG_ON ? Secret(r.strPara3) : Text(r.strPara3);
    line["intPara1"] = r.intPara1;
    line["intPara2"] = r.intPara2;
    line["intPara3"] = r.intPara3;
    line["floatPara1"] = static_cast<double>(r.floatPara1);
    line["floatPara2"] = static_cast<double>(r.floatPara2);
    line["boolPara1"] = r.boolPara1;
    line["boolPara2"] = r.boolPara2;
    line["boolPara3"] = r.boolPara3;
    if (r.keyPara1 != nullptr) {
      const ns1__KeyList& k = *r.keyPara1;
      QJsonArray ints1, ints2, floats1, floats2;
      for (int i = 0; i < k.__sizeintlist1; ++i) ints1.append(k.intlist1[i]);
      for (int i = 0; i < k.__sizeintlist2; ++i) ints2.append(k.intlist2[i]);
      for (int i = 0; i < k.__sizefloat1list; ++i) floats1.append(static_cast<double>(k.float1list[i]));
      for (int i = 0; i < k.__sizefloat2list; ++i) floats2.append(static_cast<double>(k.float2list[i]));
      line["keyPara1"] = QJsonObject{{"idlist", Texts(k.idlist, k.__sizeidlist)},
                                     {"idlist1", Texts(k.idlist1, k.__sizeidlist1)},
                                     {"intlist1", ints1},
                                     {"intlist2", ints2},
                                     {"float1list", floats1},
                                     {"float2list", floats2},
                                     {"size", k.size}};
    }
    if (r.confPara1 != nullptr) line["confPara1"] = ConfigList(*r.confPara1);
    QJsonArray lines;
    // A null entry is written as JSON null, so the later lists keep their positions.
    for (int i = 0; i < r.__sizeconfsPara1; ++i)
      lines.append(r.confsPara1[i] != nullptr ? QJsonValue(ConfigList(*r.confsPara1[i])) : QJsonValue());
    line["confsPara1"] = lines;
    line["error1"] = r.error1;
    line["error2"] = r.error2;
    line["error3"] = r.error3;
    line["errorCode1"] = r.errorCode1;
    line["errorCode2"] = r.errorCode2;
    line["errorCode3"] = r.errorCode3;
  }
  Append(line);
}

void RequestLog::WriteRefused(const char* path, int command, const char* reason) {
  Append(QJsonObject{{"path", QString(path != nullptr ? path : "")}, {"command", command}, {"refused", reason}});
}

void RequestLog::Append(const QJsonObject& line) {
  // Compact output has no line breaks, so one line is one request. The text is built before the
  // lock is taken, which leaves only the file work serialised.
  std::string text = QJsonDocument(line).toJson(QJsonDocument::Compact).toStdString() + "\n";
  std::lock_guard<std::mutex> lock(m_lock);
  // The file is opened anew for each line, so one that was moved away is created again; the mode
  // applies only on creation. If opening fails, the line is dropped and the request goes on.
  int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  ssize_t written = ::write(fd, text.data(), text.size());
  (void)written;
  ::close(fd);
}
