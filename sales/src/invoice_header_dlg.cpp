// The invoice and estimate headers: the fields before the lines, the
// customer check with its QuickAdd, and the number proposal of invoices.
#include "sales/invoice_header_dlg.h"

#include "app/appdata.h"
#include "app/date_text.h"
#include "app/naming_documents.h"
#include "app/typed_name.h"
#include "mfc/ddx.h"
#include "sales/estimate_list_dlg.h"
#include "sales/invoice_list_dlg.h"

// Runs the header screen that comes before line entry, with one base class serving both invoices
// and estimates. Each derived class supplies its id table and the list it opens, and invoices also
// propose a number. OnInitDialog fills the members and copies them to the controls; Next, List and
// Exit read them back. All three end with IDOK, so the result code does not tell them apart:
// m_strCustomer and m_bNoLineScreen do.
const CDocHeaderDlg::Ids CInvoiceHeaderDlg::kIds = {
    IDD_INVOICE_HEADER,     IDD_INVOICE_HEADER_LANDSCAPE, IDT_INVOICE_HEADER,    IDB_INVOICE_HEADER_TOOLBAR,
    ID_INVOICE_HEADER_NEXT, ID_INVOICE_HEADER_LIST,       ID_INVOICE_HEADER_EXIT};
const CDocHeaderDlg::Ids CEstimateDlg::kIds = {
    IDD_ESTIMATE_HEADER,     IDD_ESTIMATE_HEADER_LANDSCAPE, IDT_ESTIMATE_HEADER,    IDB_ESTIMATE_HEADER_TOOLBAR,
    ID_ESTIMATE_HEADER_NEXT, ID_ESTIMATE_HEADER_LIST,       ID_ESTIMATE_HEADER_EXIT};

CDocHeaderDlg::CDocHeaderDlg(const Ids& ids, CWnd* pParent) : CBaseDlg(ids.portrait, pParent), m_ids(ids) {
  if (CAppData* app = GetAppData()) m_date = app->CurrentTime();
}

CInvoiceHeaderDlg::CInvoiceHeaderDlg(CWnd* pParent) : CDocHeaderDlg(kIds, pParent) {}

CEstimateDlg::CEstimateDlg(CWnd* pParent) : CDocHeaderDlg(kIds, pParent) {}

void CDocHeaderDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kCustomer, m_customerBox);
  DDX_Text(pDX, kNumber, m_strNumber);
  // On a template without this control the exchange is skipped and m_strPONumber keeps its value.
  if (GetDlgItem(kPONumber)) DDX_Text(pDX, kPONumber, m_strPONumber);
  DDX_CBString(pDX, kCustomer, m_strCustomer);
  DDX_Text(pDX, kMemo, m_strMemo);
  DDX_DateTimeCtrl(pDX, kDate, m_date);
}

BOOL CDocHeaderDlg::OnInitDialog() {
  CAppData* app = GetAppData();
  InitScreen(m_ids.toolbar, m_ids.bitmap, m_ids.cmdExit, m_ids.portrait, m_ids.landscape);

  RegisterLabels({1u, 2u, 65535u, 1120u});
  m_skin.SetControlImage(this, kPicture, IDB_DETAIL_PICTURE);
  if (!HasList()) EnableToolbarButton(m_ids.cmdList, FALSE);

  // Has to run before UpdateData(FALSE), which copies m_strNumber into its cell.
  ProposeNumber();
  m_customerBox.SetItems(app->GetCustomerNameList());
  ShowDateText(*app, m_strDate, m_date);
  UpdateData(FALSE);
  return TRUE;
}

void CInvoiceHeaderDlg::ProposeNumber() {
  CAppData* app = GetAppData();
  // A number already held is kept. The proposal is also stored apart, because the exchange later
  // overwrites m_strNumber with whatever the cell holds.
  if (m_strNumber.IsEmpty() && app->m_bAutoInvoiceNo) m_strNumber = m_strProposedNumber = app->NextInvoiceNumber();
}

BOOL CDocHeaderDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // Menu commands come with a zero lParam and buttons with BN_CLICKED; other control notifications
  // go on to the base class.
  if (lParam == 0 || HIWORD(wParam) == BN_CLICKED) {
    if (id == m_ids.cmdNext) {
      OnNext();
      return TRUE;
    }
    if (id == m_ids.cmdList) {
      OnList();
      return TRUE;
    }
    if (id == m_ids.cmdExit) {
      OnExit();
      return TRUE;
    }
  }
  return CBaseDlg::OnCommand(wParam, lParam);
}

void CDocHeaderDlg::OnNext() {
  CAppData* app = GetAppData();
  UpdateData(TRUE);
  m_strDate = app->TodayDateText(m_date);
  // This only marks the dialog as ending. The code below still runs, so no answer to the question
  // keeps the screen open.
  EndDialog(IDOK);
  CCustomerRecord customer;
  if (FindTypedName(app->m_customerTable, m_strCustomer, customer)) return;
  // A name set aside by a stopped download is the customer's until the
  // next one brings its new name: nobody typed it.
  if (IsDisplacedName(m_strCustomer)) return;
  CString question = m_strCustomer + u" does not exist!\r\nDo you want to QuickAdd?";
  if (::MessageBoxW(GetSafeHwnd(), question, u"Customer", MB_YESNO | MB_ICONQUESTION) != IDYES) {
    // The result stays IDOK after a No; the emptied name is what records it.
    m_strCustomer.Empty();
    return;
  }
  customer.ClearValues();
  customer.m_bValid = TRUE;
  // The typed text goes unsplit into both fields: "Smith:Kitchen" becomes the name as well as the
  // full name.
  customer.SetStringById(CUSTOMER_NAME, m_strCustomer);
  customer.SetStringById(LIST_FULLNAME, m_strCustomer);
  // Only a stored customer is sent to the server later; the table has said
  // why it could not store it.
  if (!app->m_customerTable.AddRecord(&customer)) return;
  app->IndexNewNameOfTable(&app->m_customerTable, m_strCustomer, 0);
  // Dropped before the list is asked for again, so that names gathered before this customer was
  // added are not reused.
  app->m_customerNames.RemoveAll();
  app->GetCustomerNameList();
}

void CInvoiceHeaderDlg::RunList() {
  CInvoiceListDlg list(nullptr);
  list.DoModal();
}

void CEstimateDlg::RunList() {
  CEstimateListDlg list(nullptr);
  list.DoModal();
}

void CDocHeaderDlg::OnList() {
  UpdateData(TRUE);
  // Ended before RunList, whose modal list holds this call until it closes. The typed customer is
  // not checked on this path.
  EndDialog(IDOK);
  m_bNoLineScreen = TRUE;
  RunList();
}

void CDocHeaderDlg::OnExit() {
  UpdateData(TRUE);
  EndDialog(IDOK);
  // With a customer filled in, Exit leaves the flag as it was, and the name is not looked up as
  // Next does.
  if (m_strCustomer.IsEmpty()) m_bNoLineScreen = TRUE;
}
