// A dialog of the Today item: the shell's dialog set-up, a title with a
// rule under it, and one virtual operation per handled message.
#pragma once

#include <string>

#include "aygshell/aygshell.h"
#include "gwes/gdi.h"
#include "gwes/winuser.h"

class CTodayDialogBase {
 public:
  CTodayDialogBase(HINSTANCE hInstance, BOOL bFullScreen);
  virtual ~CTodayDialogBase();
  CTodayDialogBase(const CTodayDialogBase&) = delete;
  CTodayDialogBase& operator=(const CTodayDialogBase&) = delete;

  virtual BOOL DialogProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
  virtual void DrawTitle(HDC hDC);
  virtual void CreateTitleFont();
  virtual BOOL OnInitDialog();
  virtual void OnDestroy();
  virtual void OnOK();
  virtual void OnCancel();
  virtual void OnPaintExtra(HDC hDC);
  virtual void OnActivate(WPARAM wParam, LPARAM lParam);
  virtual void OnCommand(UINT nId, UINT nCode, HWND hControl);
  virtual void OnSettingChange(WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnNotify(WPARAM wParam, LPARAM lParam);
  virtual BOOL DefaultProc(UINT uMsg, WPARAM wParam, LPARAM lParam);

  void SetTitle(LPCTSTR pszTitle, BOOL bRepaint);
  const std::u16string& GetTitle() const { return m_strTitle; }
  HWND GetHwnd() const { return m_hDlg; }

 protected:
  HWND m_hDlg = nullptr;  // from the latest message
  SHACTIVATEINFO m_sai = {};
  BOOL m_bFullScreen = FALSE;
  int m_nTitleHeight = 23;
  std::u16string m_strTitle;
  HINSTANCE m_hInstance = nullptr;
  HFONT m_hTitleFont = nullptr;
};

// The item's options dialog (template 500). Its check boxes are shown only;
// nothing reads or keeps them.
class CTodayOptionsDlg : public CTodayDialogBase {
 public:
  using CTodayDialogBase::CTodayDialogBase;
};
