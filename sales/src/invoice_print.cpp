// The printed invoice: the HTML template filled with a stored invoice, its
// seller, customer, lines and amounts, handed to the document printing; or
// the print asked of the desktop server.
#include "sales/invoice_print.h"

#include "app/appdata.h"
#include "app/open_amount.h"
#include "app/typed_name.h"
#include "resources/resource.h"
#include "sales/held_tax_rate.h"
#include "sales/receive_payment_dlg.h"
#include "server/sync_jobs.h"

#include <cmath>

namespace {

// The rate the invoice's tax was worked out at, as the invoice holds it;
// the tax item's now only for an invoice that holds none, since an items
// download may have changed it and clearing the product data removes it.
double TaxRate(CAppData& app, const CSalesRecord& invoice) {
  double held = 0;
  if (HeldTaxRate(invoice.GetStringValue(SALES_TAX_PER), held)) return held;
  CProductRecord taxItem;
  if (!app.m_productTable.FindByString(&taxItem, PRODUCT_CODE, invoice.GetStringValue(SALES_TAX), TRUE)) return 0;
  return taxItem.GetDoubleValue(PRODUCT_PRICE);
}

// What the invoice still owes, as Receive Payment proposes it: the balance
// the server left, less the payments held here against it. A return owes
// the customer what it gives back, which no payment here has settled.
double BalanceDue(CAppData& app, const CSalesRecord& invoice) {
  double paid = 0;
  PaidAgainstInvoice(app.m_receivePaymentTable, invoice.GetShortValue(SALES_PDAID), paid);
  const double balance = invoice.GetDoubleValue(SALES_BALANCE);
  if (balance < 0) return RoundToCents(balance);
  return OpenAmount(balance, paid);
}

}  // namespace

CString LoadInvoiceTemplate() { return CAppData::LoadHtmlTemplate(IDR_INVOICE_TEMPLATE); }

void BuildInvoiceHtml(short sInvoiceId, CDownloadProgressDlg* pDlg) {
  CAppData* app = GetAppData();
  if (app->m_bPrintToServer) {
    RunSyncJob(*app, SYNC_PRINT_INVOICE, pDlg, sInvoiceId, 0, nullptr);
    return;
  }
  CSalesRecord invoice;
  app->m_salesTable.FindByShort(&invoice, SALES_PDAID, sInvoiceId, TRUE);
  CString html = LoadInvoiceTemplate();

  CString number = invoice.GetStringValue(SALES_REF_ID);
  number.Trim();
  if (number.IsEmpty()) number.Format(u"PID:%d", static_cast<int>(sInvoiceId));

  // Stored texts are written as text, never as markup. The address is the
  // invoice's own customer's, not one whose name differs only in case.
  CCustomerRecord customer;
  CString customerName = invoice.GetStringValue(SALES_CUSTOMER);
  CString billTo;
  if (FindListedName(app->m_customerTable, customerName, customer))
    billTo = CAppData::HtmlLineBreaks(CAppData::HtmlEscape(customer.GetStringValue(CUSTOMER_ADDRESS)));
  const CString seller = CAppData::HtmlLineBreaks(CAppData::HtmlEscape(app->m_strCompanyName + u"\r\n" + app->m_strCompanyAddress));

  CString rows, cell;
  double linesAmount = 0;
  for (INT_PTR i = 0; i < invoice.m_items.GetSize(); ++i) {
    const CLineItemRecord& line = invoice.m_items[i];
    const int q = line.GetShortValue(LINE_QUANTITY);
    const double p = line.GetDoubleValue(LINE_PRICE);
    const double amount = LineAmount(q, p);
    cell.Format(u"<tr><th nowrap class=\"ms-grid3-1110-left\" align=\"right\">%d</th>", q);
    rows += cell;
    rows += u"<th nowrap class=\"ms-grid3-1110-even\" align=\"left\">";
    rows += CAppData::HtmlEscape(line.GetStringValue(LINE_DES));
    rows += u"</th>";
    cell.Format(u"<th nowrap class=\"ms-grid3-1110-even\" align=\"right\">%s</th>"
                u"<th nowrap class=\"ms-grid3-1110-even\" align=\"right\">%s</th></tr>",
                static_cast<LPCTSTR>(AmountText(p)), static_cast<LPCTSTR>(AmountText(amount)));
    rows += cell;
    linesAmount += amount;
  }

  CString due = invoice.GetStringValue(SALES_DUE_DATE);
  due.Trim();
  // An invoice without a due date is due a month from today.
  if (due.IsEmpty()) due = CAppData::NextMonthDateText(app->CurrentTime());

  CString project = invoice.GetStringValue(SALES_CUSTOMER);
  const int colon = project.Find(u':');
  if (colon >= 0) project = project.Mid(colon + 1);

  // The paper's figures are the cents it shows, so that they add up even
  // where the server holds a total or tax to a fraction of a cent.
  const double total = RoundToCents(invoice.GetDoubleValue(SALES_TOTAL_TO_PAY));
  const double tax = RoundToCents(invoice.GetDoubleValue(SALES_TAX_TOTAL));
  const CString totalText = AmountText(total);
  const CString taxText = AmountText(tax);
  const double subtotal = RoundToCents(total - tax);
  const CString subtotalText = AmountText(subtotal);
  CString rateText;
  // The lines print at their prices; what the sale's discounts took off
  // shows as a row of its own, so that the rows add up to the subtotal. A
  // return's discount has its sign: it gives back that much less. A
  // subtotal above its lines (a server's invoice holding more than its item
  // lines) is no discount and is not printed as one.
  const double discount = RoundToCents(linesAmount - subtotal);
  if (std::fabs(discount) >= kSettledBelow && discount * linesAmount > 0) {
    cell.Format(u"<tr><th nowrap class=\"ms-grid3-1110-left\" align=\"right\"></th>"
                u"<th nowrap class=\"ms-grid3-1110-even\" align=\"left\">Discount</th>"
                u"<th nowrap class=\"ms-grid3-1110-even\" align=\"right\"></th>"
                u"<th nowrap class=\"ms-grid3-1110-even\" align=\"right\">%s</th></tr>",
                static_cast<LPCTSTR>(AmountText(-discount)));
    rows += cell;
  }
  rateText.Format(u"%.2f%%", TaxRate(*app, invoice));

  CAppData::FillHtmlPlaceholder(html, u"#BQINVOICE NOBQ#", number);
  html.Replace(u"#BQADDRESS1BQ#", seller);
  html.Replace(u"#BQADDRESS2BQ#", billTo);
  html.Replace(u"#BQINVOICEDATABQ#", rows);
  CAppData::FillHtmlPlaceholder(html, u"#BQDATE1BQ#", invoice.GetStringValue(SALES_DATE));
  CAppData::FillHtmlPlaceholder(html, u"#BQDATE2BQ#", due);
  CAppData::FillHtmlPlaceholder(html, u"#BQPOBQ#", u"");
  CAppData::FillHtmlPlaceholder(html, u"#BQTERMSBQ#", u"");
  CAppData::FillHtmlPlaceholder(html, u"#BQPROJECTBQ#", project);
  CAppData::FillHtmlPlaceholder(html, u"#BQCONTRACTBQ#", u"");
  CAppData::FillHtmlPlaceholder(html, u"#BQSUBTOTALBQ#", subtotalText);
  CAppData::FillHtmlPlaceholder(html, u"#BQTOTALBQ#", totalText);
  CAppData::FillHtmlPlaceholder(html, u"#BQTAXPERBQ#", rateText);
  CAppData::FillHtmlPlaceholder(html, u"#BQTAXAMOUNTBQ#", taxText);
  // Paid in parts, the paper says what was paid and what is left.
  const double owed = BalanceDue(*app, invoice);
  const double paid = SettledTotal(RoundToCents(total - owed));
  CAppData::FillHtmlPlaceholder(html, u"#BQPAYBQ#", paid == 0 ? CString(u"0") : AmountText(paid));
  CAppData::FillHtmlPlaceholder(html, u"#BQDUEBQ#", AmountText(owed));

  CString name;
  name.Format(u"bqinvoice%d.html", static_cast<int>(sInvoiceId));
  app->PrintHtml(html, name);
}
