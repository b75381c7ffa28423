// A customer name typed into the invoice header: a listed customer typed in
// another case or with blanks around it is that customer, and a new one is
// added once, under the name as the list will hold it.
#include "sales/check_customer_dlg.h"
#include "app/dialogs/detail_info_dlg.h"
#include "gridctrl/GridCtrl.h"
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
  AddCustomer(u"Quay Stores ");  // so listed by the server
  for (const auto& [typed, listed] :
       {std::pair{u"Harbour Cafe", u"Harbour Cafe"}, {u"HARBOUR CAFE", u"Harbour Cafe"}, {u"Harbour Cafe ", u"Harbour Cafe"},
        {u"  harbour cafe\t", u"Harbour Cafe"}, {u"quay stores ", u"Quay Stores "}}) {
    SCOPED_TRACE(test_support::Utf8(typed));
    CInvoiceHeaderDlg header(nullptr);
    EXPECT_EQ(TypeCustomer(header, typed), std::vector<std::u16string>{}) << "no QuickAdd";
    EXPECT_EQ(Str(header.m_strCustomer), listed);
    EXPECT_EQ(app_->m_customerTable.HasRows(), 2);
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

// The Check Customer screen asked for a listed name with blanks around it
// or in another case shows that customer, and offers no new one.
TEST_F(RoadsNewNamesTest, CheckCustomerFindsAListedNameTypedOtherwise) {
  AddCustomer(u"Harbour Cafe", 12.5);
  AddCustomer(u"HARBOUR CAFE");
  for (const auto& [typed, shown] : {std::pair{u" harbour cafe ", u"Harbour Cafe"}, {u"Harbour Cafe\t", u"Harbour Cafe"},
                                     {u" HARBOUR CAFE", u"HARBOUR CAFE"}}) {
    SCOPED_TRACE(test_support::Utf8(typed));
    CCheckCustomerDlg screen(nullptr);
    gwes::test::OnModal(CCheckCustomerDlg::kPortraitTemplate, [&](HWND dialog) {
      SetDlgItemTextW(dialog, CCheckCustomerDlg::kNameBox, typed);
      gwes::test::Command(dialog, IDOK);
      EXPECT_EQ(ItemText(dialog, CCheckCustomerDlg::kTitle), u"Customer Info");
      EXPECT_EQ(ItemText(dialog, CCheckCustomerDlg::kNameBox), shown);
      gwes::test::Command(dialog, CCheckCustomerDlg::kCmdExit);
    });
    screen.DoModal();
    EXPECT_EQ(test_support::TakeBoxes(), std::vector<std::u16string>{});
    EXPECT_EQ(app_->m_customerTable.HasRows(), 2);
    EXPECT_EQ(IndexRows(), 0);
  }
}

// The invoice screen's customer button draws a name's "&" as it stands,
// not as the mark of a shortcut key: "Tide &" is not drawn as "Tide ".
TEST_F(RoadsNewNamesTest, TheCustomerButtonShowsAnAmpersandOfTheName) {
  const auto buttonPixels = [](const char16_t* customer) {
    std::vector<DWORD> pixels;
    CInvoiceDlg screen(nullptr);
    screen.m_nTransactionKind = CInvoiceDlg::kInvoice;
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
      screen.m_invoice.SetStringById(SALES_CUSTOMER, customer);
      screen.ShowCustomer();
      gwes::test::Pump();
      EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kCustomerButton), customer);
      RECT button;
      GetWindowRect(GetDlgItem(dialog, CInvoiceDlg::kCustomerButton), &button);
      const gwes::test::ScreenImage shot = gwes::test::GrabScreen();
      for (int y = button.top; y < button.bottom; ++y)
        for (int x = button.left; x < button.right; ++x) pixels.push_back(shot.At(x, y));
      EndDialog(dialog, IDCANCEL);
    });
    screen.DoModal();
    return pixels;
  };
  const std::vector<DWORD> ampersand = buttonPixels(u"Tide &");
  ASSERT_FALSE(ampersand.empty());
  EXPECT_NE(ampersand, buttonPixels(u"Tide "));
  test_support::TakeBoxes();
}

// A new customer renamed in its Detail before it went, blanks around the
// new name left out, takes the invoices and estimates not yet sent with
// it, their lines kept; a sent one keeps the name it went under.
TEST_F(RoadsNewNamesTest, DocumentsNotYetSentFollowARenameOfTheirNewCustomer) {
  AddCustomer(u"Tide");
  app_->IndexNewNameOfTable(&app_->m_customerTable, u"Tide", 0);
  AddProduct(u"MUG", u"Mug", 8.5, u"");
  Take(1, u"Tide", 3);
  Take(2, u"Tide", 3, DOC_UPLOAD_FAILED);
  Take(3, u"Tide", 3, DOC_SENT);
  CEstimateRecord estimate;
  estimate.SetShortById(ESTIMATE_PDAID, 4);
  estimate.SetShortById(ESTIMATE_STATUS, DOC_LOCAL);
  estimate.SetStringById(ESTIMATE_CUSTOMER, u"Tide");
  estimate.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_estimateTable.Open(0));
  ASSERT_TRUE(app_->m_estimateTable.SaveRecord(&estimate));

  CCheckCustomerDlg screen(nullptr);
  gwes::test::OnModal(CCheckCustomerDlg::kPortraitTemplate, [&](HWND dialog) {
    gwes::test::Type("Tide");
    gwes::test::Command(dialog, IDOK);
    DetailWillRename(" Tide & Co ");
    gwes::test::Command(dialog, CCheckCustomerDlg::kDetailButton);
    gwes::test::Command(dialog, CCheckCustomerDlg::kCmdExit);
  });
  screen.DoModal();
  CCustomerRecord renamed = app_->FindCustomer(u"Tide & Co", TRUE);
  ASSERT_TRUE(renamed.m_bValid);
  EXPECT_EQ(Str(renamed.GetStringValue(CUSTOMER_NAME)), u"Tide & Co");
  EXPECT_EQ(app_->m_customerTable.HasRows(), 1);
  CNameIndexRecord entry;
  EXPECT_NE(app_->m_nameIndexTable.FindNameIndexEntry(&entry, CCustomerTable::kDbType, u"Tide & Co"), nullptr);
  for (const auto& [id, customer] : {std::pair{1, u"Tide & Co"}, {2, u"Tide & Co"}, {3, u"Tide"}}) {
    CSalesRecord invoice;
    ASSERT_TRUE(app_->m_salesTable.FindByShort(&invoice, SALES_PDAID, static_cast<short>(id), TRUE));
    EXPECT_EQ(Str(invoice.GetStringValue(SALES_CUSTOMER)), customer) << id;
    ASSERT_EQ(invoice.m_items.GetSize(), 1) << id;
    EXPECT_EQ(invoice.m_items[0].GetShortValue(LINE_QUANTITY), 3) << id;
  }
  CEstimateRecord followed;
  ASSERT_TRUE(app_->m_estimateTable.FindByShort(&followed, ESTIMATE_PDAID, 4, TRUE));
  EXPECT_EQ(Str(followed.GetStringValue(ESTIMATE_CUSTOMER)), u"Tide & Co");
  test_support::ExpectNoBoxes();
}

// A QuickAdd name as long as the store keeps is added and waits for its
// upload; one character longer is not stored, and waits for nothing.
TEST_F(RoadsNewNamesTest, AQuickAddNameTheStoreCannotKeepDoesNotWait) {
  const int longest = CEDB_MAXPROPDATASIZE / static_cast<int>(sizeof(WCHAR)) - 1;
  for (const int length : {longest, longest + 1}) {
    SCOPED_TRACE(length);
    app_->m_customerTable.Delete();
    app_->m_nameIndexTable.Delete();
    const std::u16string name(static_cast<size_t>(length), u'x');
    wince::ScriptMessageBoxAnswer(IDYES);
    CInvoiceHeaderDlg header(nullptr);
    const std::vector<std::u16string> boxes = TypeCustomer(header, name.c_str());
    ASSERT_FALSE(boxes.empty());
    const bool kept = length == longest;
    EXPECT_EQ(boxes.size(), kept ? 1u : 2u) << "the table says why it did not keep it";
    EXPECT_EQ(app_->FindCustomer(name.c_str(), TRUE).m_bValid, kept);
    EXPECT_EQ(IndexRows(), kept ? 1 : 0);
  }
}

// A new customer that an invoice not yet sent names is not deleted from its
// Detail, which says why; once nothing waits for it, it goes.
TEST_F(RoadsNewNamesTest, ANewCustomerNamedByAWaitingInvoiceIsNotDeleted) {
  AddCustomer(u"Tide");
  app_->IndexNewNameOfTable(&app_->m_customerTable, u"Tide", 0);
  Take(1, u"Tide", 3);
  const auto deleteOnDetail = [&] {
    CCheckCustomerDlg screen(nullptr);
    gwes::test::OnModal(CCheckCustomerDlg::kPortraitTemplate, [&](HWND dialog) {
      gwes::test::Type("Tide");
      gwes::test::Command(dialog, IDOK);
      gwes::test::OnModal(CDetailInfoDlg::kPortraitTemplate,
                          [](HWND form) { gwes::test::Command(form, CDetailInfoDlg::kCmdDelete); });
      gwes::test::Command(dialog, CCheckCustomerDlg::kDetailButton);
      gwes::test::Command(dialog, CCheckCustomerDlg::kCmdExit);
    });
    screen.DoModal();
    return test_support::TakeBoxes();
  };
  EXPECT_EQ(deleteOnDetail(), (std::vector<std::u16string>{
                                  u"Delete this record?", u"Tide is named by documents not sent yet; it stays for them."}));
  EXPECT_TRUE(app_->FindCustomer(u"Tide", TRUE).m_bValid);
  EXPECT_EQ(IndexRows(), 1);

  CSalesRecord invoice = Invoice(1);
  invoice.SetShortById(SALES_STATUS, DOC_SENT);
  ASSERT_TRUE(app_->m_salesTable.Open(0));
  ASSERT_TRUE(app_->m_salesTable.SaveRecord(&invoice));
  EXPECT_EQ(deleteOnDetail(), std::vector<std::u16string>{u"Delete this record?"});
  EXPECT_FALSE(app_->FindCustomer(u"Tide", TRUE).m_bValid);
  EXPECT_EQ(IndexRows(), 0);
}

// A new customer the store cannot keep, made on Check Customer: the table
// says why, once, and the screen is back at an empty name without asking
// again.
TEST_F(RoadsNewNamesTest, CheckCustomerSaysOnceThatANewNameCouldNotBeKept) {
  const std::u16string huge(CEDB_MAXPROPDATASIZE, u'x');
  wince::ScriptMessageBoxAnswer(IDYES);
  CCheckCustomerDlg screen(nullptr);
  gwes::test::OnModal(CCheckCustomerDlg::kPortraitTemplate, [&](HWND dialog) {
    SetDlgItemTextW(dialog, CCheckCustomerDlg::kNameBox, huge.c_str());
    gwes::test::OnModal(CDetailInfoDlg::kPortraitTemplate,
                        [](HWND form) { gwes::test::Command(form, CDetailInfoDlg::kCmdSave); });
    gwes::test::Command(dialog, IDOK);
    EXPECT_EQ(ItemText(dialog, CCheckCustomerDlg::kNameBox), u"");
    gwes::test::Command(dialog, CCheckCustomerDlg::kCmdExit);
  });
  screen.DoModal();
  const std::vector<std::u16string> boxes = test_support::TakeBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].find(u"Do you want to create a new customer?"), std::u16string::npos);
  EXPECT_EQ(boxes[1].find(u"Do you want to create a new customer?"), std::u16string::npos);
  EXPECT_EQ(app_->m_customerTable.HasRows(), 0);
  EXPECT_EQ(IndexRows(), 0);
}

}  // namespace
