// Roads of banking documents through the screens and the real sync path:
// what the screen shows is what is stored and what the server takes.
#include "banking/banking_header_dlg.h"
#include "banking/banking_list_dlg.h"
#include "company_fixture.h"
#include "purchasing/transaction_items_dlg.h"
#include "../support/message_boxes.h"

#include <string>
#include <vector>

using namespace banking_test;

namespace {

class RoadsBankingTest : public test_support::WithServer<CompanyTest> {
 protected:
  void SetUp() override {
    WithServer::SetUp();
    AddCompanyLists();
  }
  static CTransactionItemsDlg& Screen(HWND dialog) {
    return *static_cast<CTransactionItemsDlg*>(CWnd::FromHandle(dialog));
  }
  static void ShowLines(HWND dialog, int type) {
    Screen(dialog).m_contentCombo.SetCurSel(type);
    Screen(dialog).OnContentType();
  }
  // A header value of a request, as its text: the request's "confPara1"
  // lists the names, then the values in the same order.
  static std::string HeaderValue(const std::string& request, const std::string& name) {
    const auto entries = [&](const char* list) {
      std::vector<std::string> found;
      size_t at = request.find(std::string("\"") + list + "\":[", request.find("\"confPara1\""));
      if (at == std::string::npos) return found;
      at = request.find('[', at) + 1;
      const size_t end = request.find(']', at);
      while (at < end) {
        const size_t open = request.find('"', at);
        if (open >= end) break;
        const size_t close = request.find('"', open + 1);
        found.push_back(request.substr(open + 1, close - open - 1));
        at = close + 1;
      }
      return found;
    };
    const std::vector<std::string> names = entries("keylist");
    const std::vector<std::string> values = entries("valuelist");
    for (size_t i = 0; i < names.size() && i < values.size(); ++i)
      if (names[i] == name) return values[i];
    return "none";
  }
};

// A check whose lines fall on fractions of a cent: each view's total, the
// saved total, the list's and the one the server takes agree to the cent.
TEST_F(RoadsBankingTest, ACheckOfFractionalLinesShowsStoresAndSendsOneTotal) {
  const int id = app_->m_nTransactionId;
  gwes::test::OnModal(CCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    Choose(dialog, CBankingHeaderDlg::kAccountBox, u"Checking");
    Choose(dialog, CBankingHeaderDlg::kPayeeBox, u"Bolt Hardware");
    gwes::test::Command(dialog, CCheckDlg::kCmdSave);
  });
  gwes::test::OnModal(CTransactionItemsDlg::kPortraitTemplate, [&](HWND dialog) {
    CTransactionItemsDlg& screen = Screen(dialog);
    ShowLines(dialog, CTransactionItemsDlg::kItemLines);
    screen.StoreLine(1, Line(u"PAPER", 3, 0.335f, u"Copy paper"));
    screen.StoreLine(2, Line(u"PAPER", 1, 0.125f, u"Copy paper"));
    EXPECT_EQ(ItemText(dialog, CTransactionItemsDlg::kTotal), u"1.13");
    ShowLines(dialog, CTransactionItemsDlg::kExpenseLines);
    screen.StoreLine(1, Line(u"Utilities", 0, 2.125f, u"Power"));
    screen.StoreLine(2, Line(u"Utilities", 0, 0.333f, u"Water"));
    EXPECT_EQ(ItemText(dialog, CTransactionItemsDlg::kTotal), u"2.46");
    gwes::test::Command(dialog, CTransactionItemsDlg::kCmdSave);
    EXPECT_EQ(ItemText(dialog, CTransactionItemsDlg::kStatus), u"Total: 3.59");
    screen.EndDialog(IDOK);
  });
  ChooseCompanyZone(CenterZone::CompanyChecks);
  CCheckRecord check;
  ASSERT_TRUE(app_->m_checkTable.FindByShort(&check, BANKING_PDAID, static_cast<short>(id), TRUE));
  EXPECT_EQ(Str(check.FormatValue(BANKING_TOTAL, 2)), u"3.59");

  LetProgressRun(1);
  CCheckListDlg list(nullptr);
  gwes::test::OnModal(CCheckListDlg::kPortraitTemplate, [&](HWND dialog) {
    gwes::test::Command(dialog, CCheckListDlg::kCmdUpload);
    list.m_documentBox.SetCurSel(0);
    list.ShowSelected();
    EXPECT_EQ(ItemText(dialog, CBankingListDlg::kState), u"Sent");
    EXPECT_EQ(ItemText(dialog, CBankingListDlg::kTotal), u"3.59");
    gwes::test::Command(dialog, CCheckListDlg::kCmdExit);
  });
  list.DoModal();
  const std::vector<std::string> sent = server_.Requests(178);
  ASSERT_EQ(sent.size(), 1u);
  // Sent as the lines come to, which the server checks it against.
  const std::string total = HeaderValue(sent[0], "Totaltopay");
  EXPECT_EQ(total.substr(0, 5), "3.588") << sent[0];
  EXPECT_TRUE(test_support::TakeBoxes().empty());
}

}  // namespace
