// The Check Customer screen: a stored customer's balance and notes, a new
// customer created from the short form and recorded for upload, and the
// Customer page's zone that opens the screen.
#include "app/dialogs/detail_info_dlg.h"
#include "sales/check_customer_dlg.h"
#include "sales_fixture.h"

using namespace sales_test;

namespace {

// Types names into the Check Customer dialog and follows the two ways that OK can go: a stored
// customer is shown, a missing one leads to a question and then to the short form. Message box
// answers and modal handlers are queued first and used up inside the command or DoModal that comes
// after them. The closing checks look at the customer table and the name index rather than the
// screen, to prove what was written or left alone.
class CheckCustomerTest : public SalesTest {
 protected:
  // Uses one text for both name and full name, which makes a customer without a parent; the job
  // test builds its record by hand to have them differ.
  void AddCustomer(const char16_t* name, double balance, const char16_t* notes) {
    CCustomerRecord customer;
    customer.SetStringById(CUSTOMER_NAME, name);
    customer.SetStringById(LIST_FULLNAME, name);
    customer.SetDoubleById(CUSTOMER_BALANCE, balance);
    customer.SetStringById(CUSTOMER_NOTES, notes);
    customer.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_customerTable.AddRecord(&customer));
  }
  // Sets the text of the combo's edit child and of the combo itself, so both agree on the typed
  // name.
  static void TypeName(HWND dialog, const char16_t* name) {
    HWND box = GetDlgItem(dialog, CCheckCustomerDlg::kNameBox);
    SetWindowTextW(GetDlgItem(box, IDC_COMBO_EDIT), name);
    SetWindowTextW(box, name);
  }
};

TEST_F(CheckCustomerTest, AStoredCustomerShowsBalanceAndNotesAndANewOneIsCreated) {
  AddCustomer(u"Smith", 42.5, u"Pays late\r\rCall first");
  app_->GetCustomerNameList();
  // Waits for the dialog that ChooseCustomerZone opens further down, so the body runs after the
  // lines that follow it have begun.
  gwes::test::OnModal(CCheckCustomerDlg::kPortraitTemplate, [&](HWND dialog) {
    TypeName(dialog, u"Smith");
    gwes::test::Command(dialog, IDOK);
    EXPECT_EQ(ItemText(dialog, CCheckCustomerDlg::kBalance), u"42.50");
    // The doubled carriage return of the stored notes is shown as a single line break.
    EXPECT_EQ(ItemText(dialog, CCheckCustomerDlg::kNotes), u"Pays late\r\nCall first");
    EXPECT_EQ(ItemText(dialog, CCheckCustomerDlg::kTitle), u"Customer Info");
    EXPECT_TRUE(IsIconButton(dialog, IDOK));
    EXPECT_TRUE(IsIconButton(dialog, CCheckCustomerDlg::kDetailButton));
    // An icon button carries no caption that could be drawn along with its picture.
    EXPECT_EQ(ItemText(dialog, CCheckCustomerDlg::kDetailButton), u"");
    test_support::ScreenshotsWithPanelDown("check_customer");

    // A missing name: create it with the short form.
    TypeName(dialog, u"Brown");
    // The answer and the form's handler are queued ahead of OK: the question comes first, and Yes
    // opens the form within the same command.
    wince::ScriptMessageBoxAnswer(IDYES);
    gwes::test::OnModal(CDetailInfoDlg::kPortraitTemplate, [](HWND form) {
      test_support::ScreenshotsWithPanelDown("new_customer");
      gwes::test::Command(form, CDetailInfoDlg::kCmdSave);
    });
    gwes::test::Command(dialog, IDOK);
    EXPECT_EQ(ItemText(dialog, CCheckCustomerDlg::kTitle), u"Customer Info");
    // The new customer has no balance yet, and the 42.50 shown for Smith must not linger.
    EXPECT_EQ(ItemText(dialog, CCheckCustomerDlg::kBalance), u"0.00");
    gwes::test::Command(dialog, CCheckCustomerDlg::kCmdExit);
  });
  ChooseCustomerZone(CenterZone::CustomerCustomers);
  // One box in all: the question about Brown. Looking up Smith asked nothing.
  ASSERT_EQ(wince::MessageBoxTranscript().size(), 1u);
  EXPECT_EQ(wince::MessageBoxTranscript()[0].text, u"Brown does not exist!\r\nDo you want to create a new customer?");
  CCustomerRecord brown = app_->FindCustomer(u"Brown", TRUE);
  EXPECT_TRUE(brown.m_bValid);
  CNameIndexRecord entry;
  // The new customer must also be in the name index, under the customer table's type, and not just
  // in its table.
  EXPECT_NE(app_->m_nameIndexTable.FindNameIndexEntry(&entry, static_cast<LONG>(app_->m_customerTable.GetDbType()),
                                                      u"Brown"),
            nullptr);
}

// Smith is shown first, so the refusal has an earlier customer on screen to clear away. Afterwards
// the title names the missing customer, the name box is empty and the table still has its one row.
TEST_F(CheckCustomerTest, DecliningTheNewCustomerCreatesNothing) {
  AddCustomer(u"Smith", 1, u"x");
  CCheckCustomerDlg screen(nullptr);
  gwes::test::OnModal(CCheckCustomerDlg::kPortraitTemplate, [&](HWND dialog) {
    TypeName(dialog, u"Smith");
    gwes::test::Command(dialog, IDOK);
    TypeName(dialog, u"Nobody");
    wince::ScriptMessageBoxAnswer(IDNO);
    gwes::test::Command(dialog, IDOK);
    EXPECT_EQ(ItemText(dialog, CCheckCustomerDlg::kTitle), u"Nobody does not exist!");
    EXPECT_EQ(ItemText(dialog, CCheckCustomerDlg::kNameBox), u"");  // not the first stored name
    gwes::test::Command(dialog, CCheckCustomerDlg::kCmdExit);
  });
  screen.DoModal();
  EXPECT_EQ(app_->m_customerTable.HasRows(), 1);
}

// A job is stored under its own name with the parent in its full name: the
// short form of a "new" customer of that name, deleted, leaves it alone.
TEST_F(CheckCustomerTest, DeletingTheFormOfAMissingNameKeepsAServerCustomerOfThatName) {
  CCustomerRecord job;
  job.SetStringById(CUSTOMER_NAME, u"Porch");
  // The lookup goes by full name, so typing Porch does not find this job and the dialog offers to
  // create a customer of that name.
  job.SetStringById(LIST_FULLNAME, u"Lee:Porch");
  job.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_customerTable.AddRecord(&job));
  CCheckCustomerDlg screen(nullptr);
  gwes::test::OnModal(CCheckCustomerDlg::kPortraitTemplate, [&](HWND dialog) {
    TypeName(dialog, u"Porch");
    // Answers are used in the order they are queued, so the one for creating must come before the
    // one for deleting.
    wince::ScriptMessageBoxAnswer(IDYES);  // create it
    wince::ScriptMessageBoxAnswer(IDYES);  // delete this record
    gwes::test::OnModal(CDetailInfoDlg::kPortraitTemplate,
                        [](HWND form) { gwes::test::Command(form, CDetailInfoDlg::kCmdDelete); });
    gwes::test::Command(dialog, IDOK);
    EXPECT_EQ(ItemText(dialog, CCheckCustomerDlg::kNameBox), u"");
    gwes::test::Command(dialog, CCheckCustomerDlg::kCmdExit);
  });
  screen.DoModal();
  // Fatal, because the next line reads the second entry. Two boxes show that the form's delete was
  // really asked for and confirmed.
  ASSERT_EQ(wince::MessageBoxTranscript().size(), 2u);
  EXPECT_EQ(wince::MessageBoxTranscript()[1].text, u"Delete this record?");
  // The delete was confirmed, yet the job is still found by its full name: the short name it
  // shares with the form is not enough to remove it.
  EXPECT_TRUE(app_->FindCustomer(u"Lee:Porch", TRUE).m_bValid);
}

}  // namespace
