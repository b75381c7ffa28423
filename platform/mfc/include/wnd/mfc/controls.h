// The framework's classes for the basic controls: button, static and edit.
#pragma once

#include "mfc/wnd.h"

// The object and its window have separate lives: the default constructor makes no window, so the
// calls below need Create, or a binding to an existing control, first.
class CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)
 public:
  CButton() = default;
  BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  UINT GetState() const;
  void SetState(BOOL bHighlight);
  int GetCheck() const;
  void SetCheck(int nCheck);
  UINT GetButtonStyle() const;
  void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const;
  HBITMAP SetBitmap(HBITMAP hBitmap);
  HBITMAP GetBitmap() const;

  // Owner-drawn buttons draw themselves here (the parent's WM_DRAWITEM is
  // reflected to the button).
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  // Receives messages the parent reflects, with any answer going out through pResult. This is the
  // route to DrawItem, so a derived class that overrides it must pass on what it does not handle,
  // or DrawItem is no longer reached.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)
 public:
  CStatic() = default;
  // Labels that leave nID out share 0xFFFF and cannot be told apart by ID. Pass an ID of its own
  // to a static that must be looked up later.
  BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);
  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const;
  HBITMAP SetBitmap(HBITMAP hBitmap);
  HBITMAP GetBitmap() const;
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)
 public:
  CEdit() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  BOOL CanUndo() const;
  int GetLineCount() const;
  BOOL GetModify() const;
  void SetModify(BOOL bModified = TRUE);
  void GetRect(LPRECT lpRect) const;
  // Packs the start in the low word and the end in the high word: a selection from 3 to 7 is
  // 0x00070003. Positions above 65535 do not fit; use the two-int form for long text.
  DWORD GetSel() const;
  void GetSel(int& nStartChar, int& nEndChar) const;
  int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const;
  void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
  // Two plain int arguments choose this overload, so SetSel(0, -1) selects everything and
  // SetSel(5, TRUE) means 5 to 1. The packed form is chosen by a DWORD or by a single argument.
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
  void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
  void SetPasswordChar(TCHAR ch);
  TCHAR GetPasswordChar() const;
  // In EM_LIMITTEXT a limit of 0 stands for the control's largest size, not for an edit that takes
  // no text.
  void LimitText(int nChars = 0);
  void SetLimitText(UINT nMax) { LimitText(static_cast<int>(nMax)); }
  UINT GetLimitText() const;
  int LineIndex(int nLine = -1) const;
  int LineLength(int nLine = -1) const;
  int LineFromChar(int nIndex = -1) const;
  void LineScroll(int nLines, int nChars = 0);
  int GetFirstVisibleLine() const;
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  void EmptyUndoBuffer();
  BOOL Undo();
  void Clear();
  void Copy();
  void Cut();
  void Paste();
  CPoint PosFromChar(UINT nChar) const;
  int CharFromPos(CPoint pt) const;
};
