// Dialog item helpers: messages, texts, numbers and check states by id.
#include <string>

#include "gwes/controls.h"
#include "gwes/dialogs.h"
#include "window/window.h"

// Works on a dialog's controls by id, through window messages and window text. The helpers look
// the id up with GetDlgItem and, when it finds no control, give back 0 or FALSE without sending a
// message. Nothing is kept between calls. The number helpers go through the text helpers, so a
// number lives only as the control's text.
LRESULT SendDlgItemMessageW(HWND hDlg, int id, UINT msg, WPARAM wp, LPARAM lp) {
  HWND ctl = GetDlgItem(hDlg, id);
  return ctl ? SendMessageW(ctl, msg, wp, lp) : 0;
}

BOOL SetDlgItemTextW(HWND hDlg, int id, LPCWSTR text) {
  HWND ctl = GetDlgItem(hDlg, id);
  return ctl ? SetWindowTextW(ctl, text) : FALSE;
}

UINT GetDlgItemTextW(HWND hDlg, int id, LPWSTR buf, int max) {
  HWND ctl = GetDlgItem(hDlg, id);
  if (!ctl) {
    if (buf && max > 0) buf[0] = 0;
    return 0;
  }
  return UINT(GetWindowTextW(ctl, buf, max));
}

BOOL SetDlgItemInt(HWND hDlg, int id, UINT value, BOOL isSigned) {
  std::string s = isSigned ? std::to_string(int(value)) : std::to_string(value);
  std::u16string w(s.begin(), s.end());
  return SetDlgItemTextW(hDlg, id, w.c_str());
}

// A return of 0 is ambiguous: only *ok tells a typed 0 from a missing control, stray characters or
// an overflow, so it starts as FALSE and turns TRUE last.
UINT GetDlgItemInt(HWND hDlg, int id, BOOL* ok, BOOL isSigned) {
  if (ok) *ok = FALSE;
  WCHAR buf[64];
  if (!GetDlgItem(hDlg, id)) return 0;
  GetDlgItemTextW(hDlg, id, buf, 64);
  const WCHAR* p = buf;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (isSigned && (*p == '-' || *p == '+')) negative = *p++ == '-';
  if (*p < '0' || *p > '9') return 0;
  unsigned long long v = 0;
  while (*p >= '0' && *p <= '9') {
    v = v * 10 + unsigned(*p++ - '0');
    // Tested after each digit, so v cannot wrap its 64 bits. The signed limit is one past INT_MAX
    // to admit -2147483648; the test further down rejects the same digits without a minus.
    if (v > (isSigned ? 0x80000000ull : 0xFFFFFFFFull)) return 0;
  }
  while (*p == ' ' || *p == '\t') ++p;
  if (*p) return 0;
  if (isSigned && !negative && v > 0x7FFFFFFFull) return 0;
  if (ok) *ok = TRUE;
  return negative ? UINT(-static_cast<long long>(v)) : UINT(v);
}

BOOL CheckDlgButton(HWND hDlg, int id, UINT check) {
  HWND ctl = GetDlgItem(hDlg, id);
  if (!ctl) return FALSE;
  SendMessageW(ctl, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND hDlg, int id) {
  HWND ctl = GetDlgItem(hDlg, id);
  return ctl ? UINT(SendMessageW(ctl, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND hDlg, int first, int last, int check) {
  BOOL found = FALSE;
  for (int id = first; id <= last; ++id) {
    HWND ctl = GetDlgItem(hDlg, id);
    if (!ctl) continue;
    SendMessageW(ctl, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    if (id == check) found = TRUE;
  }
  return found;
}
