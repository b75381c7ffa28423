// The five centre pages: picture menus of the work areas, each a dialog
// on the common base with its pictures and tap zones per orientation. A
// chosen zone opens the screen behind it through the services' table of
// screen openers, which the screen libraries fill.
#pragma once

#include "app/frame/base_dlg.h"
#include "app/services.h"

// Adds one zone to the page's portrait and landscape lists.
struct CenterZone {
  int nScreenId;
  TapZone portrait;
  TapZone landscape;
};

class CCenterPageDlg : public CBaseDlg {
 public:
  CCenterPageDlg(CenterPage page, UINT nTemplateId, UINT nPortraitImage, UINT nLandscapeImage,
                 const CenterZone* pZones, int nZones, CWnd* pParent);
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
