// The check and credit card charge lists: documents by payee with the last
// one shown, the lines shown by what a document has, editing that leaves
// the stored row alone until the line-item screen saves, deleting, and the
// upload with the expense lines behind their marker.
#include "banking/banking_list_dlg.h"
#include "company_fixture.h"
#include "purchasing/transaction_items_dlg.h"
#include "server/upload_documents.h"
#include "store/document_status.h"
#include "../support/message_boxes.h"

using namespace banking_test;

namespace {

// Puts checks and card charges straight into their tables, opens the list over them and checks
// what it shows, edits, deletes and uploads. The dialog object belongs to the test, so scripts
// read its controls directly while it is open and the tables are checked after it has closed. The
// upload tests also start a server of their own, point the application at it before the list
// opens, and compare the requests it received with the states left on the handheld.
class BankingListTest : public CompanyTest {
 protected:
  void SetUp() override {
    CompanyTest::SetUp();
    AddCompanyLists();
  }
  // The total is made to agree with the lines: 9 for each item line (2 at 4.50) and 30 for each
  // expense, so one of each gives 39. The server refuses a document whose lines do not add up, so
  // a test wanting that must change the total afterwards.
  template <class TRecord>
  void AddDocument(CTable& table, short id, const char16_t* payee, short status, int items, int expenses) {
    TRecord document;
    document.SetShortById(BANKING_PDAID, id);
    document.SetShortById(BANKING_STATUS, status);
    document.SetStringById(BANKING_FROM, payee);
    document.SetStringById(BANKING_ACCOUNT, u"Checking");
    document.SetStringById(BANKING_REF_NO, u"R1");
    document.SetStringById(BANKING_DATE, u"2005-03-07");
    document.SetDoubleById(BANKING_TOTAL, 9 * items + 30 * expenses);
    for (int i = 0; i < items; ++i) document.m_items.Add(Line(u"PAPER", 2, 4.5, u"Copy paper"));
    for (int i = 0; i < expenses; ++i) document.m_expenses.Add(Line(u"Utilities", 0, 30, u"Power"));
    document.m_bValid = TRUE;
    ASSERT_TRUE(table.AddRecord(&document));
  }
  void AddCheck(short id, const char16_t* payee, short status, int items, int expenses) {
    AddDocument<CCheckRecord>(app_->m_checkTable, id, payee, status, items, expenses);
  }
  // Row 0 of the grid holds the titles, so a grid without lines still counts one row.
  static std::u16string Title(CBankingListDlg& list, int col) { return Str(list.m_grid.GetItemText(0, col)); }
  // Selecting from code sends no change notice, so the list's own handler is called to refresh the
  // fields and lines. ChooseContent does the same for the kind of line.
  static void ChooseDocument(CBankingListDlg& list, int entry) {
    list.m_documentBox.SetCurSel(entry);
    list.ShowSelected();
  }
  static void ChooseContent(CBankingListDlg& list, int type) {
    list.m_contentBox.SetCurSel(type);
    list.OnContentType();
  }
};

TEST_F(BankingListTest, TheLastDocumentShowsFirstAndEachShowsTheLinesItHas) {
  // Between them the three checks cover the states Local, Sent and Upload Fail, and the cases of
  // item lines, no lines and expense lines.
  AddCheck(40, u"Acme", 1, 1, 0);
  AddCheck(41, u"Bolt Hardware", 2, 0, 0);
  AddCheck(42, u"", 3, 0, 1);
  CCheckListDlg list(nullptr);
  gwes::test::OnModal(CCheckListDlg::kPortraitTemplate, [&](HWND dialog) {
    ASSERT_EQ(list.m_documentBox.GetCount(), 3);
    CString entry;
    list.m_documentBox.GetLBText(2, entry);
    // The third check has no payee, so the box needs a made-up name for it.
    EXPECT_EQ(Str(entry), u"from 2");
    EXPECT_EQ(list.m_documentBox.GetCurSel(), 2);
    EXPECT_EQ(ItemText(dialog, CBankingListDlg::kState), u"Upload Fail");
    EXPECT_EQ(ItemText(dialog, CBankingListDlg::kTotal), u"30.00");
    EXPECT_EQ(ItemText(dialog, CBankingListDlg::kContentBox), u"Expenses");
    EXPECT_EQ(Title(list, 0), u"Account");
    EXPECT_EQ(Title(list, 3), u"Cust");
    EXPECT_EQ(list.m_grid.GetColumnWidth(1), 50);
    // The title row and the one expense line.
    ASSERT_EQ(list.m_grid.GetRowCount(), 2);
    EXPECT_EQ(Str(list.m_grid.GetItemText(1, 1)), u"30.00");
    gwes::test::ScreenshotsInBothOrientations("check_list");

    ChooseContent(list, CBankingListDlg::kItemLines);  // its (empty) item lines
    EXPECT_EQ(Title(list, 0), u"Code");
    EXPECT_EQ(list.m_grid.GetRowCount(), 1);
    ChooseDocument(list, 0);  // item lines only: items
    EXPECT_EQ(ItemText(dialog, CBankingListDlg::kContentBox), u"Items");
    ASSERT_EQ(list.m_grid.GetRowCount(), 2);
    EXPECT_EQ(Str(list.m_grid.GetItemText(1, 1)), u"2");
    EXPECT_EQ(ItemText(dialog, CBankingListDlg::kState), u"Local");
    // Expenses are chosen first so that the check without lines has to switch the box back;
    // otherwise it would stand on Items already and prove nothing.
    ChooseContent(list, CBankingListDlg::kExpenseLines);
    ChooseDocument(list, 1);  // neither kind of line: items
    EXPECT_EQ(ItemText(dialog, CBankingListDlg::kContentBox), u"Items");
    EXPECT_EQ(list.m_grid.GetRowCount(), 1);
    EXPECT_EQ(ItemText(dialog, CBankingListDlg::kState), u"Sent");

    gwes::test::Command(dialog, CCheckListDlg::kCmdEdit);  // a sent check stays as it is
    EXPECT_TRUE(IsWindowVisible(dialog));
    gwes::test::Command(dialog, CCheckListDlg::kCmdDelete);  // deleted all the same
    EXPECT_EQ(list.m_documentBox.GetCount(), 2);
    gwes::test::Command(dialog, CCheckListDlg::kCmdExit);
  });
  EXPECT_EQ(list.DoModal(), IDCANCEL);
  EXPECT_TRUE(wince::MessageBoxTranscript().empty());
  // HasRows gives the number of rows, not just whether there are some.
  EXPECT_EQ(app_->m_checkTable.HasRows(), 2);
}

// The line-item screen saves an edited check again under its own local id:
// left without saving, the stored check is as it was.
TEST_F(BankingListTest, AnEditedChargeStaysAsStoredUntilTheLineItemScreenSaves) {
  AddDocument<CCardChargeRecord>(app_->m_cardChargeTable, 40, u"Acme", 3, 1, 1);
  // The charge is stored once, before the loop, so the pass without saving has to come first: the
  // second pass starts from the row it left untouched.
  for (const bool save : {false, true}) {
    SCOPED_TRACE(save);
    gwes::test::OnModal(CCreditCardChargeListDlg::kPortraitTemplate, [](HWND dialog) {
      gwes::test::ScreenshotsInBothOrientations("credit_card_charge_list");
      gwes::test::Command(dialog, CCreditCardChargeListDlg::kCmdEdit);
    });
    // Edit opens this screen before the list's DoModal returns, so both scripts are registered
    // before the list is opened.
    gwes::test::OnModal(CTransactionItemsDlg::kPortraitTemplate, [&](HWND dialog) {
      auto& screen = *static_cast<CTransactionItemsDlg*>(CWnd::FromHandle(dialog));
      EXPECT_EQ(screen.m_nKind, TXN_CARD_CHARGE);
      EXPECT_EQ(screen.m_items.GetSize(), 1);
      EXPECT_EQ(screen.m_expenses.GetSize(), 1);
      screen.m_contentCombo.SetCurSel(CTransactionItemsDlg::kItemLines);
      screen.OnContentType();
      screen.StoreLine(2, Line(u"PAPER", 1, 4.5));
      if (save) gwes::test::Command(dialog, CTransactionItemsDlg::kCmdSave);
      // Closes the screen in both passes; after a Save the stored charge keeps its new line in
      // spite of IDCANCEL.
      screen.EndDialog(IDCANCEL);
    });
    CCreditCardChargeListDlg list(nullptr);
    EXPECT_EQ(list.DoModal(), IDOK);
    EXPECT_EQ(list.m_nChosenId, 40);
    CCardChargeRecord stored;
    ASSERT_TRUE(app_->m_cardChargeTable.FindByShort(&stored, BANKING_PDAID, 40, TRUE));
    EXPECT_EQ(stored.m_items.GetSize(), save ? 2 : 1);
    // Saving turns a failed upload (3) back into a waiting document (1), so the next upload takes
    // it along.
    EXPECT_EQ(stored.GetShortValue(BANKING_STATUS), save ? 1 : 3);
    EXPECT_EQ(app_->m_cardChargeTable.HasRows(), 1);
  }
}

TEST_F(BankingListTest, DeletingTheOnlyCheckLeavesAnEmptyList) {
  AddCheck(40, u"Acme", 1, 1, 0);
  CCheckListDlg list(nullptr);
  gwes::test::OnModal(CCheckListDlg::kPortraitTemplate, [&](HWND dialog) {
    gwes::test::Command(dialog, CCheckListDlg::kCmdDelete);
    EXPECT_EQ(list.m_documentBox.GetCount(), 0);
    // With no check left to show, the total and state must be cleared and not keep the deleted
    // check's values.
    EXPECT_EQ(ItemText(dialog, CBankingListDlg::kTotal), u"");
    EXPECT_EQ(ItemText(dialog, CBankingListDlg::kState), u"");
    EXPECT_EQ(list.m_grid.GetRowCount(), 1);
    gwes::test::Command(dialog, CCheckListDlg::kCmdEdit);  // nothing to edit
    gwes::test::Command(dialog, CCheckListDlg::kCmdUpload);  // nothing waits: no progress, no server
    gwes::test::Command(dialog, CCheckListDlg::kCmdExit);
  });
  EXPECT_EQ(list.DoModal(), IDCANCEL);
  EXPECT_EQ(app_->m_checkTable.HasRows(), 0);
}

TEST_F(BankingListTest, TheWaitingChecksGoUpWithTheirExpenseLinesBehindTheMarker) {
  TestServer server;
  server.Start(*app_);
  // Checks 40 and 42 wait with status 1; 41 is already sent and must not go again.
  AddCheck(40, u"Acme", 1, 1, 1);
  AddCheck(41, u"Bolt Hardware", 2, 1, 0);
  AddCheck(42, u"Parish Hall", 1, 1, 0);
  {
    // Its lines no longer come to its total: the back end refuses it.
    CCheckRecord changed;
    ASSERT_TRUE(app_->m_checkTable.FindByShort(&changed, BANKING_PDAID, 42, TRUE));
    // The one item line comes to 2 times 4.50, which is 9, so a total of 10 cannot match it.
    changed.SetDoubleById(BANKING_TOTAL, 10);
    ASSERT_TRUE(app_->m_checkTable.SaveRecord(&changed));
  }
  LetProgressRun(1);
  CCheckListDlg list(nullptr);
  gwes::test::OnModal(CCheckListDlg::kPortraitTemplate, [&](HWND dialog) {
    gwes::test::Command(dialog, CCheckListDlg::kCmdUpload);
    // Selects check 40 again after the upload, to read the state it has been given.
    ChooseDocument(list, 0);
    EXPECT_EQ(ItemText(dialog, CBankingListDlg::kState), u"Sent");
    gwes::test::Command(dialog, CCheckListDlg::kCmdExit);
  });
  list.DoModal();
  const std::vector<std::string> sent = server.Requests(178);
  // One request for each waiting check, the refused one included, as the refusal comes from the
  // server.
  ASSERT_EQ(sent.size(), 2u);
  // Offsets in the request text stand for the order of the lines: items, then the line coded -8,
  // then expenses.
  const size_t item = sent[0].find("\"PAPER\"");
  const size_t marker = sent[0].find("\"-8\"");
  const size_t expense = sent[0].find("\"Utilities\"");
  ASSERT_NE(marker, std::string::npos) << sent[0];
  EXPECT_LT(item, marker);
  EXPECT_LT(marker, expense);
  CCheckRecord check;
  ASSERT_TRUE(app_->m_checkTable.FindByShort(&check, BANKING_PDAID, 40, TRUE));
  // Searching backwards from position 0 can match only at the start, so this asks whether the id
  // begins with TX-.
  EXPECT_EQ(Str(check.GetStringValue(BANKING_TXN_ID)).rfind(u"TX-", 0), 0u);
  CCheckRecord refused;
  ASSERT_TRUE(app_->m_checkTable.FindByShort(&refused, BANKING_PDAID, 42, TRUE));
  // A refused check is kept with status 3 and the server's reason, so the user can correct it and
  // send it again.
  EXPECT_EQ(refused.GetShortValue(BANKING_STATUS), 3);
  EXPECT_NE(Str(refused.GetStringValue(BANKING_ERROR)).find(u"The lines come to 9.00, not to the total 10.00"),
            std::u16string::npos)
      << Utf8(Str(refused.GetStringValue(BANKING_ERROR)));
}

}  // namespace

namespace {

// The server took the check and its reply was cut on the way: the check
// waits for that answer, unchanged, and goes again as it was sent.
TEST_F(BankingListTest, ACheckWhoseAnswerWasLostIsSentAgainAndNotChangedMeanwhile) {
  TestServer server;
  server.Start(*app_);
  AddCheck(40, u"Acme", 1, 1, 1);
  // Only the first reply to request 178 is cut, after 150 bytes; the second upload gets its answer
  // whole.
  server.Script(R"({"178": [{"cutAfterBytes": 150}]})");
  // Uploads from a newly opened list and expects the given state on the check. With tryChanges it
  // also attempts an edit and a delete, both of which must leave the check in the list.
  const auto uploadAndExpect = [&](const char16_t* state, bool tryChanges) {
    LetProgressRun(1);
    CCheckListDlg list(nullptr);
    gwes::test::OnModal(CCheckListDlg::kPortraitTemplate, [&](HWND dialog) {
      gwes::test::Command(dialog, CCheckListDlg::kCmdUpload);
      ChooseDocument(list, 0);
      EXPECT_EQ(ItemText(dialog, CBankingListDlg::kState), state);
      if (tryChanges) {
        gwes::test::Command(dialog, CCheckListDlg::kCmdEdit);  // no line-item screen opens
        gwes::test::Command(dialog, CCheckListDlg::kCmdDelete);
        EXPECT_EQ(list.m_documentBox.GetCount(), 1);
      }
      gwes::test::Command(dialog, CCheckListDlg::kCmdExit);
    });
    list.DoModal();
  };

  uploadAndExpect(u"No answer yet", true);
  const std::u16string why = u"The server's answer to this document was lost; synchronise first.";
  // Taking the boxes also empties the record, so the check at the end of the test sees the second
  // upload's boxes alone.
  std::vector<std::u16string> boxes = test_support::TakeBoxes();
  ASSERT_EQ(boxes.size(), 3u);  // the cut reply's own, then the refused edit and delete
  EXPECT_EQ(boxes[0].rfind(u"Connecting to server failed", 0), 0u);
  EXPECT_EQ(boxes[1], why);
  EXPECT_EQ(boxes[2], why);
  CCheckRecord waiting;
  ASSERT_TRUE(app_->m_checkTable.FindByShort(&waiting, BANKING_PDAID, 40, TRUE));
  // The stored status is still DOC_LOCAL while the list says "No answer yet", so the wait for an
  // answer is not held in the status. That leaves the check among those to be uploaded.
  EXPECT_EQ(waiting.GetShortValue(BANKING_STATUS), DOC_LOCAL);
  EXPECT_EQ(Str(waiting.GetStringValue(BANKING_TXN_ID)), u"");

  uploadAndExpect(u"Sent", false);
  // The first sending and its repeat. The server saw the check twice but must have stored it once.
  EXPECT_EQ(server.Requests(178).size(), 2u);
  CCheckRecord sent;
  ASSERT_TRUE(app_->m_checkTable.FindByShort(&sent, BANKING_PDAID, 40, TRUE));
  EXPECT_EQ(Str(sent.GetStringValue(BANKING_TXN_ID)), u"TX-1");  // the one the server stored first
  EXPECT_EQ(app_->m_checkTable.HasRows(), 1);
  EXPECT_TRUE(test_support::TakeBoxes().empty());
}

}  // namespace
