// Data exchange with combo boxes, list boxes, scroll bars and date-time
// pickers.
#include "mfc/ctime.h"
#include "mfc/ddx.h"

#if __has_include("gwes/commctrl.h")
#include "gwes/commctrl.h"

namespace {

// Exchanges the text, selection or position of list, scroll and date controls with variables by
// sending window messages. Each exchange goes through PrepareCtrl, so a later Fail sets the focus
// but selects no text, and then reads or writes as m_bSaveAndValidate says. Entries are read by
// asking for the length first and then for the text; a box that answers with an error gives an
// empty string. Combo and list boxes share that step because the message numbers are passed in.
CString ItemText(HWND hWnd, UINT lenMessage, UINT textMessage, int index) {
  CString text;
  const int length = static_cast<int>(::SendMessageW(hWnd, lenMessage, static_cast<WPARAM>(index), 0));
  if (length < 0) return text;
  ::SendMessageW(hWnd, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.GetBuffer(length)));
  text.ReleaseBuffer();
  return text;
}

CString WindowText(HWND hWnd) {
  CString text;
  const int length = ::GetWindowTextLengthW(hWnd);
  ::GetWindowTextW(hWnd, text.GetBuffer(length), length + 1);
  text.ReleaseBuffer();
  return text;
}

// The combo's text: its edit's text, or a drop list's selected entry. An
// edit the user emptied reads empty, whatever entry was selected before.
CString ComboText(HWND hWnd) {
  // CBS_DROPDOWNLIST is 3 and shares its bits with CBS_SIMPLE (1) and CBS_DROPDOWN (2), so the
  // whole value is compared. For an editable drop-down 2 & 3 gives 2, which a plain non-zero test
  // would take for a drop list.
  const bool dropList = (::GetWindowLongW(hWnd, GWL_STYLE) & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST;
  if (!dropList || ::GetWindowTextLengthW(hWnd) > 0) return WindowText(hWnd);
  const int index = static_cast<int>(::SendMessageW(hWnd, CB_GETCURSEL, 0, 0));
  if (index == CB_ERR) return CString();
  return ItemText(hWnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
}

// The box finds a line without regard to case: of two lines differing only
// in case, the one written so; else the first that matches.
int FindLineWrittenSo(HWND hWnd, const CString& value) {
  const LPARAM text = reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value));
  // -1 starts the search at the top; a line number starts it at the line after that one.
  const int first = static_cast<int>(::SendMessageW(hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), text));
  for (int line = first; line != CB_ERR;) {
    if (ItemText(hWnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, line) == value) return line;
    line = static_cast<int>(::SendMessageW(hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(line), text));
    // The search wraps round at the end, so coming back to the first match means that all were
    // seen. With "abc" at 0 and "ABC" at 4, a search for "Abc" visits 0, 4 and 0 again, and the
    // result is 0.
    if (line == first) break;
  }
  return first;
}

}  // namespace

// CB_SELECTSTRING compares only the beginning of an entry, without regard to case: "Par" selects
// "Paris". The next save then returns the whole entry, not the text that was loaded.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = ComboText(hWndCtrl);
  } else if (::SendMessageW(hWndCtrl, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value))) == CB_ERR) {
    // Not in the list: an editable combo shows the text itself.
    ::SetWindowTextW(hWndCtrl, value);
  }
}

void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = ComboText(hWndCtrl);
    return;
  }
  // The whole entry has to match here. Selecting by index keeps the choice between entries that
  // differ only in case.
  const int index = FindLineWrittenSo(hWndCtrl, value);
  if (index == CB_ERR) {
    ::SetWindowTextW(hWndCtrl, value);
  } else {
    ::SendMessageW(hWndCtrl, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    // Without a selection this stores CB_ERR, which is -1. Loading -1 clears the selection, so
    // that state survives a round trip.
    index = static_cast<int>(::SendMessageW(hWndCtrl, CB_GETCURSEL, 0, 0));
  } else {
    ::SendMessageW(hWndCtrl, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    const int index = static_cast<int>(::SendMessageW(hWndCtrl, LB_GETCURSEL, 0, 0));
    // No selection reads as an empty string, just as an empty entry would.
    value = index == LB_ERR ? CString() : ItemText(hWndCtrl, LB_GETTEXTLEN, LB_GETTEXT, index);
  } else {
    ::SendMessageW(hWndCtrl, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value)));
  }
}

void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    // Saving is the same for both list box exchanges; the second PrepareCtrl inside only records
    // the same control again.
    DDX_LBString(pDX, nIDC, value);
    return;
  }
  const int index = static_cast<int>(::SendMessageW(hWndCtrl, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                    reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value))));
  // Without a match the present selection stays, as a list box has no edit part to show the text.
  if (index != LB_ERR) ::SendMessageW(hWndCtrl, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    index = static_cast<int>(::SendMessageW(hWndCtrl, LB_GETCURSEL, 0, 0));
  } else {
    ::SendMessageW(hWndCtrl, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

// SB_CTL means that the handle is itself a scroll bar. Its range has to be set before loading,
// since the position must lie within it.
void DDX_Scroll(CDataExchange* pDX, int nIDC, int& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = ::GetScrollPos(hWndCtrl, SB_CTL);
  } else {
    ::SetScrollPos(hWndCtrl, SB_CTL, value, TRUE);
  }
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, SYSTEMTIME& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    ::SendMessageW(hWndCtrl, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&value));
  } else {
    ::SendMessageW(hWndCtrl, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&value));
  }
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  SYSTEMTIME st{};
  if (pDX->m_bSaveAndValidate) {
    // A picker whose check box is cleared answers GDT_NONE. The variable then keeps its former
    // time instead of one built from the zeroed structure.
    if (::SendMessageW(hWndCtrl, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) == GDT_VALID) value = CTime(st);
  } else {
    value.GetAsSystemTime(st);
    ::SendMessageW(hWndCtrl, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
  }
}

#endif
