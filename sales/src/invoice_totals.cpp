// The money figures of the sale on the invoice screen: each line's
// quantity times price less its discount (global percentage and the
// product's or brand's rule), and off the back end that carries tax per
// line, the document's tax from the chosen tax item.
#include "app/appdata.h"
#include "app/open_amount.h"
#include "sales/invoice_dlg.h"

namespace {

// The discount of one line from its rule, before combining with the global one.
double RuleDiscount(const CRecord& rule, short q, double p) {
  const short group = rule.GetShortValue(RULE_GROUP);
  const double amount = rule.GetDoubleValue(RULE_AMOUNT);
  if (group <= 0 || amount <= 0) return 0;
  const int sets = q / group;
  if (sets <= 0) return 0;
  const int units = group * sets;
  if (rule.GetShortValue(RULE_TYPE) == 0) return amount * p * units * static_cast<double>(0.01f);
  return amount * units;
}

}  // namespace

double CInvoiceDlg::ComputeTotals(double& dTax, double& dTotal, double& dTaxRate) {
  UpdateData(TRUE);
  CAppData* app = GetAppData();
  dTax = 0;
  dTotal = 0;
  dTaxRate = 0;
  const BOOL quickBook = app->IsQuickBookBackEnd();
  CTxnRecord& doc = Document();

  BOOL haveTaxItem = FALSE;
  if (!quickBook) {
    haveTaxItem = TaxItemRate(dTaxRate);
    doc.SetStringById(DocumentProp(ESTIMATE_TAX_PER, SALES_TAX_PER), AmountText(dTaxRate));
    doc.SetStringById(DocumentProp(ESTIMATE_TAX, SALES_TAX), haveTaxItem ? m_strTaxItem : CString());
  }

  const CDiscountSettingsRecord* settings = app->GetDiscountSettings();
  const short global = settings->GetShortValue(DISCOUNT_GLOBAL);
  const BOOL disableGlobal = settings->GetBoolValue(DISCOUNT_DISABLE_GLOBAL);
  const BOOL disableIndividual = settings->GetBoolValue(DISCOUNT_DISABLE_INDIVIDUAL);

  for (INT_PTR i = 0; i < m_lines.GetSize(); ++i) {
    const CLineItemRecord& line = m_lines[i];
    const short q = line.GetShortValue(LINE_QUANTITY);
    const double p = line.GetDoubleValue(LINE_PRICE);
    const double g = disableGlobal ? 0 : p * global * q * 0.01;
    double discount = g;
    if (!disableIndividual) {
      const CDiscountInfoRecord info = app->GetDiscount(line.GetStringValue(LINE_CODE));
      const CRecord* rule = nullptr;
      if (info.GetBoolValue(INFO_VALID_PRODUCT) && info.m_productRule.m_bValid) rule = &info.m_productRule;
      if (info.GetBoolValue(INFO_VALID_BRAND) && info.m_brandRule.m_bValid) rule = &info.m_brandRule;
      if (rule) {
        const double d = RuleDiscount(*rule, q, p);
        const short total = rule->GetShortValue(RULE_TOTAL);
        if (total == 0 || total == 1) discount = d + g;
        else if (total == 2 || total == 3) discount = d;
      }
    }
    // A line's amount and its discount are money, so each is taken to the
    // cent: 10 % off 8.25 is 0.83, leaving a line of 7.42 that the tax and
    // total add to, and three lines of 0.333 are 0.99 as they print.
    const double net = LineAmount(q, p) - RoundToCents(discount);
    double t = 0;
    if (!quickBook && haveTaxItem) {
      CTaxCodeRecord code;
      if (app->m_taxCodeTable.FindByString(&code, TAXCODE_NAME, line.GetStringValue(LINE_TAX), TRUE) &&
          code.GetBoolValue(TAXCODE_ACTIVE))
        t = dTaxRate * net;
    }
    dTax += t;
    dTotal += net;
  }
  dTax *= 0.01;

  if (!quickBook) {
    // The document carries the tax rounded to cents, half cents up, and the
    // total adds that same stored amount, so that subtotal and tax add up to
    // the total on every printed and uploaded copy.
    dTax = RoundToCents(dTax);
    CString text;
    text.Format(u"%.2f", dTax);
    const WORD taxTotal = DocumentProp(ESTIMATE_TAX_TOTAL, SALES_TAX_TOTAL);
    doc.SetValueFromTextById(taxTotal, text);
    dTotal += doc.GetDoubleValue(taxTotal);
  }
  dTotal = SettledTotal(dTotal);
  return dTotal;
}
