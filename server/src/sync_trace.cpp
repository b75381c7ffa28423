/*
 * Writes one trace line when a task is queued or passed over and one when it has run, both around
 * the same description of the task.
 */
#include "sync_trace.h"

#include "wince/codepage.h"
#include "wince/trace.h"

#include <string>

namespace {

constexpr wince::TraceChannel kSyncTrace("sync");

// "kind 9 "open Invoice"", for a list with its command.
std::string Describe(const DownloadItem& item) {
  std::string text = "kind " + std::to_string(item.nRequestedKind);
  if (item.pTable != nullptr) text += " (list, command " + std::to_string(item.nCommand) + ")";
  const std::string name = wince::ToUtf8(static_cast<LPCTSTR>(item.strDisplayName));
  if (!name.empty()) text += " \"" + name + "\"";
  if (!item.strLocation.IsEmpty()) text += " at \"" + wince::ToUtf8(static_cast<LPCTSTR>(item.strLocation)) + "\"";
  return text;
}

}  // namespace

void TraceQueued(const DownloadItem& item, bool queued) {
  // Tested first, so that no description is built while the channel is off.
  if (!kSyncTrace.On()) return;
  kSyncTrace.Print("%s %s", queued ? "queued" : "queued already:", Describe(item).c_str());
}

// A result of 0 marks the last task of a run, since RunItems stops after it.
void TraceRun(const DownloadItem& item, int result) {
  if (!kSyncTrace.On()) return;
  kSyncTrace.Print("ran %s: result %d", Describe(item).c_str(), result);
}
