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
  const struct {
    const char16_t* handed;
    std::u16string shown;
  } dates[] = {{u"", today}, {u"2005-07-04", u"2005-07-04"}};
  for (const auto& d : dates) {
    for (UINT leave : {static_cast<UINT>(CPurchaseOrderDlg::kCmdExit), static_cast<UINT>(IDOK)}) {
      SCOPED_TRACE(testing::Message() << "order, handed \"" << test_support::Utf8(d.handed) << "\", left by " << leave);
      CPurchaseOrderDlg order(nullptr);
      ExpectHeaderDates<CPurchaseOrderDlg>(
          order, CPurchaseOrderDlg::kPortraitTemplate, leave,
          {{CPurchaseOrderDlg::kDate, &CPurchaseOrderDlg::m_strDateText},
           {CPurchaseOrderDlg::kExpected, &CPurchaseOrderDlg::m_strExpectedText}},
          d.handed, d.shown);
    }
    for (UINT leave : {static_cast<UINT>(CEnterBillDlg::kCmdExit), static_cast<UINT>(IDOK)}) {
      SCOPED_TRACE(testing::Message() << "bill, handed \"" << test_support::Utf8(d.handed) << "\", left by " << leave);
      CEnterBillDlg bill(nullptr);
      ExpectHeaderDates<CEnterBillDlg>(
          bill, CEnterBillDlg::kPortraitTemplate, leave,
          {{CEnterBillDlg::kDateBox, &CEnterBillDlg::m_strBillDate},
           {CEnterBillDlg::kDueBox, &CEnterBillDlg::m_strDueDate}},
          d.handed, d.shown);
    }
  }
}

}  // namespace
