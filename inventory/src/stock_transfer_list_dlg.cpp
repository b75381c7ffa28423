// The stock transfer list over the incoming or outgoing table.
#include "inventory/stock_transfer_list_dlg.h"

#include "app/appdata.h"
#include "app/controls/list_grid.h"
#include "app/dialogs/detail_info_dlg.h"
#include "app/table_walk.h"
#include "mfc/ddx.h"
#include "purchasing/transaction_items_dlg.h"
#include "server/upload_chains.h"
#include "store/answer_wait.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CStockTransferListDlg, CBaseDlg)
  ON_CBN_SELENDOK(CStockTransferListDlg::kChooser, OnTransferChosen)
  ON_COMMAND(CStockTransferListDlg::kCmdUpload, OnUpload)
  ON_COMMAND(CStockTransferListDlg::kCmdDelete, OnDelete)
  ON_COMMAND(CStockTransferListDlg::kCmdEdit, OnEdit)
  ON_COMMAND(CStockTransferListDlg::kCmdExit, OnCmdExit)
  ON_BN_CLICKED(CStockTransferListDlg::kDetailButton, OnDetail)
  ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// The word of a transfer's status; null for a status without one.
LPCTSTR StatusWord(short status) {
  switch (status) {
    case DOC_HELD: return u"Queue";
    case DOC_LOCAL: return u"Local";
    case DOC_SENT: return u"Sent";
    case DOC_UPLOAD_FAILED: return u"Upload Fail";
    case DOC_PARTIAL_SENT: return u"Partial Sent";
    case DOC_ANSWER_LOST: return kNoAnswerYetText;
    default: return nullptr;
  }
}

}  // namespace

CStockTransferListDlg::CStockTransferListDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) {}

void CStockTransferListDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kDetailButton, m_detailButton);
  DDX_Control(pDX, kChooser, m_chooser);
  DDX_Text(pDX, kStatus, m_strStatus);
  DDX_Text(pDX, kRefBox, m_strRef);
  DDX_Text(pDX, kDate, m_strDate);
  DDX_Control(pDX, kGrid, m_grid);
}

CTable& CStockTransferListDlg::Table() {
  CAppData* app = GetAppData();
  return IsIncoming() ? static_cast<CTable&>(app->m_incomingTable) : static_cast<CTable&>(app->m_outgoingTable);
}

BOOL CStockTransferListDlg::OnInitDialog() {
  SetWindowText(IsIncoming() ? u"Incoming List" : u"Outgoing List");
  InitScreen(kToolbar, kToolbarBitmap, kCmdExit, kPortraitTemplate, kLandscapeTemplate);
  RegisterLabels({IDC_XFERLIST_NAME_LABEL, IDC_XFERLIST_STATUS, IDC_XFERLIST_REF_LABEL, IDC_XFERLIST_DATE});
  m_skin.SetControlImage(this, IDC_XFERLIST_PICTURE, IDB_DOCUMENT_PICTURE);
  SetDlgItemText(IDC_XFERLIST_NAME_LABEL, IsIncoming() ? u"From" : u"To");
  SetUpListGrid(m_grid, {u"Code", u"Qty", u"Desc"});
  m_grid.SetEditable(TRUE);
  m_grid.SetListMode(TRUE);
  m_grid.SetSingleRowSelection(TRUE);
  m_grid.SetSingleColSelection(TRUE);
  SizeColumns();
  SetUpDetailButton(m_detailButton, *this);
  m_detailButton.SetFlatStyle(TRUE, FALSE);
  FillChooser();
  return TRUE;
}

void CStockTransferListDlg::SizeColumns() {
  if (m_grid.GetSafeHwnd() == nullptr || m_grid.GetColumnCount() < 3) return;
  CRect client;
  m_grid.GetClientRect(&client);
  m_grid.SetColumnWidth(0, 80);
  m_grid.SetColumnWidth(1, 30);
  m_grid.SetColumnWidth(2, std::max(0, static_cast<int>(client.Width()) - 118));
}

void CStockTransferListDlg::OnSize(UINT nType, int cx, int cy) {
  CBaseDlg::OnSize(nType, cx, cy);
  SizeColumns();
  // A turn of the screen puts the templates' label texts back.
  if (GetDlgItem(kStatus) == nullptr) return;
  SetDlgItemText(IDC_XFERLIST_NAME_LABEL, IsIncoming() ? u"From" : u"To");
  SetDlgItemText(kStatus, m_strStatus);
  SetDlgItemText(kDate, m_strDate);
}

void CStockTransferListDlg::FillChooser() {
  m_chooser.ResetContent();
  int select = -1;
  ForEachInKeyOrder(Table(), TRANSFER_PDAID, [&](const CRecord& transfer, DWORD i) {
    CString text = transfer.GetStringValue(IsIncoming() ? TRANSFER_FROM : TRANSFER_TO);
    if (text.IsEmpty()) text.Format(IsIncoming() ? u"From %d" : u"To %d", static_cast<int>(i));
    const short id = transfer.GetShortValue(TRANSFER_PDAID);
    const int entry = m_chooser.AddString(text);
    m_chooser.SetItemData(entry, static_cast<DWORD_PTR>(static_cast<WORD>(id)));
    if (m_nEditedId != -1 && m_nEditedId == id) select = entry;
  });
  if (m_chooser.GetCount() == 0) {
    m_strStatus.Empty();
    m_strRef.Empty();
    m_strDate.Empty();
    m_grid.DeleteNonFixedRows();
    UpdateData(FALSE);
    m_grid.Invalidate();
    return;
  }
  m_chooser.SetCurSel(select >= 0 ? select : m_chooser.GetCount() - 1);
  OnTransferChosen();
}

BOOL CStockTransferListDlg::ChosenId(short& id) {
  const int entry = m_chooser.GetCurSel();
  if (entry < 0) return FALSE;
  const DWORD_PTR data = m_chooser.GetItemData(entry);
  if (data == static_cast<DWORD_PTR>(CB_ERR)) return FALSE;
  id = static_cast<short>(static_cast<WORD>(data));
  return TRUE;
}

void CStockTransferListDlg::OnTransferChosen() {
  if (m_chooser.GetCurSel() < 0 && m_chooser.GetCount() > 0) m_chooser.SetCurSel(m_chooser.GetCount() - 1);
  short id = 0;
  if (m_chooser.GetCount() > 0 && !ChosenId(id)) return;
  m_grid.DeleteNonFixedRows();
  if (m_chooser.GetCount() == 0) return;
  CIncomingRecord transfer;
  Table().FindByShort(&transfer, TRANSFER_PDAID, id, TRUE);
  m_strRef = transfer.GetStringValue(TRANSFER_REF_NO);
  m_strDate = transfer.GetStringValue(TRANSFER_DATE);
  for (INT_PTR i = 0; i < transfer.m_items.GetSize(); ++i) {
    const CLineItemRecord& line = transfer.m_items[i];
    const int row = m_grid.InsertRow(line.GetStringValue(LINE_CODE));
    CString quantity;
    quantity.Format(u"%d", std::max<int>(1, line.GetShortValue(LINE_QUANTITY)));
    m_grid.SetItemText(row, 1, quantity);
    SetCellReadOnly(&m_grid, row, 1, TRUE);
    m_grid.SetItemText(row, 2, line.GetStringValue(LINE_DES));
  }
  const short shown =
      ShownDocumentStatus(Table(), transfer.GetShortValue(TRANSFER_PDAID), transfer.GetShortValue(TRANSFER_STATUS));
  if (LPCTSTR word = StatusWord(shown)) m_strStatus = word;
  UpdateData(FALSE);
  m_grid.Invalidate();
}

void CStockTransferListDlg::OnUpload() {
  CAppData* app = GetAppData();
  if (IsIncoming())
    UploadPendingIncomingStock(*app, nullptr);
  else
    UploadPendingOutgoingStock(*app, nullptr);
  FillChooser();
}

void CStockTransferListDlg::OnDelete() {
  short id = 0;
  if (!ChosenId(id) || RefuseWhileAnswerLost(Table(), id)) return;
  CTable& table = Table();
  table.DeleteWhereShort(TRANSFER_PDAID, id);
  // An emptied table starts afresh.
  if (table.HasRows() == 0) {
    table.Delete();
    if (table.Create()) table.Open(0);
  }
  FillChooser();
}

void CStockTransferListDlg::OnEdit() {
  short id = 0;
  if (!ChosenId(id) || RefuseWhileAnswerLost(Table(), id)) return;
  CTransactionItemsDlg screen(nullptr);
  CTxnRecord& document = IsIncoming() ? static_cast<CTxnRecord&>(screen.m_incoming)
                                      : static_cast<CTxnRecord&>(screen.m_outgoing);
  if (!Table().FindByShort(&document, TRANSFER_PDAID, id, TRUE)) return;
  const short status = document.GetShortValue(TRANSFER_STATUS);
  // What the server holds, wholly or in part, is not edited.
  if (status == DOC_SENT || status == DOC_PARTIAL_SENT) return;
  m_nEditedId = id;
  EndDialog(IDOK);
  ShowWindow(SW_HIDE);
  // Saving writes over the stored transfer; leaving without saving keeps it.
  screen.m_nKind = m_nKind;
  screen.m_bUseGivenDocument = TRUE;
  screen.m_sStoredId = id;
  screen.DoModal();
}

void CStockTransferListDlg::OnDetail() {
  short id = 0;
  if (!ChosenId(id)) return;
  CIncomingRecord transfer;
  if (!Table().FindByShort(&transfer, TRANSFER_PDAID, id, TRUE)) return;
  CDetailInfoDlg detail(nullptr);
  detail.m_pRecord = &transfer;
  detail.DoModal();
}
