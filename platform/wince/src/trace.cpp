// The trace channels' setting (BQ_TRACE) and the writing of their lines.
#include "wince/trace.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

namespace wince {

namespace {

struct TraceSetting {
  std::mutex lock;
  std::set<std::string> channels;
  std::atomic<int> state{-1};  // -1: not read yet, 0: no channel on, 1: some on
};

// Every channel there is. A new channel is named here too, so that a name
// in BQ_TRACE that no channel answers to is told once.
const char* const kChannels[] = {
    // window classes
    "edit", "listbox", "combobox", "toolbar", "commandbar", "button", "static", "scrollbar", "progress", "datetime",
    "calendar", "menu", "docview",
    // the window system's dialog manager and message queues
    "dialog", "queue",
    // core services
    "dbase", "registry", "winsock", "process", "msgbox",
    // the program's own
    "soap", "sync", "services"};

bool IsChannel(const std::string& name) {
  for (const char* channel : kChannels)
    if (name == channel) return true;
  return false;
}

TraceSetting& Setting() {
  static auto* setting = new TraceSetting;  // outlives static destruction
  return *setting;
}

void ReadLocked(TraceSetting& s) {
  s.channels.clear();
  const char* value = std::getenv("BQ_TRACE");
  std::string list = value ? value : "";
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    std::string name = list.substr(start, end - start);
    while (!name.empty() && name.front() == ' ') name.erase(0, 1);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (!name.empty() && s.channels.insert(name).second && !IsChannel(name))
      std::fprintf(stderr, "[trace] no channel is called \"%s\"\n", name.c_str());
    start = end + 1;
  }
  s.state = s.channels.empty() ? 0 : 1;
}

}  // namespace

void ReadTraceSetting() {
  TraceSetting& s = Setting();
  std::lock_guard<std::mutex> guard(s.lock);
  ReadLocked(s);
}

bool TraceChannel::On() const {
  TraceSetting& s = Setting();
  if (s.state == 0) return false;  // the usual case: no lock taken
  std::lock_guard<std::mutex> guard(s.lock);
  if (s.state < 0) ReadLocked(s);
  return s.channels.count(name_) != 0;
}

void TraceChannel::Print(const char* format, ...) const {
  if (!On()) return;
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // One call per line, so that lines from two threads do not interleave.
  std::fprintf(stderr, "[%s] %s\n", name_, text);
}

}  // namespace wince
