// Emptying the customer table on the Check Customer screen: the customers
// that came from the server go, a customer made on the handheld and not yet
// sent stays, with its wait for the upload.
#include "sales/check_customer_dlg.h"
#include "app/settings_store.h"
#include "sales_fixture.h"

using namespace sales_test;

namespace {

class RoadsCheckNamesTest : public SalesTest {
 protected:
  void AddCustomer(const char16_t* name, const char16_t* listId) {
    CCustomerRecord customer;
    customer.SetStringById(CUSTOMER_NAME, name);
    customer.SetStringById(LIST_FULLNAME, name);
    customer.SetStringById(LIST_LISTID, listId);
    customer.SetStringById(CUSTOMER_PHONE, u"555 0101");
    customer.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_customerTable.AddRecord(&customer));
  }
  static std::vector<std::u16string> BoxNames(HWND dialog) {
    HWND box = GetDlgItem(dialog, CCheckCustomerDlg::kNameBox);
    std::vector<std::u16string> names;
    const int count = static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char16_t buffer[256] = {};
      SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buffer));
      names.push_back(buffer);
    }
    return names;
  }
};

TEST_F(RoadsCheckNamesTest, EmptyingTheCustomersKeepsTheOnesNotYetSent) {
  AddCustomer(u"Smith", u"80000001-1");
  AddCustomer(u"Brown", u"");
  app_->IndexNewNameOfTable(&app_->m_customerTable, u"Brown", 0);
  CSettingsStore::WriteString(u"download", u"lastIDItem37", u"Smith");
  CCheckCustomerDlg screen(nullptr);
  gwes::test::OnModal(CCheckCustomerDlg::kPortraitTemplate, [&](HWND dialog) {
    gwes::test::Command(dialog, CCheckCustomerDlg::kCmdClear);
    EXPECT_EQ(BoxNames(dialog), std::vector<std::u16string>{u"Brown"});
    gwes::test::Command(dialog, CCheckCustomerDlg::kCmdExit);
  });
  screen.DoModal();
  EXPECT_EQ(app_->m_customerTable.HasRows(), 1);
  EXPECT_FALSE(app_->FindCustomer(u"Smith", TRUE).m_bValid);
  CCustomerRecord brown = app_->FindCustomer(u"Brown", TRUE);
  EXPECT_TRUE(brown.m_bValid);
  EXPECT_EQ(Str(brown.GetStringValue(CUSTOMER_PHONE)), u"555 0101");
  EXPECT_EQ(app_->m_nameIndexTable.HasRows(), 1);
  EXPECT_TRUE(CSettingsStore::GetString(u"download", u"lastIDItem37", u"none") == u"none");
}

// A customer made on the handheld and renamed in its Detail before it went
// is one customer, under the new name, and it is the new name that waits
// for the upload.
TEST_F(RoadsCheckNamesTest, ANewCustomerRenamedBeforeItWentWaitsUnderItsNewName) {
  AddCustomer(u"Brown", u"");
  app_->IndexNewNameOfTable(&app_->m_customerTable, u"Brown", 0);
  CCheckCustomerDlg screen(nullptr);
  gwes::test::OnModal(CCheckCustomerDlg::kPortraitTemplate, [&](HWND dialog) {
    gwes::test::Type("Brown");
    gwes::test::Command(dialog, IDOK);
    DetailWillRename("Browne & Sons");
    gwes::test::Command(dialog, CCheckCustomerDlg::kDetailButton);
    EXPECT_EQ(BoxNames(dialog), std::vector<std::u16string>{u"Browne & Sons"});
    gwes::test::Command(dialog, CCheckCustomerDlg::kCmdExit);
  });
  screen.DoModal();
  EXPECT_EQ(app_->m_customerTable.HasRows(), 1);
  CCustomerRecord renamed = app_->FindCustomer(u"Browne & Sons", TRUE);
  ASSERT_TRUE(renamed.m_bValid);
  EXPECT_EQ(Str(renamed.GetStringValue(CUSTOMER_NAME)), u"Browne & Sons");
  EXPECT_EQ(Str(renamed.GetStringValue(LIST_FULLNAME)), u"Browne & Sons");
  EXPECT_EQ(Str(renamed.GetStringValue(CUSTOMER_PHONE)), u"555 0101");
  CNameIndexArray waiting;
  app_->m_nameIndexTable.ReadNameIndexEntries(waiting, NAMEINDEX_DB,
                                              static_cast<LONG>(app_->m_customerTable.GetDbType()));
  ASSERT_EQ(waiting.GetSize(), 1);
  EXPECT_EQ(Str(waiting[0].GetStringValue(NAMEINDEX_FULLNAME)), u"Browne & Sons");
}

// A turn while a name is half typed and completed from the list leaves the
// box's text, its completion and its pick as they were.
TEST_F(RoadsCheckNamesTest, AHalfTypedNameStaysThroughTurns) {
  AddCustomer(u"Beacon Books", u"80000002-1");
  AddCustomer(u"Beacon Cafe", u"80000003-1");
  AddCustomer(u"Birch Lane", u"80000004-1");
  CCheckCustomerDlg screen(nullptr);
  gwes::test::OnModal(CCheckCustomerDlg::kPortraitTemplate, [&](HWND dialog) {
    gwes::test::Type("Beacon C");
    ASSERT_EQ(ItemText(dialog, CCheckCustomerDlg::kNameBox).substr(0, 8), u"Beacon C");
    const gwes::test::ControlStates before = gwes::test::ReadControlStates(dialog);
    for (DWORD orientation : {DMDO_90, DMDO_0}) {
      ASSERT_EQ(test_support::Rotate(orientation), DISP_CHANGE_SUCCESSFUL);
      gwes::test::RunFor(100);
      EXPECT_EQ(gwes::test::ReadControlStates(dialog).layoutTemplate,
                orientation == DMDO_90 ? CCheckCustomerDlg::kLandscapeTemplate : CCheckCustomerDlg::kPortraitTemplate);
      for (const std::string& change : gwes::test::ControlStateChanges(dialog, before, "after a turn", false))
        ADD_FAILURE() << change;
    }
    gwes::test::Command(dialog, IDOK);
    EXPECT_EQ(ItemText(dialog, CCheckCustomerDlg::kTitle), u"Customer Info");
    gwes::test::Command(dialog, CCheckCustomerDlg::kCmdExit);
  });
  screen.DoModal();
  EXPECT_EQ(Str(screen.m_strName), u"Beacon Cafe");
}

}  // namespace
