// A transfer without a date: its header shows today and hands today on,
// also when the framework's OK ends it, so that what it showed is what is
// stored; a stored date shows as it is and stays. (Its Exit hands nothing
// on.)
#include "inventory/stock_transfer_dlg.h"
#include "inventory_screen_support.h"
#include "../support/header_dates.h"

using namespace inventory_test;
using test_support::ExpectHeaderDates;

namespace {

using RoadsKeepDatesTest = InventoryScreenTest;

TEST_F(RoadsKeepDatesTest, AHeaderHandsOnTheDateItShowed) {
  const std::u16string today = Str(app_->TodayDateText(app_->CurrentTime()));
  const struct {
    const char16_t* handed;
    std::u16string shown;
  } dates[] = {{u"", today}, {u"2005-07-04", u"2005-07-04"}};
  for (const auto& d : dates) {
    SCOPED_TRACE(testing::Message() << "handed \"" << test_support::Utf8(d.handed) << "\"");
    CStockTransferDlg header(nullptr);
    ExpectHeaderDates<CStockTransferDlg>(header, CStockTransferDlg::kPortraitTemplate, IDOK,
                                         {{CStockTransferDlg::kDatePicker, &CStockTransferDlg::m_strDate}},
                                         d.handed, d.shown);
  }
}

}  // namespace
