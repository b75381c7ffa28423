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
  ExpectHeaderDates<CStockTransferDlg>([] { return std::make_unique<CStockTransferDlg>(nullptr); },
                                       CStockTransferDlg::kPortraitTemplate, IDOK,
                                       {{CStockTransferDlg::kDatePicker, &CStockTransferDlg::m_strDate}},
                                       Str(app_->TodayDateText(app_->CurrentTime())));
}

}  // namespace
