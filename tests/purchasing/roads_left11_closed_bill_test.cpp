// An unpaid bill paid in full on the desktop while this handheld, still
// holding its old amount, proposes it on Pay Bill; the Tool menu's
// synchronisation then finds it paid. What the screen proposes after the
// run and what Save stores.
#include "app/server_commands.h"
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
// bill, through a turn; one typed over it stays. Either way Save says the
// bill is no longer open and stores nothing, since the server refuses any
// payment of it: nothing goes up to sit there as failed. A cut list reply
// closes nothing: the payment is stored as proposed and goes up.
TEST_F(RoadsLeft11ClosedBillTest, ABillTheRunFoundPaidIsNotPaidAgain) {
  struct Case {
    const char* name;
    bool cutList;
    std::u16string typed;
    std::u16string after;
    bool refused;
  } const cases[] = {
      {"proposed", false, u"", u"0.00", true},
      {"typed over", false, u"20.00", u"20.00", true},
      {"the list's reply cut", true, u"", u"45.60", false},
  };
  const CBillRecord asBroughtFirst = HeldBillLeftOnServerWith("0.00");
  ASSERT_TRUE(asBroughtFirst.m_bValid);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PayBillRun run;
    ASSERT_NO_FATAL_FAILURE(SaveOverARun(asBroughtFirst, c.typed, c.cutList, run));
    EXPECT_EQ(run.before, u"45.60");
    EXPECT_EQ(HeldBill().m_bValid, c.cutList);
    EXPECT_EQ(run.after, c.after);
    EXPECT_EQ(run.afterTurn, c.after);
    const size_t sentBefore = server_.Requests(CMD_UPLOAD_BILL_PAYMENT).size();
    const CBillPaymentRecord payment = HeldPayment();
    if (c.refused) {
      EXPECT_EQ(run.onSave, std::vector<std::u16string>{u"Bill CF-889 is no longer open on the server, which would "
                                                        u"refuse a payment of it. Choose another bill, or leave "
                                                        u"with Exit."});
      EXPECT_FALSE(payment.m_bValid);
      UploadPayments();
      EXPECT_EQ(server_.Requests(CMD_UPLOAD_BILL_PAYMENT).size(), sentBefore);
      continue;
    }
    EXPECT_EQ(run.onSave, std::vector<std::u16string>{});
    ASSERT_TRUE(payment.m_bValid);
    EXPECT_EQ(std::lround(payment.GetDoubleValue(BILLPAY_AMOUNT) * 100), 4560);
    EXPECT_EQ(Str(payment.GetStringValue(BILLPAY_BILL_TXN_ID)), u"BL-T1");
  }
}

}  // namespace
