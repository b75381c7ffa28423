/*
 * Looks up a command's scripted reply in a JSON file and keeps count of the array entries already
 * handed out. Take rereads the file first, so an edit counts from the next request on.
 * HoldUntilChanged then polls the same file against the content last loaded.
 */
#include "reply_script.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

ScriptedReply FromObject(const QJsonObject& object) {
  ScriptedReply reply;
  reply.delayMs = object.value("delayMs").toInt();
  reply.holdMs = object.value("holdMs").toInt();
  reply.drop = object.value("drop").toBool();
  reply.cutAfterBytes = object.value("cutAfterBytes").toInt();
  reply.trickleMs = object.value("trickleMs").toInt();
  reply.httpStatus = object.value("httpStatus").toInt();
  // Presence is kept apart from the text, so an empty raw body still differs from none.
  reply.hasRawBody = object.contains("rawBody");
  reply.rawBody = object.value("rawBody").toString().toStdString();
  reply.fault = object.value("fault").toString().toStdString();
  reply.faultString = object.value("faultstring").toString().toStdString();
  // What remains once the control names are removed is the reply's own members.
  reply.members = object;
  for (const char* control : {"delayMs", "holdMs", "drop", "cutAfterBytes", "trickleMs", "httpStatus", "rawBody", "fault", "faultstring"})
    reply.members.remove(control);
  return reply;
}

std::string FileContent(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  return text.str();
}

}  // namespace

void ReplyScript::Reload() {
  std::string content = FileContent(m_path);
  if (content == m_content) return;
  m_content = content;
  // New content starts its arrays from the first entry again; unchanged content returned above and
  // keeps its counts.
  m_used.clear();
  QJsonParseError error{};
  QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(content), &error);
  if (!content.empty() && !document.isObject())
    std::fprintf(stderr, "deskserver: the reply script %s is not a JSON object (%s); ignored\n", m_path.c_str(),
                 error.errorString().toUtf8().constData());
  // For text that is not an object this is an empty object, so no command is scripted.
  m_script = document.object();
}

std::optional<ScriptedReply> ReplyScript::Take(int command) {
  // Reload takes no lock itself and relies on this one.
  std::lock_guard<std::mutex> lock(m_lock);
  Reload();
  std::string key = std::to_string(command);
  QJsonValue entry = m_script.value(QString::fromStdString(key));
  if (entry.isObject()) return FromObject(entry.toObject());
  if (entry.isArray()) {
    QJsonArray turns = entry.toArray();
    int& used = m_used[key];
    if (used < turns.size()) return FromObject(turns.at(used++).toObject());
  }
  return std::nullopt;
}

void ReplyScript::HoldUntilChanged(int maxMs) {
  std::string taken;
  {
    // Held only for the copy, so other requests can call Take during the wait.
    std::lock_guard<std::mutex> lock(m_lock);
    taken = m_content;
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
  while (std::chrono::steady_clock::now() < until && FileContent(m_path) == taken)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}
