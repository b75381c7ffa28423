// The five centre pages: picture menus of the work areas, each a dialog
// on the common base with its pictures and tap zones per orientation. A
// chosen zone opens the screen behind it through the services' table of
// screen openers, which the screen libraries fill.
#pragma once

#include "app/frame/base_dlg.h"
#include "app/services.h"

class CCenterPageDlg : public CBaseDlg {
 public:
  // Takes the page's zones from the table of centre-page zones.
  CCenterPageDlg(CenterPage page, UINT nTemplateId, UINT nPortraitImage, UINT nLandscapeImage, CWnd* pParent);
  // Remembers the id as the current screen and opens the screen behind it.
  void OnZoneSelected(int nScreenId) override;

  const CenterPage m_page;
};

class CCompanyCenterDlg : public CCenterPageDlg {
 public:
  explicit CCompanyCenterDlg(CWnd* pParent = nullptr);
};

class CCustomerCenterDlg : public CCenterPageDlg {
 public:
  explicit CCustomerCenterDlg(CWnd* pParent = nullptr);
};

class CEmployeeCenterDlg : public CCenterPageDlg {
 public:
  explicit CEmployeeCenterDlg(CWnd* pParent = nullptr);
};

class CInventoryCenterDlg : public CCenterPageDlg {
 public:
  explicit CInventoryCenterDlg(CWnd* pParent = nullptr);
};

class CVendorCenterDlg : public CCenterPageDlg {
 public:
  explicit CVendorCenterDlg(CWnd* pParent = nullptr);
};
