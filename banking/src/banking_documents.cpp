/*
 * Carries a check or card charge between its record and its header screen. For a new document, the
 * header's fields are copied into the line-item screen's document; for an edit, the record fills
 * the header first and is written back only after IDOK. The transaction kind picks the dialog
 * class, while both kinds share the same two copying functions, which must stay in step field by
 * field.
 */
#include "banking/banking_documents.h"

#include "app/appdata.h"
#include "app/open_amount.h"
#include "banking/banking_header_dlg.h"
#include "banking/banking_list_dlg.h"
#include "purchasing/document_openers.h"

#include <memory>

namespace {

std::unique_ptr<CBankingHeaderDlg> NewHeader(int nKind) {
  // Two kinds are told apart here: whatever is not TXN_CHECK gets the card charge header.
  if (nKind == TXN_CHECK) return std::make_unique<CCheckDlg>(nullptr);
  return std::make_unique<CCreditCardChargeDlg>(nullptr);
}

void RunDocument(CAppData& app, int nKind) {
  if (!OfferDocumentLists(app)) return;
  std::unique_ptr<CBankingHeaderDlg> header = NewHeader(nKind);
  RunHeaderThenLines(nKind, *header, [](const CBankingHeaderDlg& taken, CTransactionItemsDlg& screen) {
    TakeHeaderBack(taken, screen.Document());
  });
}

BOOL EditHeader(CTransactionItemsDlg& screen) {
  std::unique_ptr<CBankingHeaderDlg> header = NewHeader(screen.m_nKind);
  HandHeaderIn(screen.Document(), *header);
  // The document's total is that of its last save; the header shows what
  // the lines on the screen now come to.
  header->m_strAmount = AmountText(screen.LinesTotal());
  // A cancelled header leaves the document on the line screen untouched, since nothing has been
  // written to it so far.
  if (header->DoModal() != IDOK) return FALSE;
  TakeHeaderBack(*header, screen.Document());
  return TRUE;
}

void RunList(CAppData&, int nKind) {
  if (nKind == TXN_CHECK) {
    CCheckListDlg list(nullptr);
    list.DoModal();
  } else {
    CCreditCardChargeListDlg list(nullptr);
    list.DoModal();
  }
}

}  // namespace

void RunCardCharge(CAppData& app) { RunDocument(app, TXN_CARD_CHARGE); }
void RunCheck(CAppData& app) { RunDocument(app, TXN_CHECK); }

void HandHeaderIn(const CRecord& document, CBankingHeaderDlg& header) {
  header.m_strMemo = document.GetStringValue(BANKING_NOTES);
  header.m_strPayee = document.GetStringValue(BANKING_FROM);
  header.m_strAccount = document.GetStringValue(BANKING_ACCOUNT);
  header.m_strDateText = document.GetStringValue(BANKING_DATE);
  header.m_strRef = document.GetStringValue(BANKING_REF_NO);
  header.m_strAmount = document.FormatValue(BANKING_TOTAL, 2);
}

// The amount is the one field that HandHeaderIn copies and this does not: BANKING_TOTAL keeps the
// value it had, whatever the header showed.
void TakeHeaderBack(const CBankingHeaderDlg& header, CRecord& document) {
  document.SetStringById(BANKING_NOTES, header.m_strMemo);
  document.SetStringById(BANKING_FROM, header.m_strPayee);
  document.SetStringById(BANKING_ACCOUNT, header.m_strAccount);
  document.SetStringById(BANKING_DATE, header.m_strDateText);
  document.SetStringById(BANKING_REF_NO, header.m_strRef);
}

void WireBankingDocuments(CDocumentScreens& screens) {
  screens.Wire(TXN_CARD_CHARGE, &EditHeader, &RunList);
  screens.Wire(TXN_CHECK, &EditHeader, &RunList);
}
