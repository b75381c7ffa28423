// The five centre pages: picture menus of the work areas, each a dialog
// on the common base with its pictures and tap zones per orientation. A
// chosen zone opens the screen behind it.
#pragma once

#include "app/frame/base_dlg.h"

// Adds one zone to the page's portrait and landscape lists.
struct CenterZone {
  int nScreenId;
  TapZone portrait;
  TapZone landscape;
};

class CCenterPageDlg : public CBaseDlg {
 public:
  CCenterPageDlg(UINT nTemplateId, UINT nPortraitImage, UINT nLandscapeImage, const CenterZone* pZones,
                 int nZones, CWnd* pParent);
};

class CCompanyCenterDlg : public CCenterPageDlg {
 public:
  explicit CCompanyCenterDlg(CWnd* pParent = nullptr);
  void OnZoneSelected(int nScreenId) override;
};

class CCustomerCenterDlg : public CCenterPageDlg {
 public:
  explicit CCustomerCenterDlg(CWnd* pParent = nullptr);
  void OnZoneSelected(int nScreenId) override;
};

class CEmployeeCenterDlg : public CCenterPageDlg {
 public:
  explicit CEmployeeCenterDlg(CWnd* pParent = nullptr);
  void OnZoneSelected(int nScreenId) override;
};

class CInventoryCenterDlg : public CCenterPageDlg {
 public:
  explicit CInventoryCenterDlg(CWnd* pParent = nullptr);
  void OnZoneSelected(int nScreenId) override;
};

class CVendorCenterDlg : public CCenterPageDlg {
 public:
  explicit CVendorCenterDlg(CWnd* pParent = nullptr);
  void OnZoneSelected(int nScreenId) override;
};
