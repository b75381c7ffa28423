// Roads of checks and card charges through the server: refused, opened
// again from their list, changed and sent; what the list, the register and
// the chart of accounts show is what the server holds, to the cent.
#include "app/server_commands.h"
#include "balances_fixture.h"
#include "banking/banking_list_dlg.h"
#include "banking/banking_header_dlg.h"
#include "banking/check_register_dlg.h"
#include "purchasing/transaction_items_dlg.h"
#include "../support/server_sql.h"
#include "../support/request_lines.h"

#include <vector>

using namespace banking_test;

namespace {

using Lines = CTransactionItemsDlg;

class RoadsBanking9ServerTest : public BalancesWithServerTest {
 protected:
  // Upload on a list screen, then what the list shows of its last document.
  template <class TList>
  static std::pair<std::u16string, std::u16string> UploadOnList(int runs) {
    std::pair<std::u16string, std::u16string> shown;
    gwes::test::OnModal(TList::kPortraitTemplate, [&](HWND list) {
      LetProgressRun(runs);
      gwes::test::Command(list, TList::kCmdUpload);
      gwes::test::ClearScripts();
      shown = {ItemText(list, CBankingListDlg::kState), ItemText(list, CBankingListDlg::kTotal)};
      gwes::test::Command(list, TList::kCmdExit);
    });
    TList list(nullptr);
    list.DoModal();
    return shown;
  }
  // Edit on the list, the first line changed to one of the price, saved.
  template <class TList>
  static void EditFirstLine(double price) {
    gwes::test::OnModal(TList::kPortraitTemplate, [](HWND list) { gwes::test::Command(list, TList::kCmdEdit); });
    gwes::test::OnModal(Lines::kPortraitTemplate, [&](HWND dialog) {
      Lines& screen = *static_cast<Lines*>(CWnd::FromHandle(dialog));
      ShowLines(dialog, Lines::kItemLines);
      screen.StoreLine(1, Line(u"PAPER", 1, price));
      gwes::test::Command(dialog, Lines::kCmdSave);
      screen.EndDialog(IDOK);
    });
    TList list(nullptr);
    list.DoModal();
  }
};

// A waiting check opened again and moved to another bank account and to a
// year's last day: the account it was on stays as it was, the other moves
// by the check once, and the check is stored and sent as it now shows.
TEST_F(RoadsBanking9ServerTest, ACheckMovedToAnotherAccountMovesThatOneOnly) {
  const char16_t* reserve = u"Harbour Savings Reserve";
  AddAccountOnServer("Harbour Savings Reserve", "A-890", "Bank", "500.00");
  ChartBalances(true);
  PutBankingDocument<CCheckRecord>(app_->m_checkTable, kBank, 120.35);

  gwes::test::OnModal(CCheckListDlg::kPortraitTemplate, [](HWND list) { gwes::test::Command(list, CCheckListDlg::kCmdEdit); });
  gwes::test::OnModal(Lines::kPortraitTemplate, [&](HWND dialog) {
    gwes::test::OnModal(CCheckDlg::kPortraitTemplate, [&](HWND header) {
      EXPECT_EQ(ItemText(header, CBankingHeaderDlg::kAccountBox), kBank);
      Choose(header, CBankingHeaderDlg::kAccountBox, reserve);
      EXPECT_EQ(ItemText(header, CBankingHeaderDlg::kBalanceBox), u"500.00");
      SetDate(header, 2005, 12, 31);
      gwes::test::Command(header, CCheckDlg::kCmdSave);
    });
    gwes::test::Command(dialog, Lines::kHeaderButton);
    gwes::test::Command(dialog, Lines::kCmdSave);
    EndDialog(dialog, IDOK);
  });
  CCheckListDlg(nullptr).DoModal();
  ASSERT_EQ(app_->m_checkTable.HasRows(), 1);
  ForEachInKeyOrder(app_->m_checkTable, BANKING_PDAID, [&](const CRecord& check, DWORD) {
    EXPECT_EQ(Str(check.GetStringValue(BANKING_ACCOUNT)), reserve);
    EXPECT_EQ(Str(check.GetStringValue(BANKING_DATE)), u"2005-12-31");
    EXPECT_EQ(Str(check.FormatValue(BANKING_TOTAL, 2)), u"120.35");
  });

  const auto shown = UploadOnList<CCheckListDlg>(2);
  EXPECT_EQ(shown, std::make_pair(std::u16string(u"Sent"), std::u16string(u"120.35")));
  test_support::ExpectNoBoxes();
  ASSERT_EQ(server_.Requests(CMD_UPLOAD_CHECK).size(), 1u);
  EXPECT_EQ(RegisterBalance(kBank), u"4250.75");
  EXPECT_EQ(RegisterBalance(reserve), u"379.65");
  std::map<std::u16string, std::u16string> chart = ChartBalances(true);
  EXPECT_EQ(chart[kBank], u"4250.75");
  EXPECT_EQ(chart[reserve], u"379.65");
}

// The server refuses a check and a charge: the accounts stay as they were.
// Each is mended on its list and sent again; the server takes the mended
// one alone, and the accounts move once, by the new total.
TEST_F(RoadsBanking9ServerTest, ARefusedDocumentMendedAndSentMovesItsAccountOnceByItsNewTotal) {
  PutBankingDocument<CCheckRecord>(app_->m_checkTable, kBank, 120.35);
  PutBankingDocument<CCardChargeRecord>(app_->m_cardChargeTable, kCard, 45.10);
  server_.Script(R"({"178": [{"error1": true, "errorCode1": 10, "status1": "The account is closed"}],
                     "174": [{"error1": true, "errorCode1": 10, "status1": "The card is over its limit"}]})");
  auto shown = UploadOnList<CCheckListDlg>(2);
  EXPECT_EQ(shown, std::make_pair(std::u16string(u"Upload Fail"), std::u16string(u"120.35")));
  shown = UploadOnList<CCreditCardChargeListDlg>(2);
  EXPECT_EQ(shown, std::make_pair(std::u16string(u"Upload Fail"), std::u16string(u"45.10")));
  test_support::TakeBoxes();
  EXPECT_EQ(RegisterBalance(kBank), u"4250.75");
  EXPECT_EQ(RegisterBalance(kCard), u"-318.40");

  EditFirstLine<CCheckListDlg>(99.99);
  EditFirstLine<CCreditCardChargeListDlg>(0.01);
  shown = UploadOnList<CCheckListDlg>(2);
  EXPECT_EQ(shown, std::make_pair(std::u16string(u"Sent"), std::u16string(u"99.99")));
  shown = UploadOnList<CCreditCardChargeListDlg>(2);
  EXPECT_EQ(shown, std::make_pair(std::u16string(u"Sent"), std::u16string(u"0.01")));
  test_support::ExpectNoBoxes();
  EXPECT_EQ(app_->m_checkTable.HasRows(), 1);
  EXPECT_EQ(app_->m_cardChargeTable.HasRows(), 1);
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_CHECK).size(), 2u);
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_CARD_CHARGE).size(), 2u);

  EXPECT_EQ(RegisterBalance(kBank), u"4150.76");
  EXPECT_EQ(RegisterBalance(kCard), u"-318.41");
  std::map<std::u16string, std::u16string> chart = ChartBalances(true);
  EXPECT_EQ(chart[kBank], u"4150.76");
  EXPECT_EQ(chart[kCard], u"-318.41");
}

// A new charge starts on the card of the last one saved, while the
// handheld holds that card: once a download has brought it renamed, or
// has taken it away, the card box opens empty and offers the cards there
// are, so that no charge goes up on a card the server no longer knows.
TEST_F(RoadsBanking9ServerTest, ANewChargeStartsOnTheLastCardOnlyWhileTheHandheldHoldsIt) {
  const struct {
    const char* name;
    std::string change;  // on the server, before the chart's Download
    const char16_t* opens;
    const char16_t* chosen;  // and saved with
  } cases[] = {
      {"the first charge", "", u"", kCard},
      {"the card as it was", "", kCard, kCard},
      {"the card renamed",
       "UPDATE list_records SET fields = replace(fields, 'Business Card', 'Business Visa'), "
       "full_name = 'Business Visa' WHERE kind = 'account' AND full_name = 'Business Card'",
       u"", u"Business Visa"},
      {"the card removed", "DELETE FROM list_records WHERE kind = 'account' AND full_name = 'Business Visa'", u"",
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.change.empty()) test_support::ExecCompanySql(server_.dataDir(), c.change);
    ChartBalances(true);
    CCreditCardChargeDlg header(nullptr);
    gwes::test::OnModal(CCreditCardChargeDlg::kPortraitTemplate, [&](HWND dialog) {
      EXPECT_EQ(ItemText(dialog, CBankingHeaderDlg::kAccountBox), c.opens);
      if (c.chosen != nullptr) Choose(dialog, CBankingHeaderDlg::kAccountBox, c.chosen);
      Choose(dialog, CBankingHeaderDlg::kPayeeBox, u"Bolt Hardware");
      gwes::test::Command(dialog, CCreditCardChargeDlg::kCmdSave);
    });
    header.DoModal();
    test_support::ExpectNoBoxes();
  }
}

// The server renames a sub-account, removes an account and changes a
// balance; the chart's Download shows the accounts as the server now holds
// them, and the boxes of the register and the check offer them so.
TEST_F(RoadsBanking9ServerTest, AccountsTheServerChangedShowAsItHoldsThemOnTheChartAndInTheBoxes) {
  test_support::ExecCompanySql(
      server_.dataDir(),
      "UPDATE list_records SET fields = replace(fields, 'Rent:Shop Rent', 'Rent:Store Rent'), "
      "full_name = 'Rent:Store Rent' WHERE kind = 'account' AND full_name = 'Rent:Shop Rent';"
      "UPDATE list_records SET fields = replace(fields, '[\"Balance\",\"86.00\"]', '[\"Balance\",\"-90.10\"]') "
      "WHERE kind = 'account' AND full_name = 'Bank Charges';"
      "DELETE FROM list_records WHERE kind = 'account' AND full_name = 'Undeposited Funds'");
  const std::map<std::u16string, std::u16string> before = ChartBalances(false);
  EXPECT_EQ(before.count(u"   Shop Rent"), 1u);
  std::map<std::u16string, std::u16string> chart = ChartBalances(true);
  EXPECT_EQ(chart.size(), before.size() - 1);
  EXPECT_EQ(chart.count(u"   Shop Rent"), 0u);
  EXPECT_EQ(chart[u"   Store Rent"], u"6000.00");
  EXPECT_EQ(chart.count(u"Undeposited Funds"), 0u);
  EXPECT_EQ(chart[u"Bank Charges"], u"-90.10");
  CAccountRecord account;
  EXPECT_FALSE(app_->m_accountTable.FindByString(&account, LIST_FULLNAME, u"Rent:Shop Rent", TRUE));

  gwes::test::OnModal(CCheckRegisterDlg::kPortraitTemplate, [](HWND dialog) {
    HWND box = GetDlgItem(dialog, CCheckRegisterDlg::kAccountBox);
    for (const char16_t* gone : {u"   Shop Rent", u"Undeposited Funds"})
      EXPECT_LT(SendMessageW(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(gone)), 0);
    Choose(dialog, CCheckRegisterDlg::kAccountBox, u"Bank Charges");
    EXPECT_EQ(ItemText(dialog, CCheckRegisterDlg::kBalanceBox), u"-90.10");
    Choose(dialog, CCheckRegisterDlg::kCheckAccountBox, kBank);
    gwes::test::Command(dialog, CCheckRegisterDlg::kCmdExit);
  });
  ChooseCompanyZone(CenterZone::CompanyCheckRegister);
  test_support::ExpectNoBoxes();
}

// A check split over two item lines and two expense lines, one of them
// for a customer: each line goes up as the screen showed it, the expense
// lines behind their marker, with one total that the bank account moves by.
TEST_F(RoadsBanking9ServerTest, ACheckSplitOverItemAndExpenseLinesGoesUpLineByLine) {
  gwes::test::OnModal(CCheckDlg::kPortraitTemplate, [](HWND dialog) {
    Choose(dialog, CBankingHeaderDlg::kAccountBox, kBank);
    Choose(dialog, CBankingHeaderDlg::kPayeeBox, u"Bolt Hardware");
    gwes::test::Command(dialog, CCheckDlg::kCmdSave);
  });
  gwes::test::OnModal(Lines::kPortraitTemplate, [](HWND dialog) {
    Lines& screen = *static_cast<Lines*>(CWnd::FromHandle(dialog));
    ShowLines(dialog, Lines::kItemLines);
    screen.StoreLine(1, Line(u"PAPER", 3, 4.5, u"Copy paper"));
    screen.StoreLine(2, Line(u"PAPER", 1, 0.125, u"One ream"));
    ShowLines(dialog, Lines::kExpenseLines);
    CLineItemRecord rent = Line(u"Rent:Shop Rent", 0, 600, u"May");
    rent.SetStringById(LINE_CUSTOMER, u"Acme");
    screen.StoreLine(1, rent);
    screen.StoreLine(2, Line(u"Bank Charges:Card Fees", 0, 2.5, u"Fees"));
    EXPECT_EQ(ItemText(dialog, Lines::kTotal), u"602.50");
    gwes::test::Command(dialog, Lines::kCmdSave);
    EXPECT_EQ(ItemText(dialog, Lines::kStatus), u"Total: 616.13");
    screen.EndDialog(IDOK);
  });
  ChooseCompanyZone(CenterZone::CompanyChecks);
  const auto shown = UploadOnList<CCheckListDlg>(2);
  EXPECT_EQ(shown, std::make_pair(std::u16string(u"Sent"), std::u16string(u"616.13")));
  test_support::ExpectNoBoxes();

  const std::vector<std::string> sent = server_.Requests(CMD_UPLOAD_CHECK);
  ASSERT_EQ(sent.size(), 1u);
  std::vector<std::map<std::string, std::string>> lines = test_support::RequestLines(sent[0]);
  ASSERT_EQ(lines.size(), 5u);
  const struct {
    const char* code;
    const char* quantity;
    double price;
    const char* customer;
  } expected[] = {{"PAPER", "3", 4.5, ""}, {"PAPER", "1", 0.125, ""}, {"-8", nullptr, 0, nullptr},
                  {"Rent:Shop Rent", nullptr, 600, "Acme"}, {"Bank Charges:Card Fees", nullptr, 2.5, ""}};
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i]["ProductID"], expected[i].code);
    if (expected[i].quantity != nullptr) {
      EXPECT_EQ(lines[i]["Quantity"], expected[i].quantity);
    }
    if (expected[i].customer == nullptr) continue;
    EXPECT_NEAR(std::atof(lines[i]["UnitPrice"].c_str()), expected[i].price, 1e-9);
    EXPECT_EQ(lines[i]["Customer"], expected[i].customer);
  }
  EXPECT_EQ(RegisterBalance(kBank), u"3634.62");  // 4250.75 - 616.13
}

}  // namespace
