// The sample dialog: every control kind of the window system in one screen,
// with a command bar, portrait and landscape templates, a worker that moves
// the progress bar, and a record of the notifications it handled.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "gwes/gwes.h"

namespace sample {

// What the dialog hands back when it ends with OK.
struct SampleData {
  std::u16string customer;
  int terms = -1;
  SYSTEMTIME date{};
  std::u16string memo;
  std::u16string pin;
  bool card = false;
  bool print = false;
  int line = -1;
  int qty = 1;
};

struct SampleState {
  SampleData data;
  std::vector<std::string> events;  // "sel terms 1", "date 2005-3-8", ...
  HWND commandBar = nullptr;
  bool landscape = false;
  std::thread worker;
  std::atomic<bool> workerDone{true};
  std::atomic<bool> stop{false};
};

// The module that holds the sample's resources.
HINSTANCE Module();
// Runs the dialog modally; its result (IDOK, IDCANCEL).
INT_PTR RunSample(SampleState* state, HWND owner = nullptr);
INT_PTR CALLBACK SampleProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace sample
