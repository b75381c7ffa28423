// Stock transfers as the Inventory page opens them, and the line-item
// screen's hand-off to their header and list.
#include "app/appdata.h"
#include "app/services.h"
#include "inventory/inventory_screens.h"
#include "inventory/stock_transfer_dlg.h"
#include "inventory/stock_transfer_list_dlg.h"
#include "purchasing/document_openers.h"
#include "purchasing/transaction_items_dlg.h"

namespace {

// Moves stock transfers between the header dialog, the line-item document and the list. A new
// transfer runs the header first and copies its fields into the document as the lines screen takes
// over; editing the header loads it from the document and copies back only on OK. The direction
// travels as the kind, so both directions share the same functions. The account is kept in
// TRANSFER_CLASS in both copy directions.
void HeaderIntoTransfer(const CStockTransferDlg& header, CRecord& transfer) {
  transfer.SetShortById(TRANSFER_TYPE, header.m_sPartyKind);
  transfer.SetStringById(TRANSFER_REF_NO, header.m_strRef);
  transfer.SetStringById(TRANSFER_NOTES, header.m_strMemo);
  transfer.SetStringById(TRANSFER_FROM, header.m_strFrom);
  transfer.SetStringById(TRANSFER_TO, header.m_strTo);
  transfer.SetStringById(TRANSFER_CLASS, header.m_strAccount);
  transfer.SetStringById(TRANSFER_DATE, header.m_strDate);
}

// Must read back each field that HeaderIntoTransfer writes: EditTransferHeader copies them all
// back on OK, so one left out here would overwrite the stored value with the header's default.
void TransferIntoHeader(const CRecord& transfer, CStockTransferDlg& header) {
  header.m_strMemo = transfer.GetStringValue(TRANSFER_NOTES);
  header.m_strFrom = transfer.GetStringValue(TRANSFER_FROM);
  header.m_strDate = transfer.GetStringValue(TRANSFER_DATE);
  header.m_strRef = transfer.GetStringValue(TRANSFER_REF_NO);
  header.m_strAccount = transfer.GetStringValue(TRANSFER_CLASS);
  header.m_strTo = transfer.GetStringValue(TRANSFER_TO);
  header.m_sPartyKind = transfer.GetShortValue(TRANSFER_TYPE);
}

void RunTransfer(CAppData& app, int kind) {
  if (!OfferDocumentLists(app)) return;
  CStockTransferDlg header(nullptr);
  // Set before the dialog runs, because its OnInitDialog already goes by the direction.
  header.m_nKind = kind;
  RunHeaderThenLines(kind, header, [](const CStockTransferDlg& taken, CTransactionItemsDlg& screen) {
    HeaderIntoTransfer(taken, screen.Document());
  });
}

BOOL EditTransferHeader(CTransactionItemsDlg& screen) {
  CStockTransferDlg header(nullptr);
  header.m_nKind = screen.m_nKind;
  TransferIntoHeader(screen.Document(), header);
  // Any result but IDOK leaves the document untouched, including the header's list command, which
  // ends the dialog with IDCANCEL.
  if (header.DoModal() != IDOK) return FALSE;
  HeaderIntoTransfer(header, screen.Document());
  return TRUE;
}

// The first parameter is unused but belongs to the signature that Wire is given.
void RunTransferList(CAppData&, int kind) {
  CStockTransferListDlg list(nullptr);
  list.m_nKind = kind;
  list.DoModal();
}

}  // namespace

void RunIncomingTransfer(CAppData& app) { RunTransfer(app, TXN_INCOMING); }

void RunOutgoingTransfer(CAppData& app) { RunTransfer(app, TXN_OUTGOING); }

void WireStockTransferDocuments(ProgramServices& services) {
  services.documentScreens.Wire(TXN_INCOMING, &EditTransferHeader, &RunTransferList);
  services.documentScreens.Wire(TXN_OUTGOING, &EditTransferHeader, &RunTransferList);
}
