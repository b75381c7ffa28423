// An unpaid bill paid in full on the desktop while this handheld, still
// holding its old amount, proposes it on Pay Bill; the Tool menu's
// synchronisation then finds it paid. What the screen proposes after the
// run and what Save stores.
#include "bills_server_fixture.h"
#include "server/upload_full_sync.h"
#include "../support/message_boxes.h"
#include "../support/screen_rotation.h"
#include "../support/server_sql.h"
#include "../support/tool_menu_app.h"

#include <cmath>
#include <string>

using namespace purchasing_test;

namespace {

class RoadsLeft11ClosedBillTest : public PayBillToolMenuTest {};

// The amount the screen proposed goes to the 0.00 the run left open of the
// bill, through a turn, and is what Save stores: it pays nothing over. One
// typed over it stays; a cut list reply closes nothing.
TEST_F(RoadsLeft11ClosedBillTest, ABillTheRunFoundPaidIsProposedAtNothing) {
  struct Case {
    const char* name;
    bool cutList;
    std::u16string typed;
    std::u16string after;
    long stored;
  } const cases[] = {
      {"proposed", false, u"", u"0.00", 0},
      {"typed over", false, u"20.00", u"20.00", 2000},
      {"the list's reply cut", true, u"", u"45.60", 4560},
  };
  test_support::ExecCompanySql(server_.dataDir(), "UPDATE documents SET header = replace(header, "
                                                  "'[\"Amount\",\"45.60\"]', '[\"Amount\",\"0.00\"]') "
                                                  "WHERE txn_id = 'BL-T1'");
  CBillRecord asBroughtFirst = HeldBill();
  ASSERT_TRUE(asBroughtFirst.m_bValid);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app_->m_billPaymentTable.Delete();
    ASSERT_TRUE(app_->m_billTable.SaveRecord(&asBroughtFirst));
    if (c.cutList) server_.Script(R"({"162": [{"cutAfterBytes": 150}]})");
    std::u16string after, afterTurn;
    CPayBillDlg screen(nullptr);
    screen.m_bill = HeldBill();
    gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
      EXPECT_EQ(ItemText(dialog, CPayBillDlg::kAmountBox), u"45.60");
      if (!c.typed.empty()) SetDlgItemTextW(dialog, CPayBillDlg::kAmountBox, c.typed.c_str());
      LetProgressRun(1);
      gwes::test::Command(dialog, ID_SYNCHRONIZE);
      test_support::TakeBoxes();
      after = ItemText(dialog, CPayBillDlg::kAmountBox);
      test_support::Rotate(DMDO_90);
      afterTurn = ItemText(dialog, CPayBillDlg::kAmountBox);
      test_support::Rotate(DMDO_0);
      gwes::test::Command(dialog, CPayBillDlg::kCmdSave);
      test_support::ExpectNoBoxes();
    });
    EXPECT_EQ(screen.DoModal(), IDOK);
    gwes::test::ClearScripts();
    server_.Script("{}");
    EXPECT_EQ(HeldBill().m_bValid, c.cutList);
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(afterTurn, c.after);
    const CBillPaymentRecord payment = HeldPayment();
    ASSERT_TRUE(payment.m_bValid);
    EXPECT_EQ(std::lround(payment.GetDoubleValue(BILLPAY_AMOUNT) * 100), c.stored);
    EXPECT_EQ(Str(payment.GetStringValue(BILLPAY_BILL_TXN_ID)), u"BL-T1");
  }
}

}  // namespace
