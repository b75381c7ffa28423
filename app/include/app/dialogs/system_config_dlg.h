// The "System Configuration" dialog: every device-side option in one option
// tree. Nothing is stored while the user works; OK stores the choices in the
// state object (saved with the other settings at shut-down) and then
// applies what cannot wait: the run-after-sync registration, the Today
// item, the deletion of the ticked local tables, the display orientation
// and the input panel's style with the offer of a soft reset. Cancel
// changes nothing.
#pragma once

#include "app/controls/icon_button.h"
#include "app/controls/option_tree_ctrl.h"
#include "app/frame/base_dlg.h"
#include "resources/resource.h"

class CAppData;

class CSystemConfigDlg : public CBaseDlg {
 public:
  static constexpr UINT kPortraitTemplate = IDD_SYSTEM_CONFIG;
  static constexpr UINT kLandscapeTemplate = IDD_SYSTEM_CONFIG_LANDSCAPE;
  static constexpr UINT kOptionTree = IDC_OPTION_TREE;
  static constexpr UINT kPicture = IDC_CONFIG_PICTURE;
  static constexpr UINT kTitle = IDC_TITLE;
  static constexpr UINT kTitleBitmap = IDB_CONFIG_TITLE;
  static constexpr UINT kGroupIcons = IDB_CONFIG_GROUPS;

  // Row ids of the option tree.
  enum RowId {
    kServerPrint = 100, kPreview = 101, kSelectPrinter = 102, kAutoPrint = 103,
    kLandscape = 104, kPortrait = 105, kFloatKeyboard = 106, kTodayScreen = 107,
    kAutoInvoiceNo = 108, kAutoPONo = 109,
    kActiveSync = 110, kSyncUpload = 111, kSyncDownload = 112, kSyncEstimate = 113, kSyncUnpaidBill = 114,
    kSyncOpenInvoice = 115, kSyncOpenPO = 116, kSyncUndepositPayment = 117, kSyncTimeSheet = 118,
    kDeleteAll = 119, kDeleteInvoice = 120, kDeleteReceivePayment = 121, kDeleteDeposits = 122,
    kDeletePurchaseOrder = 123, kDeleteBill = 124, kDeletePayBill = 125, kDeleteCardCharges = 126,
    kDeleteEstimate = 127, kDeleteTimeTracking = 128, kDeleteCheck = 129, kDeleteCheckRegister = 130,
    kDeleteIncoming = 131, kDeleteOutgoing = 132, kDeleteStockCount = 133, kDeleteVendor = 134,
    kDeleteCustomer = 135, kDeleteEmployee = 136, kDeleteAccount = 137, kDeletePayrollItem = 138,
    kDeleteItems = 139, kDeleteOthers = 140, kDeleteNewComponents = 141,
  };

  explicit CSystemConfigDlg(CWnd* pParent);

  BOOL OnInitDialog() override;

  CIconButtonEx m_btnCancel;
  CPresetIconButton m_btnOK;
  COptionTreeCtrl m_optionTree;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void AddRows(CAppData* app);
  void StoreChoices(CAppData* app);
  void RenewSyncRegistration(CAppData* app);
  void DeleteTickedData(CAppData* app);
  void FollowTurnedScreen();

  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

  // The orientation the rows were last set to show; a choice that still
  // reads so is the user's to keep, not one they made.
  BOOL m_bShownLandscape = FALSE;
};

