// The stock transfer header over the account table, the companies and the
// name lists.
#include "inventory/stock_transfer_dlg.h"

#include "app/appdata.h"
#include "app/date_text.h"
#include "app/controls/selection_done.h"
#include "inventory/stock_transfer_list_dlg.h"
#include "mfc/ddx.h"

BEGIN_MESSAGE_MAP(CStockTransferDlg, CBaseDlg)
  ON_COMMAND(CStockTransferDlg::kCmdNext, OnNext)
  ON_COMMAND(CStockTransferDlg::kCmdList, OnList)
  ON_COMMAND(CStockTransferDlg::kCmdExit, OnCmdExit)
  ON_MESSAGE(UWM_SELECTION_DONE, OnSelectionDone)
END_MESSAGE_MAP()

namespace {

constexpr const TCHAR* kLocationSection = u"Location";

short PartyKindOfGroup(const CString& group) {
  static const struct {
    LPCTSTR group;
    short kind;
  } kGroups[] = {{kLocationSection, PARTY_LOCATION},
                 {u"Customer", PARTY_CUSTOMER},
                 {u"Vendor", PARTY_VENDOR},
                 {u"Employee", PARTY_EMPLOYEE}};
  for (const auto& entry : kGroups)
    if (group.CompareNoCase(entry.group) == 0) return entry.kind;
  return PARTY_OTHER_NAME;
}

}  // namespace

CStockTransferDlg::CStockTransferDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) {
  m_date = GetAppData()->CurrentTime();
}

void CStockTransferDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kAccountBox, m_accountBox);
  DDX_Control(pDX, kToBox, m_toBox);
  DDX_Control(pDX, kFromBox, m_fromBox);
  DDX_Text(pDX, kRefBox, m_strRef);
  // The combos' edit texts as they stand: an empty text must not pick the
  // first entry of the list.
  DDX_Text(pDX, kFromBox, m_strFrom);
  DDX_Text(pDX, kToBox, m_strTo);
  DDX_Text(pDX, kAccountBox, m_strAccount);
  DDX_Text(pDX, kBalanceBox, m_strBalance);
  DDX_DateTimeCtrl(pDX, kDatePicker, m_date);
  DDX_Text(pDX, kMemoBox, m_strMemo);
}

BOOL CStockTransferDlg::OnInitDialog() {
  CAppData* app = GetAppData();
  SetWindowText(IsIncoming() ? u"Incoming" : u"Outgoing");
  InitScreen(kToolbar, kToolbarBitmap, kCmdExit, kPortraitTemplate, kLandscapeTemplate);
  RegisterLabels({IDC_XFER_REF_LABEL, IDC_XFER_FROM_LABEL, IDC_XFER_TO_LABEL, IDC_XFER_ACCOUNT_LABEL,
                  IDC_XFER_DATE_LABEL, IDC_XFER_BALANCE_LABEL, IDC_XFER_MEMO_LABEL});
  m_skin.SetControlImage(this, IDC_XFER_PICTURE, IDB_DETAIL_PICTURE);

  m_accountBox.FillFromTableAll(&app->m_accountTable, LIST_FULLNAME);
  m_locationNames.RemoveAll();
  for (INT_PTR i = 0; i < app->m_companyList.GetSize(); ++i) m_locationNames.Add(app->m_companyList[i]);
  if (m_locationNames.GetSize() > 1) {
    NameBox().SetItemsWithHeading(&m_locationNames, kLocationSection);
    LocationBox().SetItemsWithHeading(&m_locationNames, nullptr);
  } else {
    LocationBox().EnableWindow(FALSE);
  }
  NameBox().SetItemsWithHeading(app->GetCustomerNameList(), u"Customer");
  NameBox().SetItemsWithHeading(app->GetVendorNameList(), u"Vendor");
  NameBox().SetItemsWithHeading(app->GetEmployeeNameList(), u"Employee");
  NameBox().SetItemsWithHeading(app->GetOtherNameList(), u"Other Name");
  ShowDateText(*app, m_strDate, m_date);
  UpdateData(FALSE);
  return TRUE;
}

void CStockTransferDlg::NameChosen(const CString& text) {
  CAutoCompleteCombo& location = LocationBox();
  if (NameBox().m_strGroup.CompareNoCase(kLocationSection) == 0) {
    // Between two locations: the other end is any location but this one.
    CStringArray others;
    BOOL removed = FALSE;
    for (INT_PTR i = 0; i < m_locationNames.GetSize(); ++i) {
      if (!removed && m_locationNames[i] == text) {
        removed = TRUE;
        continue;
      }
      others.Add(m_locationNames[i]);
    }
    location.EnableWindow(TRUE);
    location.ResetContent();
    location.SetItemsWithHeading(&others, nullptr);
    if (LocationText() == text) LocationText().Empty();
    if (LocationText().IsEmpty() && others.GetSize() > 0) LocationText() = others[0];
  } else {
    location.EnableWindow(FALSE);
    location.SetCurSel(-1);
    LocationText() = OwnLocation();
  }
  NameText() = text;
}

// With a name on the other side the stock moves at the handheld's own
// location; left empty, the server would take its default location instead.
CString CStockTransferDlg::OwnLocation() const {
  if (m_locationNames.GetSize() < 2) return CString();
  CAppData* app = GetAppData();
  return app->m_strCurrentCompany.IsEmpty() ? app->m_strDefaultCompany : app->m_strCurrentCompany;
}

void CStockTransferDlg::ShowStoredAgain() {
  UpdateData(TRUE);
  if (!m_strAccount.IsEmpty()) m_strBalance = GetAppData()->AccountBalanceText(m_strAccount);
  // A name chosen here moves the stock at the handheld's own location, which
  // a location change or a log-on may just have moved; the box is off, so
  // the user could not mend it.
  const CString& group = NameBox().m_strGroup;
  if (!group.IsEmpty() && group.CompareNoCase(kLocationSection) != 0) LocationText() = OwnLocation();
  UpdateData(FALSE);
}

LRESULT CStockTransferDlg::OnSelectionDone(WPARAM wParam, LPARAM lParam) {
  const CString text = TakeSelectionText(wParam);
  if (HIWORD(lParam) != 0) return 1;
  UpdateData(TRUE);
  const int box = LOWORD(lParam);
  if (box == kAccountBox) {
    m_strAccount = text;
    m_strBalance = GetAppData()->AccountBalanceText(text);
  } else if (box == NameBox().GetDlgCtrlID()) {
    NameChosen(text);
  } else if (box == LocationBox().GetDlgCtrlID()) {
    LocationText() = text;
  }
  UpdateData(FALSE);
  return 1;
}

void CStockTransferDlg::OnNext() {
  UpdateData(TRUE);
  m_strDate = GetAppData()->TodayDateText(m_date);
  // Without a choice in the name box the kind stays as it was handed in.
  if (!NameBox().m_strGroup.IsEmpty()) m_sPartyKind = PartyKindOfGroup(NameBox().m_strGroup);
  if (m_sPartyKind != PARTY_LOCATION && LocationText().IsEmpty()) LocationText() = OwnLocation();
  EndDialog(IDOK);
}

void CStockTransferDlg::OnList() {
  m_bSkipLines = TRUE;
  EndDialog(IDCANCEL);
  ShowWindow(SW_HIDE);
  CStockTransferListDlg list(nullptr);
  list.m_nKind = m_nKind;
  list.DoModal();
}
