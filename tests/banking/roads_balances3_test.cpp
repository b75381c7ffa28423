// Roads of an account's balance through the list screens' Upload: what the
// register and the chart of accounts show right after it is the balance the
// server holds, without a run or a Download of the chart.
#include "balances_fixture.h"
#include "banking/banking_list_dlg.h"
#include "banking/check_register_list_dlg.h"
#include "server/upload_chains.h"

#include <functional>

using namespace banking_test;

namespace {

class RoadsBalances3Test : public BalancesWithServerTest {
 protected:
  // Upload on a list screen, then Exit; `runs` progress dialogs follow.
  template <class TList>
  static void UploadOnList(int runs) {
    gwes::test::OnModal(TList::kPortraitTemplate, [runs](HWND list) {
      LetProgressRun(runs);
      gwes::test::Command(list, TList::kCmdUpload);
      gwes::test::ClearScripts();
      gwes::test::Command(list, TList::kCmdExit);
    });
    TList list(nullptr);
    list.DoModal();
  }
};

// Each list's Upload moves the account its documents name and brings the
// accounts down after it, as the full run does.
TEST_F(RoadsBalances3Test, AListsUploadShowsTheNewBalanceInTheRegisterAndTheChart) {
  struct Case {
    const char* name;
    std::function<void()> put;
    std::function<void()> upload;  // as the list's Upload runs it
    const char16_t* account;
    const char16_t* balance;
  };
  const Case cases[] = {
      {"check list",
       [&] { PutBankingDocument<CCheckRecord>(app_->m_checkTable, kBank, 120.35); },
       [] { UploadOnList<CCheckListDlg>(2); }, kBank, u"4130.40"},
      {"card charge list",
       [&] { PutBankingDocument<CCardChargeRecord>(app_->m_cardChargeTable, kCard, 45.10); },
       [] { UploadOnList<CCreditCardChargeListDlg>(2); }, kCard, u"-363.50"},
      {"register list", [] { EnterInRegister(CCheckRegisterDlg::kPaymentBox, u"30.40"); },
       [] { UploadOnList<CCheckRegisterListDlg>(2); }, kBank, u"4100.00"},
      // The deposit list's Upload; its screen belongs to the sales screens.
      {"deposit list", [&] { PutDeposit(kBank, 60.20); },
       [&] {
         LetProgressRun(3);
         UploadPendingPaymentsToDeposit(*app_, nullptr);
         gwes::test::ClearScripts();
       },
       kBank, u"4160.20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.put();
    c.upload();
    test_support::ExpectNoBoxes();
    EXPECT_EQ(RegisterBalance(c.account), c.balance);
    if (c.account == kBank) {
      EXPECT_EQ(ChartBalances(false)[kBank], c.balance);
    }
  }
}

}  // namespace
