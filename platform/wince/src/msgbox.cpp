// MessageBoxW: hands the box to the installed presenter, or answers it from
// the script or with its default button, and records every box.
#include "wince/msgbox.h"

#include <cstdio>
#include <deque>
#include <mutex>

#include "wince/codepage.h"
#include "wince/trace.h"

namespace wince {
namespace {

const TraceChannel kTrace("msgbox");

struct MessageBoxState {
  std::mutex lock;
  MessageBoxPresenter presenter;
  bool unattended = false;
  std::deque<int> script;
  std::vector<MessageBoxRecord> transcript;
};

MessageBoxState& State() {
  static auto* state = new MessageBoxState;
  return *state;
}

}  // namespace

void SetMessageBoxPresenter(MessageBoxPresenter presenter) {
  std::lock_guard<std::mutex> guard(State().lock);
  State().presenter = std::move(presenter);
}

void SetUnattendedMessageBoxes(bool unattended) {
  std::lock_guard<std::mutex> guard(State().lock);
  State().unattended = unattended;
}

void ScriptMessageBoxAnswer(int answer) {
  std::lock_guard<std::mutex> guard(State().lock);
  State().script.push_back(answer);
}

bool TakeScriptedMessageBoxAnswer(int& answer) {
  std::lock_guard<std::mutex> guard(State().lock);
  if (State().script.empty()) return false;
  answer = State().script.front();
  State().script.pop_front();
  return true;
}

std::vector<MessageBoxRecord> MessageBoxTranscript() {
  std::lock_guard<std::mutex> guard(State().lock);
  return State().transcript;
}

void ClearMessageBoxTranscript() {
  std::lock_guard<std::mutex> guard(State().lock);
  State().transcript.clear();
}

int DefaultMessageBoxAnswer(UINT type) {
  static const int kButtons[][3] = {
      {IDOK, 0, 0},                 // MB_OK
      {IDOK, IDCANCEL, 0},          // MB_OKCANCEL
      {IDABORT, IDRETRY, IDIGNORE}, // MB_ABORTRETRYIGNORE
      {IDYES, IDNO, IDCANCEL},      // MB_YESNOCANCEL
      {IDYES, IDNO, 0},             // MB_YESNO
      {IDRETRY, IDCANCEL, 0},       // MB_RETRYCANCEL
  };
  UINT buttons = type & MB_TYPEMASK;
  if (buttons > MB_RETRYCANCEL) buttons = MB_OK;
  UINT index = (type & MB_DEFMASK) >> 8;
  if (index > 2 || kButtons[buttons][index] == 0) index = 0;  // a button the box lacks: the first
  return kButtons[buttons][index];
}

}  // namespace wince

int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType) {
  wince::MessageBoxRecord record;
  record.text = lpText ? lpText : u"";
  record.caption = lpCaption ? lpCaption : u"Error";
  record.type = uType;

  wince::MessageBoxPresenter presenter;
  bool unattended = false;
  {
    std::lock_guard<std::mutex> guard(wince::State().lock);
    presenter = wince::State().presenter;
    unattended = wince::State().unattended;
  }
  if (unattended) {
    std::fprintf(stderr, "%s: %s\n", wince::ToUtf8(record.caption).c_str(), wince::ToUtf8(record.text).c_str());
    presenter = nullptr;
  }
  // The presenter runs without the lock: it shows a modal box and may be
  // asked for further boxes meanwhile.
  if (presenter) {
    record.answer = presenter(hWnd, record.text, record.caption, uType);
  } else if (!wince::TakeScriptedMessageBoxAnswer(record.answer)) {
    record.answer = wince::DefaultMessageBoxAnswer(uType);
  }
  // The text too: a run that ends early says why in its trace.
  wince::kTrace.Print("box \"%s\" type 0x%X answered %d: %s", wince::ToUtf8(record.caption).c_str(), uType,
                      record.answer, wince::ToUtf8(record.text).c_str());
  std::lock_guard<std::mutex> guard(wince::State().lock);
  wince::State().transcript.push_back(record);
  return record.answer;
}
