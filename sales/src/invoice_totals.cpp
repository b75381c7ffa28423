// The money figures of the sale on the invoice screen: each line's
// quantity times price less its discount (global percentage and the
// product's or brand's rule), and off the back end that carries tax per
// line, the document's tax from the chosen tax item.
#include "app/appdata.h"
#include "sales/invoice_dlg.h"

namespace {

constexpr WORD kProductCode = 0x66;
constexpr WORD kProductPrice = 0x67;
constexpr WORD kGlobalDiscount = 0x64, kDisableGlobal = 0x65, kDisableIndividual = 0x66;
constexpr WORD kRuleAmount = 0x65, kRuleAmountType = 0x66, kRuleGroup = 0x67, kRuleTotal = 0x68;
constexpr WORD kTaxCodeName = 0xc9, kTax1Active = 0xcd;
// Tax fields of the invoice and of the estimate.
constexpr WORD kInvTaxPer = 0x82, kInvTaxCode = 0x87, kInvTaxTotal = 0x83;
constexpr WORD kEstTaxPer = 0x6d, kEstTaxCode = 0x70, kEstTaxTotal = 0x6e;

// The discount of one line from its rule, before combining with the global one.
double RuleDiscount(const CRecord& rule, short q, double p) {
  const short group = rule.GetShortValue(kRuleGroup);
  const double amount = rule.GetDoubleValue(kRuleAmount);
  if (group <= 0 || amount <= 0) return 0;
  const int sets = q / group;
  if (sets <= 0) return 0;
  const int units = group * sets;
  if (rule.GetShortValue(kRuleAmountType) == 0) return amount * p * units * static_cast<double>(0.01f);
  return amount * units;
}

}  // namespace

double CInvoiceDlg::ComputeTotals(double& dTax, double& dTotal) {
  UpdateData(TRUE);
  CAppData* app = GetAppData();
  dTax = 0;
  dTotal = 0;
  const BOOL quickBook = app->IsQuickBookBackEnd();
  const BOOL estimate = m_nTransactionKind == kEstimate;
  CTxnRecord& doc = Document();

  CProductRecord taxItem;
  BOOL haveTaxItem = FALSE;
  if (!quickBook) {
    haveTaxItem = app->m_productTable.FindByString(&taxItem, kProductCode, m_strTaxItem, TRUE) != 0;
    if (!haveTaxItem) taxItem.ClearValues();
    doc.SetStringById(estimate ? kEstTaxPer : kInvTaxPer, taxItem.FormatValue(kProductPrice, 2));
    doc.SetStringById(estimate ? kEstTaxCode : kInvTaxCode, haveTaxItem ? taxItem.GetStringValue(kProductCode) : CString());
  }

  const CDiscountSettingsRecord* settings = app->GetDiscountSettings();
  const short global = settings->GetShortValue(kGlobalDiscount);
  const BOOL disableGlobal = settings->GetBoolValue(kDisableGlobal);
  const BOOL disableIndividual = settings->GetBoolValue(kDisableIndividual);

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
        const short total = rule->GetShortValue(kRuleTotal);
        if (total == 0 || total == 1) discount = d + g;
        else if (total == 2 || total == 3) discount = d;
      }
    }
    const double net = q * p - discount;
    double t = 0;
    if (!quickBook && haveTaxItem) {
      CTaxCodeRecord code;
      if (app->m_taxCodeTable.FindByString(&code, kTaxCodeName, line.GetStringValue(LINE_TAX), TRUE) &&
          code.GetBoolValue(kTax1Active))
        t = taxItem.GetDoubleValue(kProductPrice) * net;
    }
    dTax += t;
    dTotal += net;
  }
  dTax *= 0.01;

  if (!quickBook) {
    // The document carries the tax rounded to cents, and the total adds
    // that same stored amount, so that subtotal and tax add up to the total
    // on every printed and uploaded copy.
    CString text;
    text.Format(u"%.2f", dTax);
    const WORD taxTotal = estimate ? kEstTaxTotal : kInvTaxTotal;
    doc.SetValueFromTextById(taxTotal, text);
    dTotal += doc.GetDoubleValue(taxTotal);
  }
  return dTotal;
}
