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
  for (bool invoice : {true, false}) {
    const CDocHeaderDlg::Ids& ids = invoice ? CInvoiceHeaderDlg::kIds : CEstimateDlg::kIds;
    const auto make = [invoice]() -> std::unique_ptr<CDocHeaderDlg> {
      if (invoice) return std::make_unique<CInvoiceHeaderDlg>(nullptr);
      return std::make_unique<CEstimateDlg>(nullptr);
    };
    for (UINT leave : {ids.cmdExit, static_cast<UINT>(IDOK)}) {
      SCOPED_TRACE(testing::Message() << (invoice ? "invoice" : "estimate") << ", left by " << leave);
      ExpectHeaderDates<CDocHeaderDlg>(make, ids.portrait, leave, {{CDocHeaderDlg::kDate, &CDocHeaderDlg::m_strDate}},
                                       today);
    }
  }
}

}  // namespace
