// One JSON line per request: the command, the header texts and every
// parameter and list, long texts cut. Passwords and session texts are never
// written; a request refused for its session is written by its command only.
#pragma once

#include <mutex>
#include <string>

class QJsonObject;
class ns1__ParaList;
struct SOAP_ENV__Header;

class RequestLog {
 public:
  explicit RequestLog(std::string path) : m_path(std::move(path)) {}
  void Write(const char* path, const SOAP_ENV__Header* header, const ns1__ParaList* request);
  void WriteRefused(const char* path, int command, const char* reason);

 private:
  void Append(const QJsonObject& line);

  std::mutex m_lock;
  std::string m_path;
};

// Wire text (wince::ToWireText) as UTF-8, and back.
std::string WireToUtf8(const char* text);
std::string Utf8ToWire(const std::string& text);
