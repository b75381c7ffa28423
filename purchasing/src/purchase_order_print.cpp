// The printed purchase order. Every stored text goes into the document as
// text, never as markup.
#include "purchasing/purchase_order_print.h"

#include "app/appdata.h"
#include "app/open_amount.h"
#include "resources/resource.h"
#include "server/logon.h"
#include "server/upload_chains.h"
#include "store/document_tables.h"

namespace {

// A stored text as document text: escaped, line breaks as "<br/>".
CString HtmlText(const CString& text) { return CAppData::HtmlLineBreaks(CAppData::HtmlEscape(text)); }

// Builds one table row for each line, in stored order. Each literal closes the cell that the one
// before it opened, so the pieces cannot be reordered or left out singly. An order without lines
// gives an empty string, which simply removes the template's placeholder.
CString LineRows(const CPurchaseOrderRecord& order) {
  CString rows, cell;
  for (INT_PTR i = 0; i < order.m_items.GetSize(); ++i) {
    const CLineItemRecord& line = order.m_items[i];
    const int quantity = line.GetShortValue(LINE_QUANTITY);
    const double price = line.GetDoubleValue(LINE_PRICE);
    rows += u"<tr><th nowrap class=\"ms-grid3-1110-left\" align=\"right\">";
    rows += CAppData::HtmlEscape(line.GetStringValue(LINE_CODE));
    rows += u"</th><th nowrap class=\"ms-grid3-1110-even\" align=\"left\">";
    // The description may run over several lines, so it goes through HtmlText. The code above is
    // only escaped.
    rows += HtmlText(line.GetStringValue(LINE_DES));
    // Each row's amount to the cent, as the order's total adds them.
    cell.Format(u"</th><th nowrap class=\"ms-grid3-1110-even\" align=\"left\">%d</th>"
                u"<th nowrap class=\"ms-grid3-1110-even\" align=\"right\">%s</th>"
                u"<th nowrap class=\"ms-grid3-1110-even\" align=\"right\">%s</th></tr>",
                quantity, static_cast<LPCTSTR>(AmountText(price)),
                static_cast<LPCTSTR>(AmountText(LineAmount(quantity, price))));
    rows += cell;
  }
  return rows;
}

}  // namespace

// Fills the template with the order's texts and returns the finished page. The print time comes in
// as a parameter, so the page depends on the clock only through the caller.
CString BuildPurchaseOrderHtml(const CPurchaseOrderRecord& order, const CTime& now) {
  CAppData* app = GetAppData();
  CString html = CAppData::LoadHtmlTemplate(IDR_PO_TEMPLATE);

  CString number = order.GetStringValue(PO_NUMBER);
  number.Trim();
  // An order without a number, or with nothing but blanks, prints its local id: id 12 gives
  // "PID:12".
  if (number.IsEmpty()) number.Format(u"PID:%d", static_cast<int>(order.GetShortValue(PO_PDAID)));
  CString printDate;
  // Month first, then day, both padded to two digits, so month 3 prints as "03".
  printDate.Format(u"%02d/%02d/%4d", now.GetMonth(), now.GetDay(), now.GetYear());
  CString orderDate = order.GetStringValue(PO_DATE);
  orderDate.Trim();
  // Used only when the order has no date of its own; a stored date is printed as it stands.
  if (orderDate.IsEmpty()) orderDate = CAppData::NextMonthDateText(now);
  const CString total = order.FormatValue(PO_TOTAL, 2);

  CAppData::FillHtmlPlaceholder(html, u"#BQPO NOBQ#", number);
  CAppData::FillHtmlPlaceholder(html, u"#BQINVOICE NOBQ#", number);
  // The line break puts the company name on a line of its own. HtmlText has already escaped these
  // address blocks, so they go in by plain Replace: a second escape would print the "<br/>" as
  // text.
  html.Replace(u"#BQADDRESS1BQ#", HtmlText(app->m_strCompanyName + u"\r\n" + app->m_strCompanyAddress));
  html.Replace(u"#BQADDRESS2BQ#", HtmlText(order.GetStringValue(PO_VENDOR_ADD)));
  html.Replace(u"#BQADDRESS3BQ#", HtmlText(order.GetStringValue(PO_SHIP_TO_ADD)));
  CAppData::FillHtmlPlaceholder(html, u"#BQDATE1BQ#", printDate);
  CAppData::FillHtmlPlaceholder(html, u"#BQDATE2BQ#", orderDate);
  CAppData::FillHtmlPlaceholder(html, u"#BQFOBBQ#", order.GetStringValue(PO_FOB));
  CAppData::FillHtmlPlaceholder(html, u"#BQDUEBQ#", total);
  // The rows go in last, so an item text that happens to look like one of the placeholders above
  // is printed as written.
  html.Replace(u"#BQINVOICEDATABQ#", LineRows(order));
  return html;
}

void PrintPurchaseOrder(short sOrderId) {
  CAppData* app = GetAppData();
  const CTime now = app->CurrentTime();
  CPurchaseOrderRecord order;
  if (!app->m_purchaseOrderTable.FindByShort(&order, PO_PDAID, sOrderId, TRUE)) return;
  // With server printing on, each path below returns, so no page is built on the device. The user
  // is either stopped at the logon or told what to do next.
  if (app->m_bPrintToServer) {
    if (!EnsureLoggedOn(*app, FALSE)) return;
    // No request prints an order on the server: the user prints it there.
    if (order.GetShortValue(PO_STATUS) == DOC_SENT) {
      AfxMessageBox(u"The purchase order is on the server: print it from there.");
      return;
    }
    AfxMessageBox(u"Please upload transaction to server first!");
    return;
  }
  CString name;
  // The name carries the local id, so order 12 becomes "bqpo12.html" and printing it again uses
  // the same name.
  name.Format(u"bqpo%d.html", static_cast<int>(sOrderId));
  app->PrintHtml(BuildPurchaseOrderHtml(order, now), name);
}
