// An order or bill without a date: its header shows today and hands today
// on, whichever way it is left, so that what it showed is what is stored;
// a stored date shows as it is and stays.
#include "purchasing/enter_bill_dlg.h"
#include "purchasing/purchase_order_dlg.h"
#include "bills_fixture.h"
#include "../support/header_dates.h"

using namespace purchasing_test;
using test_support::ExpectHeaderDates;

namespace {

using RoadsKeepDatesTest = BillsTest;

TEST_F(RoadsKeepDatesTest, AHeaderHandsOnTheDatesItShowed) {
  const std::u16string today = Str(app_->TodayDateText(app_->CurrentTime()));
  for (UINT leave : {static_cast<UINT>(CPurchaseOrderDlg::kCmdExit), static_cast<UINT>(IDOK)}) {
    SCOPED_TRACE(testing::Message() << "order, left by " << leave);
    ExpectHeaderDates<CPurchaseOrderDlg>([] { return std::make_unique<CPurchaseOrderDlg>(nullptr); },
                                         CPurchaseOrderDlg::kPortraitTemplate, leave,
                                         {{CPurchaseOrderDlg::kDate, &CPurchaseOrderDlg::m_strDateText},
                                          {CPurchaseOrderDlg::kExpected, &CPurchaseOrderDlg::m_strExpectedText}},
                                         today);
  }
  for (UINT leave : {static_cast<UINT>(CEnterBillDlg::kCmdExit), static_cast<UINT>(IDOK)}) {
    SCOPED_TRACE(testing::Message() << "bill, left by " << leave);
    ExpectHeaderDates<CEnterBillDlg>([] { return std::make_unique<CEnterBillDlg>(nullptr); },
                                     CEnterBillDlg::kPortraitTemplate, leave,
                                     {{CEnterBillDlg::kDateBox, &CEnterBillDlg::m_strBillDate},
                                      {CEnterBillDlg::kDueBox, &CEnterBillDlg::m_strDueDate}},
                                     today);
  }
}

}  // namespace
