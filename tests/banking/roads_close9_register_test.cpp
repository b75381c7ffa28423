// The shell closes the program while the check register holds an entry
// typed and not stored, a new one or a stored one re-opened and changed:
// the screen goes asking nothing, no row is added, and the stored entry
// stays as it was. With a time task running as well, the close asks
// "Time task not saved. Save it?" first and the answer alone decides what
// the next start finds.
#include "banking/check_register_dlg.h"
#include "banking/check_register_list_dlg.h"
#include "banking/time_tracking_dlg.h"
#include "company_fixture.h"

#include "../support/message_boxes.h"

#include "gwes/screen.h"
#include "wince/msgbox.h"

using namespace banking_test;

namespace {

class RoadsClose9RegisterTest : public CompanyTest {
 protected:
  void SetUp() override {
    CompanyTest::SetUp();
    AddCompanyLists();
    CCheckRegisterRecord entry;
    entry.SetShortById(REGISTER_PDAID, 50);
    entry.SetShortById(REGISTER_STATUS, 3);
    entry.SetStringById(REGISTER_FROM, u"Acme");
    entry.SetStringById(REGISTER_ACCOUNT, u"Utilities");
    entry.SetStringById(REGISTER_CHECK_ACCOUNT, u"Checking");
    entry.SetDoubleById(REGISTER_DEPOSIT, 250);
    entry.SetStringById(REGISTER_DATE, u"2005-03-07");
    entry.SetStringById(REGISTER_NOTES, u"Float");
    entry.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_checkRegisterTable.AddRecord(&entry));
  }
  void ExpectOnlyTheStoredEntry() {
    EXPECT_EQ(app_->m_checkRegisterTable.HasRows(), 1);
    CCheckRegisterRecord stored;
    ASSERT_TRUE(app_->m_checkRegisterTable.FindByShort(&stored, REGISTER_PDAID, 50, TRUE));
    EXPECT_EQ(stored.GetShortValue(REGISTER_STATUS), 3);
    EXPECT_EQ(Str(stored.GetStringValue(REGISTER_NOTES)), u"Float");
    EXPECT_DOUBLE_EQ(stored.GetDoubleValue(REGISTER_DEPOSIT), 250.0);
  }
  static void TypeEntry(HWND dialog) {
    Choose(dialog, CCheckRegisterDlg::kCheckAccountBox, u"Checking");
    Choose(dialog, CCheckRegisterDlg::kAccountBox, u"Utilities");
    Choose(dialog, CCheckRegisterDlg::kPayeeBox, u"Acme");
    SetDlgItemTextW(dialog, CCheckRegisterDlg::kPaymentBox, u"99.99");
    SetFocus(GetDlgItem(dialog, CCheckRegisterDlg::kMemoBox));
    gwes::test::Type("Half");
  }
  // What the shell's close does before the program ends.
  static void CloseAsTheShellDoes() {
    if (CAppData* app = GetAppData()) app->EndTimeTracking();
    gwes::DestroyProgramWindows();
  }
};

TEST_F(RoadsClose9RegisterTest, ANewEntryTypedIsNotStored) {
  gwes::test::OnModal(CCheckRegisterDlg::kPortraitTemplate, [&](HWND dialog) {
    TypeEntry(dialog);
    CloseAsTheShellDoes();
  });
  ChooseCompanyZone(CenterZone::CompanyCheckRegister);
  test_support::ExpectNoBoxes();
  ExpectOnlyTheStoredEntry();
}

TEST_F(RoadsClose9RegisterTest, AReopenedEntryChangedKeepsItsStoredRow) {
  gwes::test::OnModal(CCheckRegisterListDlg::kPortraitTemplate, [](HWND list) {
    TapCell(list, CCheckRegisterListDlg::kGrid, 1, 0);
    gwes::test::Command(list, CCheckRegisterListDlg::kCmdEdit);
  });
  bool reopened = false;
  gwes::test::OnModal(CCheckRegisterDlg::kPortraitTemplate, [&](HWND dialog) {
    reopened = ItemText(dialog, CCheckRegisterDlg::kMemoBox) == u"Float";
    SetDlgItemTextW(dialog, CCheckRegisterDlg::kDepositBox, u"300");
    SetDlgItemTextW(dialog, CCheckRegisterDlg::kMemoBox, u"Corrected");
    CloseAsTheShellDoes();
  });
  CCheckRegisterListDlg(nullptr).DoModal();
  test_support::ExpectNoBoxes();
  EXPECT_TRUE(reopened);
  ExpectOnlyTheStoredEntry();
}

// The question comes over the open register; Yes stores the task once,
// No stores nothing, and in neither case the entry typed.
TEST_F(RoadsClose9RegisterTest, ARunningTimeTaskIsAskedForAndTheEntryIsNot) {
  UseTimeWindowForSmith();
  CStaffRecord ada = test_support::NamedRecord<CStaffRecord>(STAFF_ID, u"Ada");
  ASSERT_TRUE(app_->m_staffTable.AddRecord(&ada));
  for (int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    app_->ShowTimeTracking();
    HWND window = app_->m_pTimeTrackingDlg->GetSafeHwnd();
    TypeName(window, CTimeTrackingDlg::kNameBox, u"Ada");
    TypeName(window, CTimeTrackingDlg::kJobBox, u"Smith");
    gwes::test::Command(window, CTimeTrackingDlg::kCmdStart);
    test_support::TakeBoxes();
    gwes::test::OnModal(CCheckRegisterDlg::kPortraitTemplate, [&](HWND dialog) {
      TypeEntry(dialog);
      wince::ScriptMessageBoxAnswer(answer);
      CloseAsTheShellDoes();
    });
    ChooseCompanyZone(CenterZone::CompanyCheckRegister);
    EXPECT_EQ(test_support::TakeBoxes(), std::vector<std::u16string>{u"Time task not saved. Save it?"});
    EXPECT_EQ(app_->m_pTimeTrackingDlg, nullptr);

    // The next start.
    app_->SaveLoadSettings(TRUE);
    app_.reset();
    app_ = std::make_unique<CAppData>();
    app_->SaveLoadSettings(FALSE);
    ExpectOnlyTheStoredEntry();
    EXPECT_EQ(app_->m_timeTrackingTable.HasRows(), answer == IDYES ? 1 : 0);
    CTimeTrackingRecord task;
    EXPECT_EQ(FindTimeRecord(u"Smith", task), answer == IDYES);
  }
}

}  // namespace
