// Roads of a banking document opened from its list and stored again after
// it went to the server while it was on the screen: the server keeps one,
// and the handheld keeps it as the server's.
#include "app/server_commands.h"
#include "app/table_walk.h"
#include "banking/banking_list_dlg.h"
#include "banking/check_register_dlg.h"
#include "banking/check_register_list_dlg.h"
#include "company_fixture.h"
#include "purchasing/transaction_items_dlg.h"
#include "server/sync_jobs.h"
#include "server/sync_kind.h"
#include "store/document_status.h"
#include "../support/handheld_server.h"
#include "../support/message_boxes.h"

#include <string>
#include <vector>

using namespace banking_test;

namespace {

// Each test scripts a list and the screen its Edit opens, sends the document from inside that
// screen's script and only then saves. The upload therefore falls between the screen's opening and
// its save, which is the order under test.
class RoadsStoredAgainTest : public test_support::WithServer<CompanyTest> {
 protected:
  void SetUp() override {
    WithServer::SetUp();
    AddCompanyLists();
  }
  // The statuses of a table's rows, in local id order.
  static std::vector<short> Statuses(CTable& table, WORD wIdProp, WORD wStatusProp) {
    // The whole column is returned rather than one status, so comparing it with a one-element
    // vector checks the number of rows too: a save that added a second row would give two statuses
    // and fail.
    std::vector<short> statuses;
    ForEachInKeyOrder(table, wIdProp, [&](const CRecord& row, DWORD) { statuses.push_back(row.GetShortValue(wStatusProp)); });
    return statuses;
  }
  void Send(int nUploadKind) {
    // The job has to return 1, also when nothing is left to send. Its message boxes are taken
    // here, so that a later TakeBoxes holds just what the save said.
    EXPECT_EQ(RunSyncJob(*app_, nUploadKind, nullptr, 0, 0, nullptr), 1);
    test_support::TakeBoxes();
  }
};

TEST_F(RoadsStoredAgainTest, ARegisterEntrySentWhileOnItsScreenIsNotStoredAgain) {
  CCheckRegisterRecord entry;
  entry.SetShortById(REGISTER_PDAID, 51);
  entry.SetShortById(REGISTER_STATUS, DOC_LOCAL);
  entry.SetStringById(REGISTER_FROM, u"Bolt Hardware");
  entry.SetStringById(REGISTER_ACCOUNT, u"Utilities");
  entry.SetStringById(REGISTER_CHECK_ACCOUNT, u"Checking");
  entry.SetDoubleById(REGISTER_PAYMENT, 40);
  entry.SetStringById(REGISTER_DATE, u"2026-12-18");
  entry.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_checkRegisterTable.AddRecord(&entry));

  std::vector<std::u16string> said;
  // Both scripts are set before DoModal, since that call blocks until the list closes. Edit opens
  // the entry screen from within the list's script, and the second script then runs there.
  gwes::test::OnModal(CCheckRegisterListDlg::kPortraitTemplate, [](HWND list) {
    TapCell(list, CCheckRegisterListDlg::kGrid, 1, 0);
    gwes::test::Command(list, CCheckRegisterListDlg::kCmdEdit);
  });
  gwes::test::OnModal(CCheckRegisterDlg::kPortraitTemplate, [&](HWND screen) {
    // The stored row becomes DOC_SENT while the screen, opened before this, is still up, so the
    // save has to notice a change made behind it.
    Send(SYNC_UPLOAD_CHECK_REGISTER);
    gwes::test::Command(screen, CCheckRegisterDlg::kCmdSave);
    said = test_support::TakeBoxes();
    // Ends the screen directly, so the list's modal call can return although the save was refused.
    EndDialog(screen, IDCANCEL);
  });
  CCheckRegisterListDlg(nullptr).DoModal();
  gwes::test::ClearScripts();
  EXPECT_EQ(said,
            std::vector<std::u16string>{u"This check register entry is on the server already; it cannot be stored again."});
  EXPECT_EQ(Statuses(app_->m_checkRegisterTable, REGISTER_PDAID, REGISTER_STATUS), std::vector<short>{DOC_SENT});
  // A row put back to DOC_LOCAL would go up again here and make the request count 2.
  Send(SYNC_UPLOAD_CHECK_REGISTER);
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_CHECK_REGISTER).size(), 1u);
}

// The check list hands its check to the line-item screen, which keeps its
// local id: sent meanwhile, it is not saved over with status 1.
TEST_F(RoadsStoredAgainTest, ACheckSentWhileOnTheLineItemScreenIsNotSavedAgain) {
  CCheckRecord check;
  check.SetShortById(BANKING_PDAID, 52);
  check.SetShortById(BANKING_STATUS, DOC_LOCAL);
  check.SetStringById(BANKING_FROM, u"Bolt Hardware");
  check.SetStringById(BANKING_ACCOUNT, u"Checking");
  check.SetDoubleById(BANKING_TOTAL, 9);
  check.SetStringById(BANKING_DATE, u"2026-12-18");
  // Two at 4.50 make 9.00, the total set above.
  check.m_items.Add(Line(u"PAPER", 2, 4.5, u"Copy paper"));
  check.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_checkTable.AddRecord(&check));

  std::vector<std::u16string> said;
  gwes::test::OnModal(CCheckListDlg::kPortraitTemplate,
                      [](HWND list) { gwes::test::Command(list, CCheckListDlg::kCmdEdit); });
  gwes::test::OnModal(CTransactionItemsDlg::kPortraitTemplate, [&](HWND screen) {
    Send(SYNC_UPLOAD_CHECKS);
    gwes::test::Command(screen, CTransactionItemsDlg::kCmdSave);
    said = test_support::TakeBoxes();
    EndDialog(screen, IDCANCEL);
  });
  CCheckListDlg(nullptr).DoModal();
  gwes::test::ClearScripts();
  // Drops boxes raised after the screen's script took its own; the text compared below was
  // captured earlier.
  test_support::TakeBoxes();
  EXPECT_EQ(said, std::vector<std::u16string>{u"This check is on the server already; it cannot be stored again."});
  EXPECT_EQ(Statuses(app_->m_checkTable, BANKING_PDAID, BANKING_STATUS), std::vector<short>{DOC_SENT});
  Send(SYNC_UPLOAD_CHECKS);
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_CHECK).size(), 1u);
}

}  // namespace
