// An invoice or estimate without a date: its header shows today and hands
// today on, whichever way it is left, so that what it showed is what is
// stored; a stored date shows as it is and stays.
#include "sales/invoice_header_dlg.h"
#include "sales_fixture.h"
#include "../support/header_dates.h"

using namespace sales_test;
using test_support::ExpectHeaderDates;

namespace {

using RoadsKeepDatesTest = SalesTest;

TEST_F(RoadsKeepDatesTest, AHeaderHandsOnTheDateItShowed) {
  const std::u16string today = Str(app_->TodayDateText(app_->CurrentTime()));
  const struct {
    const char16_t* handed;
    std::u16string shown;
  } dates[] = {{u"", today}, {u"2005-07-04", u"2005-07-04"}};
  for (const auto& d : dates) {
    for (bool invoice : {true, false}) {
      const CDocHeaderDlg::Ids& ids = invoice ? CInvoiceHeaderDlg::kIds : CEstimateDlg::kIds;
      for (UINT leave : {ids.cmdExit, static_cast<UINT>(IDOK)}) {
        SCOPED_TRACE(testing::Message() << (invoice ? "invoice" : "estimate") << ", handed \"" << test_support::Utf8(d.handed)
                                        << "\", left by " << leave);
        CInvoiceHeaderDlg invoiceHeader(nullptr);
        CEstimateDlg estimateHeader(nullptr);
        CDocHeaderDlg& header = invoice ? static_cast<CDocHeaderDlg&>(invoiceHeader) : estimateHeader;
        ExpectHeaderDates<CDocHeaderDlg>(header, ids.portrait, leave, {{CDocHeaderDlg::kDate, &CDocHeaderDlg::m_strDate}},
                                         d.handed, d.shown);
      }
    }
  }
}

}  // namespace
