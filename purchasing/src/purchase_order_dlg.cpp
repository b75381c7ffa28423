// The purchase order header: the vendor check with its QuickAdd, the
// addresses for the printed order, and the automatic order number.
#include "purchasing/purchase_order_dlg.h"

#include "app/appdata.h"
#include "app/date_text.h"
#include "app/naming_documents.h"
#include "app/controls/box_refill.h"
#include "app/controls/listed_name.h"
#include "app/controls/selection_done.h"
#include "app/typed_name.h"
#include "mfc/ddx.h"
#include "purchasing/purchase_order_list_dlg.h"

BEGIN_MESSAGE_MAP(CPurchaseOrderDlg, CBaseDlg)
  ON_COMMAND(CPurchaseOrderDlg::kCmdNext, OnNext)
  ON_COMMAND(CPurchaseOrderDlg::kCmdExit, OnExit)
  ON_COMMAND(CPurchaseOrderDlg::kCmdList, OnList)
  ON_MESSAGE(UWM_SELECTION_DONE, OnSelectionDone)
END_MESSAGE_MAP()

CPurchaseOrderDlg::CPurchaseOrderDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) {
  if (CAppData* app = GetAppData()) m_date = m_expected = app->CurrentTime();
}

void CPurchaseOrderDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kShipTo, m_shipToBox);
  DDX_Control(pDX, kClass, m_classBox);
  DDX_Control(pDX, kVendor, m_vendorBox);
  DDX_Text(pDX, kNumber, m_strNumber);
  DDX_CBString(pDX, kVendor, m_strVendor);
  // Class and ship-to are taken from their boxes by TakeChosenNames alone.
  DDX_Text(pDX, kFOB, m_strFOB);
  DDX_DateTimeCtrl(pDX, kDate, m_date);
  DDX_DateTimeCtrl(pDX, kExpected, m_expected);
  DDX_Text(pDX, kMemo, m_strMemo);
}

BOOL CPurchaseOrderDlg::OnInitDialog() {
  CAppData* app = GetAppData();
  InitScreen(IDT_PO_HEADER, IDB_PO_HEADER_TOOLBAR, kCmdExit, kPortraitTemplate, kLandscapeTemplate);
  RegisterLabels({1142u, 2u, 3u, 4u, 5u, 1120u, 1121u, 1124u});
  m_skin.SetControlImage(this, IDC_PO_HEADER_PICTURE, IDB_DOCUMENT_PICTURE);

  FillBoxes();
  m_strHandedShipTo = m_strShipTo;

  if (m_strNumber.IsEmpty() && app->m_bAutoPONo) m_strNumber = app->NextPONumber();
  ShowDateText(*app, m_strDateText, m_date);
  ShowDateText(*app, m_strExpectedText, m_expected);
  UpdateData(FALSE);
  // An empty text would otherwise select the first entry, a heading.
  m_vendorBox.SetWindowText(m_strVendor);
  m_shipToBox.SetWindowText(m_strShipTo);
  m_classBox.SetWindowText(m_strClass);
  return TRUE;
}

void CPurchaseOrderDlg::FillBoxes() {
  CAppData* app = GetAppData();
  m_vendorBox.SetItems(app->GetVendorNameList());
  m_shipToBox.ResetContent();
  m_shipToBox.SetItemsWithHeading(app->GetCustomerNameList(), u"Customer");
  m_shipToBox.SetItemsWithHeading(app->GetVendorNameList(), u"Vendor");
  m_shipToBox.SetItemsWithHeading(app->GetEmployeeNameList(), u"Employee");
  m_shipToBox.SetItemsWithHeading(app->GetOtherNameList(), u"Other Name");
  m_classBox.FillFromTableAll(&app->m_classTable, LIST_FULLNAME);
}

void CPurchaseOrderDlg::ShowStoredAgain() {
  RefillKeepingTexts({&m_vendorBox, &m_shipToBox, &m_classBox}, [this] { FillBoxes(); });
}

LRESULT CPurchaseOrderDlg::OnSelectionDone(WPARAM wParam, LPARAM) {
  TakeSelectionText(wParam);
  return 1;
}

// The vendor has its own check with QuickAdd; the class and ship-to name
// only one of their boxes' names.
BOOL CPurchaseOrderDlg::TakeChosenNames() {
  return TakeListedName(*this, m_classBox, m_strClass, u"Class") &&
         TakeListedName(*this, m_shipToBox, m_strShipTo, u"Ship To");
}

void CPurchaseOrderDlg::OnNext() {
  CAppData* app = GetAppData();
  if (!TakeChosenNames()) return;
  UpdateData(TRUE);
  EndDialog(IDOK);
  CheckVendor();
  LookUpShipToAddress();
  m_strDateText = app->TodayDateText(m_date);
  m_strExpectedText = app->TodayDateText(m_expected);
}

void CPurchaseOrderDlg::CheckVendor() {
  // Nothing to look up or add for an empty name.
  m_strVendor.Trim();
  if (m_strVendor.IsEmpty()) {
    m_strVendorAddress.Empty();
    return;
  }
  CVendorRecord vendor;
  if (FindListedName(GetAppData()->m_vendorTable, m_strVendor, vendor)) {
    m_strVendorAddress = vendor.GetStringValue(VENDOR_ADDRESS);
    return;
  }
  m_strVendorAddress.Empty();
  // A name set aside by a stopped download is the vendor's until the next
  // one brings its new name: nobody typed it.
  if (IsDisplacedName(m_strVendor)) return;
  const CString question = m_strVendor + u" does not exist!\r\nDo you want to QuickAdd?";
  if (::MessageBoxW(GetSafeHwnd(), question, u"Purchase Order", MB_YESNO | MB_ICONQUESTION) == IDYES) QuickAddVendor();
  else m_strVendor.Empty();
}

void CPurchaseOrderDlg::QuickAddVendor() {
  CAppData* app = GetAppData();
  CVendorRecord vendor;
  vendor.m_bValid = TRUE;
  vendor.SetStringById(VENDOR_NAME, m_strVendor);
  vendor.SetStringById(LIST_FULLNAME, m_strVendor);
  vendor.SetStringById(VENDOR_DATA_TYPE, u"Vendor");
  if (!app->m_vendorTable.AddRecord(&vendor)) return;
  app->IndexNewNameOfTable(&app->m_vendorTable, m_strVendor, 0);
  app->m_vendorNames.RemoveAll();
  app->GetVendorNameList();
}

void CPurchaseOrderDlg::LookUpShipToAddress() {
  CAppData* app = GetAppData();
  CString group = m_shipToBox.m_strGroup;
  if (group.IsEmpty()) {
    // A name handed in and left as it was keeps its address.
    if (m_strShipTo != m_strHandedShipTo) m_strShipToAddress.Empty();
    return;
  }
  // The very name chosen, not one that differs from it only in case.
  CString name = m_strShipTo;
  if (group.CompareNoCase(u"Customer") == 0) {
    CCustomerRecord customer;
    if (FindListedName(app->m_customerTable, name, customer))
      m_strShipToAddress = customer.GetStringValue(CUSTOMER_ADDRESS);
  } else if (group.CompareNoCase(u"Vendor") == 0) {
    CVendorRecord vendor;
    if (FindListedName(app->m_vendorTable, name, vendor)) m_strShipToAddress = vendor.GetStringValue(VENDOR_ADDRESS);
  } else if (group.CompareNoCase(u"Employee") == 0) {
    CStaffRecord staff;
    if (FindListedName(app->m_staffTable, name, staff)) m_strShipToAddress = staff.GetStringValue(STAFF_ADDRESS);
  } else {
    m_strShipToAddress.Empty();
  }
}

void CPurchaseOrderDlg::OnExit() {
  if (!TakeChosenNames()) return;
  UpdateData(TRUE);
  EndDialog(IDOK);
  if (m_strVendor.IsEmpty()) m_bSkipLines = TRUE;
}

void CPurchaseOrderDlg::OnList() {
  m_bSkipLines = TRUE;
  UpdateData(TRUE);
  EndDialog(IDOK);
  CPurchaseOrderListDlg list(nullptr);
  list.DoModal();
}
