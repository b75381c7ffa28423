// The message-box entry point, its presenter and the scripted responder for tests.
#pragma once

#include "wince/types.h"

#include <functional>
#include <string>
#include <vector>

#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONMASK 0x000000F0L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFMASK 0x00000F00L
#define MB_APPLMODAL 0x00000000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_TOPMOST 0x00040000L

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType);
#define MessageBox MessageBoxW

namespace wince {

// One box as it was asked for and answered.
struct MessageBoxRecord {
  std::u16string text;
  std::u16string caption;
  UINT type = 0;
  int answer = 0;
};

// The window system installs a presenter that shows a real box. Without one,
// the scripted responder answers: the next scripted answer if any, otherwise
// the box's default button. Every box, presented or not, is recorded.
using MessageBoxPresenter =
    std::function<int(HWND owner, const std::u16string& text, const std::u16string& caption, UINT type)>;
void SetMessageBoxPresenter(MessageBoxPresenter presenter);

// While set, no box is shown, since nobody watches the run: each goes to
// standard error as one line and takes the scripted answer or its default
// button. It is recorded as every box is.
void SetUnattendedMessageBoxes(bool unattended);

void ScriptMessageBoxAnswer(int answer);
std::vector<MessageBoxRecord> MessageBoxTranscript();
void ClearMessageBoxTranscript();

// The default button's answer for a box type (MB_DEFBUTTONn of its buttons).
int DefaultMessageBoxAnswer(UINT type);

}  // namespace wince

namespace wince {

// For a presenter that honours the script too: takes the next scripted
// answer, if there is one.
bool TakeScriptedMessageBoxAnswer(int& answer);

}  // namespace wince
