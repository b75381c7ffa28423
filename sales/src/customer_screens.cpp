// The Customer centre page's screens as its zones open them: the required
// lists first, then the header and the invoice screen with the header's
// values, or the screen itself.
#include "sales/customer_screens.h"

#include "app/appdata.h"
#include "sales/check_customer_dlg.h"
#include "sales/invoice_dlg.h"
#include "sales/invoice_header_dlg.h"
#include "sales/payment_to_deposit_dlg.h"
#include "sales/receive_payment_dlg.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"
#include "server/upload_chains.h"

namespace {

// Items, the tax codes (which come with the vendor-side lists) and customers.
BOOL OfferSaleLists(CAppData& app) {
  // One runner collects the downloads of whichever lists are missing, so they are put to the user
  // in a single offer. A zero result keeps the caller from opening its screens.
  CDownloadProgressDlg runner(nullptr);
  if (!app.HasProducts()) DownloadProductsAllCompanies(app, &runner);
  if (!app.HasTaxCodes()) SyncDownloadVendorLists(app, &runner);
  if (!app.HasCustomers()) SyncDownloadCustomers(app, &runner);
  return OfferDownload(app, &runner, TRUE) != 0;
}

}  // namespace

// The header is asked for first and its values are copied into the line screen before that opens.
// A cancelled header still leads to the line screen, then with nothing supplied, unless the header
// set m_bNoLineScreen.
void RunInvoice(CAppData& app) {
  if (!OfferSaleLists(app)) return;
  CInvoiceHeaderDlg header(nullptr);
  CInvoiceDlg screen(nullptr);
  screen.m_nTransactionKind = CInvoiceDlg::kInvoice;
  if (header.DoModal() == IDOK) {
    screen.m_invoice.SetStringById(SALES_PO_NO, header.m_strPONumber);
    screen.m_invoice.SetStringById(SALES_NOTES, header.m_strMemo);
    screen.m_invoice.SetStringById(SALES_CUSTOMER, header.m_strCustomer);
    screen.m_invoice.SetStringById(SALES_REF_ID, header.m_strNumber);
    screen.m_strProposedNumber = header.m_strProposedNumber;
    screen.m_invoice.SetStringById(SALES_DATE, header.m_strDate);
    screen.m_invoice.m_bValid = TRUE;
    // Without this flag the screen's start-up would clear the document and lose the header values
    // just set.
    screen.m_bSupplied = TRUE;
  }
  if (!header.m_bNoLineScreen) screen.DoModal();
}

// Takes the same course as RunInvoice(), but fills m_estimate; the transaction kind decides which
// of the screen's two documents is used.
void RunEstimate(CAppData& app) {
  if (!OfferSaleLists(app)) return;
  CEstimateDlg header(nullptr);
  CInvoiceDlg screen(nullptr);
  screen.m_nTransactionKind = CInvoiceDlg::kEstimate;
  if (header.DoModal() == IDOK) {
    screen.m_estimate.SetStringById(ESTIMATE_NOTES, header.m_strMemo);
    screen.m_estimate.SetStringById(ESTIMATE_CUSTOMER, header.m_strCustomer);
    screen.m_estimate.SetStringById(ESTIMATE_REF_ID, header.m_strNumber);
    screen.m_estimate.SetStringById(ESTIMATE_DATE, header.m_strDate);
    screen.m_estimate.m_bValid = TRUE;
    screen.m_bSupplied = TRUE;
  }
  if (!header.m_bNoLineScreen) screen.DoModal();
}

void RunCheckCustomer(CAppData& app) {
  CDownloadProgressDlg runner(nullptr);
  if (!app.HasCustomers()) SyncDownloadCustomers(app, &runner);
  if (!OfferDownload(app, &runner, TRUE)) return;
  CCheckCustomerDlg screen(nullptr);
  screen.DoModal();
}

void RunReceivePayment(CAppData& app) {
  CDownloadProgressDlg runner(nullptr);
  if (!app.HasProducts()) DownloadProductsAllCompanies(app, &runner);
  if (!app.HasTaxCodes()) SyncDownloadVendorLists(app, &runner);
  // One download serves both lists, so either one missing is enough: with customers held but no
  // payment methods, it is still asked for.
  if (!app.HasCustomers() || !app.HasPaymentMethods()) SyncDownloadCustomers(app, &runner);
  if (!OfferDownload(app, &runner, TRUE)) return;
  // The server's open invoices may be paid here too; declining changes nothing.
  runner.ResetQueue();
  // The invoices are fetched only when none from the server is held yet.
  if (!HasSentInvoices(app)) SyncDownloadOpenInvoices(app, &runner);
  // The result is not looked at, because the screen can also take a payment without an open
  // invoice.
  OfferDownload(app, &runner, FALSE);
  CReceivePaymentDlg screen(nullptr);
  screen.DoModal();
}

void RunPaymentToDeposit(CAppData& app) {
  CDownloadProgressDlg runner(nullptr);
  if (!app.HasProducts()) DownloadProductsAllCompanies(app, &runner);
  if (!app.HasAccounts()) SyncDownloadAccounts(app, &runner);
  if (!app.HasCustomers()) SyncDownloadCustomers(app, &runner);
  if (!OfferDownload(app, &runner, TRUE)) return;
  // Empties the runner of the required lists, so the second offer holds only the undeposited
  // payments.
  runner.ResetQueue();
  if (!HasSentReceivedPayments(app)) SyncDownloadUndepositedPayments(app, &runner);
  // This offer is optional: unlike the one above, its result does not decide whether the screen
  // opens.
  OfferDownload(app, &runner, FALSE);
  CPaymentToDepositDlg screen(nullptr);
  screen.DoModal();
}

