// Roads of a bill payment half typed on the Pay Bill screen while the Tool
// menu's synchronisation brings what is left open of its bill.
#include "app/dialogs/system_config_dlg.h"
#include "app/table_walk.h"
#include "bills_server_fixture.h"
#include "purchasing/bill_payments.h"
#include "server/upload_full_sync.h"
#include "../support/message_boxes.h"
#include "../support/screen_rotation.h"
#include "../support/server_sql.h"
#include "../support/tool_menu_app.h"

#include <cmath>
#include <string>

using namespace purchasing_test;

namespace {

class RoadsToolsync10PayBillTest : public PayBillToolMenuTest {};

// Another handheld paid 30.00 of the bill: the amount the screen proposed
// follows the 15.60 the run left open, through a turn, and is what Save
// stores; one typed over it stays. A cut reply leaves both as they were.
TEST_F(RoadsToolsync10PayBillTest, TheProposedAmountFollowsWhatTheRunLeftOpen) {
  struct Case {
    const char* name;
    bool cutList;
    std::u16string typed;
    std::u16string after;
    long held;
  } const cases[] = {
      {"paid in part elsewhere", false, u"", u"15.60", 1560},
      {"typed over, then paid in part", false, u"12.00", u"12.00", 1560},
      {"the list's reply cut", true, u"", u"45.60", 4560},
  };
  const CBillRecord asBroughtFirst = HeldBillLeftOnServerWith("15.60");
  ASSERT_TRUE(asBroughtFirst.m_bValid);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PayBillRun run;
    ASSERT_NO_FATAL_FAILURE(SaveOverARun(asBroughtFirst, c.typed, c.cutList, run));
    EXPECT_EQ(run.onSave, std::vector<std::u16string>{});
    EXPECT_EQ(run.before, u"45.60");
    EXPECT_EQ(run.after, c.after);
    EXPECT_EQ(run.afterTurn, c.after);
    EXPECT_EQ(run.memo, u"Van driver");
    EXPECT_EQ(std::lround(HeldBill().GetDoubleValue(BILL_AMOUNT) * 100), c.held);
    const CBillPaymentRecord payment = HeldPayment();
    ASSERT_TRUE(payment.m_bValid);
    EXPECT_EQ(Str(payment.GetStringValue(BILLPAY_BILL_TXN_ID)), u"BL-T1");
    EXPECT_EQ(payment.GetShortValue(BILLPAY_BILL_LOCAL_ID), HeldBill().GetShortValue(BILL_PDAID));
    EXPECT_EQ(Str(payment.FormatValue(BILLPAY_AMOUNT, 2)), c.after);
  }
}

// The bills deleted in the Data Manager and the bill brought down again
// under a new local id by the run, both from the Tool menu while the
// payment is typed: the payment pays the bill as held now, so nothing is
// left open of it to pay again.
TEST_F(RoadsToolsync10PayBillTest, APaymentFollowsItsBillBroughtDownAgain) {
  const short firstId = HeldBill().GetShortValue(BILL_PDAID);
  CPayBillDlg screen(nullptr);
  screen.m_bill = HeldBill();
  gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kAmountBox), u"45.60");
    EmptyFromToolMenu(dialog, CSystemConfigDlg::kDeleteBill);
    EXPECT_EQ(app_->m_billTable.HasRows(), 0);
    SyncFromToolMenu(dialog);
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kAmountBox), u"45.60");
    gwes::test::Command(dialog, CPayBillDlg::kCmdSave);
    test_support::ExpectNoBoxes();
  });
  EXPECT_EQ(screen.DoModal(), IDOK);
  gwes::test::ClearScripts();
  const CBillRecord again = HeldBill();
  ASSERT_TRUE(again.m_bValid);
  ASSERT_NE(again.GetShortValue(BILL_PDAID), firstId);
  EXPECT_EQ(HeldPayment().GetShortValue(BILLPAY_BILL_LOCAL_ID), again.GetShortValue(BILL_PDAID));
  EXPECT_EQ(OpenAmountOfBill(*app_, again), 0.0);
}

}  // namespace
