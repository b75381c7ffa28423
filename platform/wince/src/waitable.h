// Internal: kernel objects that can be waited for (threads, events, processes).
#pragma once

#include <memory>

#include "wince/handle.h"

namespace wince {

// Signal state shared between a handle and whoever signals it (a running
// thread keeps its own reference, so closing the handle is safe).
struct SignalState {
  bool signalled = false;
  bool manual_reset = true;
  unsigned pulses = 0;   // counts PulseEvent calls on a manual-reset event
  int waiters = 0;       // threads waiting on it right now
};

class WaitableObject : public KernelObject {
 public:
  explicit WaitableObject(std::shared_ptr<SignalState> state) : state(std::move(state)) {}
  bool IsWaitable() const override { return true; }
  std::shared_ptr<SignalState> state;
};

// Sets or clears the signal under the wait lock and wakes the waiters.
void Signal(const std::shared_ptr<SignalState>& state, bool signalled);

}  // namespace wince
