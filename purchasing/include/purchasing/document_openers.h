// What every opener of a header-then-lines document shares: the lists such
// a document is written with, and the header run ahead of the line-item
// screen.
#pragma once

#include "app/appdata.h"
#include "purchasing/transaction_items_dlg.h"

// Items, the vendor-side lists and terms, accounts, customers and staff;
// FALSE when the user declined a list the document cannot do without.
BOOL OfferDocumentLists(CAppData& app);

// Runs `header`; when it is taken, marks the line-item screen's document as
// given and lets `take(header, screen)` fill it. The line-item screen then
// runs unless the header asked to skip it.
template <class Header, class Take>
void RunHeaderThenLines(int nKind, Header& header, Take take) {
  CTransactionItemsDlg screen(nullptr);
  screen.m_nKind = nKind;
  if (header.DoModal() == IDOK) {
    screen.m_bUseGivenDocument = TRUE;
    screen.Document().m_bValid = TRUE;
    take(header, screen);
  }
  if (!header.m_bSkipLines) screen.DoModal();
}
