// Data exchange with text, number and button controls, and the range
// checks, with the framework's prompts.
#include "mfc/ddx.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "mfc/winapp.h"

// Moves values between a dialog's controls and variables; m_bSaveAndValidate gives the direction,
// true from control to variable, false from variable to control. A value exchange first prepares
// its control, which records it in the CDataExchange. The DDV_ checks are given no control id and
// rely on that record, so a check has to follow its own exchange directly. Bad input shows a
// prompt, then Fail puts the focus back and throws CUserException, which abandons the rest of the
// exchange. Variables exchanged before the throw keep their new values.
IMPLEMENT_DYNAMIC(CUserException, CException)

void AfxThrowUserException() { throw new CUserException; }

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_hWndLastControl(nullptr), m_bEditLastControl(FALSE) {}

// Records the control that Fail returns the focus to. The edit flag is cleared here, so a button
// prepared after an edit is not sent edit messages; PrepareEditCtrl sets the flag again after this
// call.
HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
  if (hWndCtrl == nullptr) {
    // A missing control is a fault of the dialog, not of the user's input.
    AfxTrace(u"data exchange: no control %d in the dialog\n", nIDC);
    AfxThrowUserException();
  }
  m_hWndLastControl = hWndCtrl;
  m_bEditLastControl = FALSE;
  return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND hWndCtrl = PrepareCtrl(nIDC);
  m_bEditLastControl = TRUE;
  return hWndCtrl;
}

// Ends the exchange in both directions, but moves the focus only while saving, when there is input
// to correct. It always throws, so code after a call to it does not run.
void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_hWndLastControl != nullptr) {
    ::SetFocus(m_hWndLastControl);
    // The range 0 to -1 selects the whole text, so typing replaces the rejected entry.
    if (m_bEditLastControl) ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
  }
  AfxThrowUserException();
}

namespace {

CString WindowText(HWND hWnd) {
  CString text;
  // The length leaves out the terminating null, hence length + 1 as the size below: for "abc" the
  // length is 3 and 4 characters are written. GetBuffer(3) provides room for that null.
  const int length = ::GetWindowTextLengthW(hWnd);
  LPTSTR buffer = text.GetBuffer(length);
  ::GetWindowTextW(hWnd, buffer, length + 1);
  text.ReleaseBuffer();
  return text;
}

// Sets the text only when it differs, so an unchanged edit keeps its caret.
void SetWindowTextIfChanged(HWND hWnd, LPCTSTR text) {
  if (WindowText(hWnd) != text) ::SetWindowTextW(hWnd, text);
}

// Makes one byte of each character so that the C parsing functions can be used. The replacement
// byte stops them at that place, and OnlySpaces then refuses the rest: "12" followed by a
// non-ASCII digit fails instead of reading as 12.
std::string Narrow(const CString& s) {
  std::string out;
  for (int i = 0; i < s.GetLength(); ++i) {
    const TCHAR c = s[i];
    out += (c < 0x80) ? static_cast<char>(c) : '\x7f';  // a non-ASCII character never parses
  }
  return out;
}

bool OnlySpaces(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  return *p == 0;
}

// Whole numbers as the framework reads them: blanks, an optional sign,
// digits, blanks; nothing else.
bool ParseSigned(const CString& text, long long minValue, long long maxValue, long long* out) {
  const std::string s = Narrow(text);
  const char* p = s.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  // strtoll gets the text from the sign on, while p moves past the sign to look for a digit.
  const char* start = p;
  if (*p == '+' || *p == '-') ++p;
  // Without this test empty text could pass as 0: strtoll converts nothing, and OnlySpaces accepts
  // the empty rest.
  if (*p < '0' || *p > '9') return false;
  // strtoll sets errno on overflow but does not clear it on success, so an older error would
  // refuse a good number.
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(start, &end, 10);
  // The limits are those of the target type: for a short, "32768" parses but exceeds 32767 and is
  // refused. The result is written only on success.
  if (errno != 0 || !OnlySpaces(end) || v < minValue || v > maxValue) return false;
  *out = v;
  return true;
}

bool ParseUnsigned(const CString& text, unsigned long long maxValue, unsigned long long* out) {
  const std::string s = Narrow(text);
  const char* p = s.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  if (*p == '+') ++p;
  // Refuses a minus sign, which strtoull would accept: it turns "-1" into 18446744073709551615.
  if (*p < '0' || *p > '9') return false;
  errno = 0;
  char* end = nullptr;
  const unsigned long long v = std::strtoull(p, &end, 10);
  // For a BYTE maxValue is 255, so "256" is refused rather than cut to 0.
  if (errno != 0 || !OnlySpaces(end) || v > maxValue) return false;
  *out = v;
  return true;
}

// strtod also takes exponents, so "1.5e3" reads as 1500.
bool ParseReal(const CString& text, double* out) {
  const std::string s = Narrow(text);
  const char* p = s.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  if (*p == 0) return false;
  char* end = nullptr;
  const double v = std::strtod(p, &end);
  // end == p means that nothing was converted; a rest such as the "x" of "1.5x" refuses the whole
  // text.
  if (end == p || !OnlySpaces(end)) return false;
  *out = v;
  return true;
}

CString FromAscii(const char* s) { return CString(s); }

// The message box comes before Fail, so the focus is set after the box has closed.
[[noreturn]] void FailWith(CDataExchange* pDX, LPCTSTR prompt) {
  AfxMessageBox(prompt, MB_ICONEXCLAMATION);
  pDX->Fail();
}

// The limits of T bound the parser, so the cast back to T loses nothing. On bad input FailWith
// throws before the assignment and the variable keeps its old value.
template <typename T>
void ExchangeSigned(CDataExchange* pDX, int nIDC, T& value) {
  HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    long long v = 0;
    if (!ParseSigned(WindowText(hWndCtrl), static_cast<long long>(std::numeric_limits<T>::min()),
                     static_cast<long long>(std::numeric_limits<T>::max()), &v))
      FailWith(pDX, AFX_IDP_PARSE_INT);
    value = static_cast<T>(v);
  } else {
    SetWindowTextIfChanged(hWndCtrl, FromAscii(std::to_string(static_cast<long long>(value)).c_str()));
  }
}

template <typename T>
void ExchangeUnsigned(CDataExchange* pDX, int nIDC, T& value) {
  HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    unsigned long long v = 0;
    if (!ParseUnsigned(WindowText(hWndCtrl), static_cast<unsigned long long>(std::numeric_limits<T>::max()), &v))
      FailWith(pDX, AFX_IDP_PARSE_UINT);
    value = static_cast<T>(v);
  } else {
    SetWindowTextIfChanged(hWndCtrl, FromAscii(std::to_string(static_cast<unsigned long long>(value)).c_str()));
  }
}

template <typename T>
void ExchangeReal(CDataExchange* pDX, int nIDC, T& value, int digits) {
  HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    double v = 0;
    if (!ParseReal(WindowText(hWndCtrl), &v)) FailWith(pDX, AFX_IDP_PARSE_REAL);
    value = static_cast<T>(v);
  } else {
    char buffer[64];
    // The precision is passed as an argument, and %g drops trailing zeros: 0.1 with 15 digits
    // shows as "0.1", where 17 digits would show 0.10000000000000001.
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    SetWindowTextIfChanged(hWndCtrl, FromAscii(buffer));
  }
}

// "%1" and "%2" of a prompt filled in.
CString FillPrompt(LPCTSTR prompt, const CString& first, const CString& second = CString()) {
  CString text(prompt);
  text.Replace(u"%1", first);
  text.Replace(u"%2", second);
  return text;
}

template <typename T>
void CheckRange(CDataExchange* pDX, T value, T minVal, T maxVal, LPCTSTR prompt, bool real) {
  // Nothing is checked while loading. A NaN fails both comparisons and so counts as out of range.
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  auto text = [real](T v) {
    char buffer[64];
    if (real) {
      std::snprintf(buffer, sizeof buffer, "%.*g", DBL_DIG, static_cast<double>(v));
    } else {
      // long long holds the limits of each integer type passed here, UINT and DWORD included, so
      // one format serves them.
      std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(v));
    }
    return FromAscii(buffer);
  };
  AfxMessageBox(FillPrompt(prompt, text(minVal), text(maxVal)), MB_ICONEXCLAMATION);
  pDX->Fail();
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = WindowText(hWndCtrl);
  } else {
    SetWindowTextIfChanged(hWndCtrl, value);
  }
}

// nMaxLen counts the terminating null: with 10, at most 9 characters are stored and longer text is
// cut without a prompt. The array needs room for nMaxLen characters.
void DDX_Text(CDataExchange* pDX, int nIDC, LPTSTR value, int nMaxLen) {
  HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    ::GetWindowTextW(hWndCtrl, value, nMaxLen);
  } else {
    SetWindowTextIfChanged(hWndCtrl, value);
  }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { ExchangeSigned(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { ExchangeSigned(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) { ExchangeSigned(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { ExchangeUnsigned(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) { ExchangeUnsigned(pDX, nIDC, value); }
// DBL_DIG is 15 and FLT_DIG is 6, the decimal digits each type holds reliably. A float of 0.1 thus
// shows as "0.1", though 15 digits would give 0.100000001490116.
void DDX_Text(CDataExchange* pDX, int nIDC, double& value) { ExchangeReal(pDX, nIDC, value, DBL_DIG); }
void DDX_Text(CDataExchange* pDX, int nIDC, float& value) { ExchangeReal(pDX, nIDC, value, FLT_DIG); }

// The value is the button's check state: 0 clear, 1 checked, 2 the third state of a three-state
// button.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = static_cast<int>(::SendMessageW(hWndCtrl, BM_GETCHECK, 0, 0));
  } else {
    ::SendMessageW(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
  }
}

// nIDC has to name the first button of the group. The value is a position among the radio buttons:
// with the second of three checked it becomes 1, with none checked it stays -1. While loading, a
// value that fits no position, such as -1, clears them all.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = -1;
  int index = 0;
  // The group runs from the first button to the next control with WS_GROUP.
  do {
    // Other controls inside the group, such as a label, are passed over and do not advance the
    // index.
    if ((::SendMessageW(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0) {
      if (pDX->m_bSaveAndValidate) {
        if (::SendMessageW(hWndCtrl, BM_GETCHECK, 0, 0) != 0) value = index;
      } else {
        ::SendMessageW(hWndCtrl, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
      }
      ++index;
    }
    hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
  } while (hWndCtrl != nullptr && (::GetWindowLongW(hWndCtrl, GWL_STYLE) & WS_GROUP) == 0);
}

// Binds in either direction, since the object needs its window on the first exchange, whichever
// that is. The early return leaves the recorded last control as it was.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  if (rControl.m_hWnd != nullptr) return;  // bound by an earlier exchange
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (!rControl.SubclassWindow(hWndCtrl)) {
    AfxTrace(u"data exchange: control %d is bound to another object\n", nIDC);
    AfxThrowUserException();
  }
}

// EM_LIMITTEXT limits what the user types, not text set by the program, so the length is still
// checked while saving.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  if (pDX->m_bSaveAndValidate && value.GetLength() > nChars) {
    CString count;
    count.Format(u"%d", nChars);
    AfxMessageBox(FillPrompt(AFX_IDP_PARSE_STRING_SIZE, count), MB_ICONEXCLAMATION);
    pDX->Fail();
  } else if (!pDX->m_bSaveAndValidate && pDX->m_hWndLastControl != nullptr && pDX->m_bEditLastControl) {
    ::SendMessageW(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
  }
}

// Both ends of the range are allowed: with 1 to 10, the values 1 and 10 pass and 11 brings the
// prompt.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  CheckRange(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE, false);
}
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
  CheckRange(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE, false);
}
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
  CheckRange(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE, false);
}
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal) {
  CheckRange(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE, false);
}
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal) {
  CheckRange(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE, false);
}
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) {
  CheckRange(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE, false);
}
// The last argument makes CheckRange print the limits as real numbers; the integer format would
// show 0.5 as 0.
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal) {
  CheckRange(pDX, value, minVal, maxVal, AFX_IDP_PARSE_REAL_RANGE, true);
}
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal) {
  CheckRange(pDX, value, minVal, maxVal, AFX_IDP_PARSE_REAL_RANGE, true);
}
