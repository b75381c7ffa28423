// Trace channels: one per window class and per core service, all off unless
// BQ_TRACE names them (BQ_TRACE=edit,combobox,soap). A line goes to stderr
// as "[channel] text". Nothing secret is ever written to a channel.
#pragma once

#include <string>

namespace wince {

class TraceChannel {
 public:
  explicit constexpr TraceChannel(const char* name) : name_(name) {}
  const char* Name() const { return name_; }
  // True when BQ_TRACE names this channel.
  bool On() const;
  // Writes one line when the channel is on.
  void Print(const char* format, ...) const __attribute__((format(printf, 2, 3)));

 private:
  const char* name_;
};

// Reads BQ_TRACE again; the setting is otherwise read once, at the first
// trace. Tests use it after changing the environment.
void ReadTraceSetting();

}  // namespace wince
