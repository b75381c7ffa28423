// Scripted replies for tests, read from a JSON file in the data folder.
//
// The file maps a command code to a reply: {"128": {...}, "139": [{...}, {...}]}.
// An object answers every request of that command; an array answers the
// next requests in turn, one entry each, and then the server answers
// normally again. The file is read again whenever its content changes.
//
// Entry members: "delayMs" (wait before answering), "holdMs" (hold the
// reply until the file changes, at most that long: a test lets it go once
// it has done what it does while the request waits), "drop" (close the
// connection without a reply), "cutAfterBytes" (send that many bytes of
// the reply and close), "trickleMs" (send the reply a byte at a time, each
// after that wait), "httpStatus" (an HTTP reply with that status
// and an empty body, or with "rawBody"), "rawBody" (sent as the reply's body
// as it stands, e.g. malformed XML), "fault" ("client" or "server", with
// "faultstring"), and reply members: "error1".."error3", "errorCode1".."3",
// "status1".."3", "boolPara1".."3", "intPara1".."3", "strPara1".."3",
// "confPara1" ([[name, value], ...]), "confsPara1" (a list of those) and
// "idlist" ([text, ...]).
#pragma once

#include <QJsonObject>

#include <map>
#include <mutex>
#include <optional>
#include <string>

struct ScriptedReply {
  int delayMs = 0;
  int holdMs = 0;
  bool drop = false;
  int cutAfterBytes = 0;
  int trickleMs = 0;
  int httpStatus = 0;
  bool hasRawBody = false;
  std::string rawBody;
  std::string fault;
  std::string faultString;
  QJsonObject members;  // everything else: the reply's members
};

class ReplyScript {
 public:
  explicit ReplyScript(std::string path) : m_path(std::move(path)) {}
  std::optional<ScriptedReply> Take(int command);
  // Waits until the file holds something else than it held when the reply
  // was taken, or maxMs have gone.
  void HoldUntilChanged(int maxMs);

 private:
  void Reload();

  std::mutex m_lock;
  std::string m_path;
  std::string m_content;
  QJsonObject m_script;
  std::map<std::string, int> m_used;
};
