// Temporary framework objects of the class that fits the window's class.
#include <string>

#include "mfc/commctrls.h"
#include "mfc/controls.h"
#include "mfc/dialog.h"
#include "mfc/listctrls.h"

namespace mfcwnd {

namespace {

// Gives every class a maker of the same signature, so the table below can hold them as plain
// function pointers.
template <typename T>
CWnd* Make() {
  return new T;
}

bool SameNoCase(const std::u16string& a, const char16_t* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != 0; ++i) {
    char16_t x = a[i], y = b[i];
    // Folds ASCII letters only: 'b' is 98 and becomes 66, 'B'.
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
    if (x != y) return false;
  }
  // Both texts must end together, or "EDITOR" would pass for "EDIT".
  return i == a.size() && b[i] == 0;
}

}  // namespace

// The caller owns the returned object.
CWnd* MakeTemporaryWrapper(HWND hWnd) {
  // Zero-filled, so a failed name query leaves an empty name, which matches no row and gets a
  // plain CWnd.
  WCHAR name[64] = {0};
  ::GetClassNameW(hWnd, name, 64);
  const std::u16string cls(name);
  struct Kind {
    const char16_t* className;
    CWnd* (*make)();
  };
  static const Kind kinds[] = {
      {u"BUTTON", &Make<CButton>},
      {u"STATIC", &Make<CStatic>},
      {u"EDIT", &Make<CEdit>},
      {u"COMBOBOX", &Make<CComboBox>},
      {u"LISTBOX", &Make<CListBox>},
      {u"SCROLLBAR", &Make<CScrollBar>},
      {u"msctls_progress32", &Make<CProgressCtrl>},
      {u"SysDateTimePick32", &Make<CDateTimeCtrl>},
      {u"ToolbarWindow32", &Make<CToolBarCtrl>},
      {u"CommandBar", &Make<CCommandBar>},
      {u"Dialog", &Make<CDialog>},
  };
  CWnd* wrapper = nullptr;
  for (const Kind& k : kinds) {
    if (SameNoCase(cls, k.className)) {
      wrapper = k.make();
      break;
    }
  }
  if (wrapper == nullptr) wrapper = new CWnd;
  wrapper->m_hWnd = hWnd;
  // Marks the wrapper as one that merely borrows its window.
  wrapper->m_bTemporary = true;
  return wrapper;
}

}  // namespace mfcwnd
