// The stock transfer list over the incoming or outgoing table.
#include "inventory/stock_transfer_list_dlg.h"

#include "app/appdata.h"
#include "app/controls/list_grid.h"
#include "app/table_walk.h"
#include "mfc/ddx.h"
#include "purchasing/transaction_items_dlg.h"
#include "server/upload_chains.h"

#include <algorithm>

// Lists the stored stock transfers of one direction and shows the lines of the one chosen. The
// direction must be set before the dialog opens, as it decides the table, the captions, the party
// field and the upload that are used. OnInitDialog prepares the grid and calls FillChooser, which
// rebuilds the chooser from the table and hands over to OnTransferChosen to load the record behind
// the chosen entry. The chooser entries carry the stored id, and the commands read the record
// again through it. Editing closes this dialog and runs the line-item screen in its place.
BEGIN_MESSAGE_MAP(CStockTransferListDlg, CListScreenDlg)
  ON_CBN_SELENDOK(CStockTransferListDlg::kChooser, OnTransferChosen)
  ON_COMMAND(CStockTransferListDlg::kCmdUpload, OnUpload)
  ON_COMMAND(CStockTransferListDlg::kCmdDelete, OnDeleteTransfer)
  ON_COMMAND(CStockTransferListDlg::kCmdEdit, OnEdit)
  ON_COMMAND(CStockTransferListDlg::kCmdExit, OnCmdExit)
  ON_BN_CLICKED(CStockTransferListDlg::kDetailButton, OnDetail)
END_MESSAGE_MAP()

// The upload goes by the direction, which the opener sets after this.
CStockTransferListDlg::CStockTransferListDlg(CWnd* pParent)
    : CListScreenDlg({.nPortrait = kPortraitTemplate, .nLandscape = kLandscapeTemplate, .nToolbar = kToolbar,
                      .nToolbarBitmap = kToolbarBitmap, .nExitCommand = kCmdExit, .nGrid = kGrid,
                      .nDetailButton = kDetailButton, .nPicture = IDC_XFERLIST_PICTURE,
                      .nPictureBitmap = IDB_DOCUMENT_PICTURE, .wIdProp = TRANSFER_PDAID,
                      .words = {u"Queue", u"Local", u"Sent", u"Upload Fail", u"Partial Sent"}, .upload = nullptr,
                      .download = nullptr, .bRenewEmptiedTable = TRUE},
                     pParent) {}

void CStockTransferListDlg::DoDataExchange(CDataExchange* pDX) {
  CListScreenDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kChooser, m_chooser);
  DDX_Text(pDX, kStatus, m_strStatus);
  DDX_Text(pDX, kRefBox, m_strRef);
  DDX_Text(pDX, kDate, m_strDate);
}

// Decided anew on each call from the direction, so no table is remembered from before the opener
// has set it.
CTable& CStockTransferListDlg::Table() {
  CAppData* app = GetAppData();
  return IsIncoming() ? static_cast<CTable&>(app->m_incomingTable) : static_cast<CTable&>(app->m_outgoingTable);
}

BOOL CStockTransferListDlg::OnInitDialog() {
  SetWindowText(IsIncoming() ? u"Incoming List" : u"Outgoing List");
  InitListScreen();
  RegisterLabels({IDC_XFERLIST_NAME_LABEL, IDC_XFERLIST_STATUS, IDC_XFERLIST_REF_LABEL, IDC_XFERLIST_DATE});
  SetDlgItemText(IDC_XFERLIST_NAME_LABEL, IsIncoming() ? u"From" : u"To");
  SetUpListGrid(m_grid, {u"Code", u"Qty", u"Desc"});
  SetListSelection(m_grid);
  // Has to follow SetUpListGrid: SizeColumns returns without effect while the grid has fewer than
  // three columns.
  SizeColumns();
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
  // The description takes what the fixed columns (80 + 30) and 8 spare pixels leave: a client
  // width of 240 gives 122. Below 118 the width stays 0 instead of going negative.
  m_grid.SetColumnWidth(2, std::max(0, static_cast<int>(client.Width()) - 118));
}

// Writes the controls directly rather than through UpdateData, so the reference box is left as it
// stands.
void CStockTransferListDlg::ShowTextsAgain() {
  SetDlgItemText(IDC_XFERLIST_NAME_LABEL, IsIncoming() ? u"From" : u"To");
  SetDlgItemText(kStatus, m_strStatus);
  SetDlgItemText(kDate, m_strDate);
}

void CStockTransferListDlg::FillChooser() {
  m_chooser.ResetContent();
  int select = -1;
  ForEachInKeyOrder(Table(), TRANSFER_PDAID, [&](const CRecord& transfer, DWORD i) {
    CString text = transfer.GetStringValue(IsIncoming() ? TRANSFER_FROM : TRANSFER_TO);
    // A transfer without a party name still needs a visible entry, so it is labelled with the
    // number the walk passes: "From 3" for i = 3 in the incoming list.
    if (text.IsEmpty()) text.Format(IsIncoming() ? u"From %d" : u"To %d", static_cast<int>(i));
    const short id = transfer.GetShortValue(TRANSFER_PDAID);
    const int entry = AddEntry(m_chooser, text, id);
    // -1 stands for "nothing edited"; without a match select stays -1 and ChooseEntry gets no
    // particular entry.
    if (m_nEditedId != -1 && m_nEditedId == id) select = entry;
  });
  // OnTransferChosen clears only the grid when the list is empty, so the texts of the last
  // transfer are emptied here.
  if (m_chooser.GetCount() == 0) {
    m_strStatus.Empty();
    m_strRef.Empty();
    m_strDate.Empty();
    m_grid.DeleteNonFixedRows();
    UpdateData(FALSE);
    m_grid.Invalidate();
    return;
  }
  ChooseEntry(m_chooser, select);
  OnTransferChosen();
}

void CStockTransferListDlg::OnTransferChosen() {
  ChooseLastIfNone(m_chooser);
  // Checked before the grid is cleared: when entries exist but none yields a valid id, the rows on
  // screen stay.
  if (m_chooser.GetCount() > 0 && ChosenId() < 0) return;
  m_grid.DeleteNonFixedRows();
  if (m_chooser.GetCount() == 0) return;
  // One record type serves both directions here, since the TRANSFER_ fields and the line items are
  // read the same way for either.
  CIncomingRecord transfer;
  ReadChosen(transfer);
  m_strRef = transfer.GetStringValue(TRANSFER_REF_NO);
  m_strDate = transfer.GetStringValue(TRANSFER_DATE);
  for (INT_PTR i = 0; i < transfer.m_items.GetSize(); ++i) {
    const CLineItemRecord& line = transfer.m_items[i];
    const int row = m_grid.InsertRow(line.GetStringValue(LINE_CODE));
    // The quantity as stored and sent: none or a return (0, -2) is not shown as 1.
    CString quantity;
    quantity.Format(u"%d", static_cast<int>(line.GetShortValue(LINE_QUANTITY)));
    m_grid.SetItemText(row, 1, quantity);
    SetCellReadOnly(&m_grid, row, 1, TRUE);
    m_grid.SetItemText(row, 2, line.GetStringValue(LINE_DES));
  }
  const CString word = ShownStatusWord(transfer.GetShortValue(TRANSFER_PDAID), transfer.GetShortValue(TRANSFER_STATUS));
  if (!word.IsEmpty()) m_strStatus = word;
  UpdateData(FALSE);
  m_grid.Invalidate();
}

void CStockTransferListDlg::OnUpload() {
  CAppData* app = GetAppData();
  if (IsIncoming())
    UploadPendingIncomingStock(*app, nullptr);
  else
    UploadPendingOutgoingStock(*app, nullptr);
  // The upload may have changed the stored transfers, so entries and status are read from the
  // table again.
  FillChooser();
}

void CStockTransferListDlg::OnDeleteTransfer() {
  CIncomingRecord transfer;
  // A half-sent transfer must stay until its other location is sent, so it is refused here. Any
  // other status, and also a failed read, goes on to OnDelete.
  if (ReadChosen(transfer) && transfer.GetShortValue(TRANSFER_STATUS) == DOC_PARTIAL_SENT) {
    AfxMessageBox(u"Only one location of this transfer has been sent; upload it first.");
    return;
  }
  OnDelete();
}

void CStockTransferListDlg::OnEdit() {
  CTransactionItemsDlg screen(nullptr);
  // Refers to the record inside the new screen, so ReadChosenToEdit loads the transfer straight
  // into what that screen will edit.
  CTxnRecord& document = IsIncoming() ? static_cast<CTxnRecord&>(screen.m_incoming)
                                      : static_cast<CTxnRecord&>(screen.m_outgoing);
  // What the server holds, wholly or in part, is not edited.
  if (!ReadChosenToEdit(document, TRANSFER_STATUS) || document.GetShortValue(TRANSFER_STATUS) == DOC_PARTIAL_SENT)
    return;
  // Taken while the chooser still holds the choice, before the dialog is ended.
  const short id = static_cast<short>(ChosenId());
  m_nEditedId = id;
  // EndDialog only marks the modal loop to finish; this dialog lives until the handler returns, so
  // it is hidden while the line-item screen runs inside the handler.
  EndDialog(IDOK);
  ShowWindow(SW_HIDE);
  // Saving writes over the stored transfer; leaving without saving keeps it.
  screen.m_nKind = m_nKind;
  screen.m_bUseGivenDocument = TRUE;
  // Ties the edited document to its stored row, so that saving replaces that row.
  screen.m_sStoredId = id;
  screen.DoModal();
}

void CStockTransferListDlg::OnDetail() {
  CIncomingRecord transfer;
  if (ReadChosen(transfer)) ShowDetail(transfer);
}
