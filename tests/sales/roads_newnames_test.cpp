// A customer name typed into the invoice header: a listed customer typed in
// another case or with blanks around it is that customer, and a new one is
// added once, under the name as the list will hold it.
#include "sales/invoice_header_dlg.h"
#include "sales_fixture.h"

using namespace sales_test;

namespace {

class RoadsNewNamesTest : public SalesTest {
 protected:
  // The header run with the customer text typed; the boxes it asked.
  std::vector<std::u16string> TypeCustomer(CInvoiceHeaderDlg& header, const char16_t* typed) {
    gwes::test::OnModal(CInvoiceHeaderDlg::kIds.portrait, [&](HWND dialog) {
      SetDlgItemTextW(dialog, CDocHeaderDlg::kCustomer, typed);
      gwes::test::Command(dialog, CInvoiceHeaderDlg::kIds.cmdNext);
    });
    header.DoModal();
    return test_support::TakeBoxes();
  }
  int IndexRows() { return app_->m_nameIndexTable.HasRows(); }
};

TEST_F(RoadsNewNamesTest, AListedCustomerTypedOtherwiseIsThatCustomer) {
  AddCustomer(u"Harbour Cafe");
  for (const char16_t* typed : {u"Harbour Cafe", u"HARBOUR CAFE", u"Harbour Cafe ", u"  harbour cafe\t"}) {
    SCOPED_TRACE(test_support::Utf8(typed));
    CInvoiceHeaderDlg header(nullptr);
    EXPECT_EQ(TypeCustomer(header, typed), std::vector<std::u16string>{}) << "no QuickAdd";
    EXPECT_EQ(Str(header.m_strCustomer), u"Harbour Cafe");
    EXPECT_EQ(app_->m_customerTable.HasRows(), 1);
    EXPECT_EQ(IndexRows(), 0);
  }
}

// Two listed names that differ only in case: the one typed exactly so.
TEST_F(RoadsNewNamesTest, OfTwoCustomersDifferingInCaseTheOneTypedSo) {
  AddCustomer(u"Harbour Cafe");
  AddCustomer(u"HARBOUR CAFE");
  for (const char16_t* typed : {u"Harbour Cafe", u"HARBOUR CAFE"}) {
    CInvoiceHeaderDlg header(nullptr);
    EXPECT_EQ(TypeCustomer(header, (std::u16string(typed) + u" ").c_str()), std::vector<std::u16string>{});
    EXPECT_EQ(Str(header.m_strCustomer), typed);
  }
}

TEST_F(RoadsNewNamesTest, ANewCustomerIsAddedOnceUnderItsTrimmedName) {
  wince::ScriptMessageBoxAnswer(IDYES);
  CInvoiceHeaderDlg header(nullptr);
  EXPECT_EQ(TypeCustomer(header, u" Tide & Co: \"Quay\" <North> "),
            std::vector<std::u16string>{u"Tide & Co: \"Quay\" <North> does not exist!\r\nDo you want to QuickAdd?"});
  EXPECT_EQ(Str(header.m_strCustomer), u"Tide & Co: \"Quay\" <North>");
  CCustomerRecord added = app_->FindCustomer(u"Tide & Co: \"Quay\" <North>", TRUE);
  EXPECT_TRUE(added.m_bValid);
  EXPECT_EQ(IndexRows(), 1);

  // The next header typed with a trailing blank finds it.
  CInvoiceHeaderDlg again(nullptr);
  EXPECT_EQ(TypeCustomer(again, u"tide & co: \"quay\" <north> "), std::vector<std::u16string>{});
  EXPECT_EQ(Str(again.m_strCustomer), u"Tide & Co: \"Quay\" <North>");
  EXPECT_EQ(app_->m_customerTable.HasRows(), 1);
  EXPECT_EQ(IndexRows(), 1);
}

}  // namespace
