// The estimate list: estimates by customer, an estimate turned into a new
// invoice (the estimate stays), an estimate the server holds not opened,
// and delete that leaves the table in place.
#include "sales/estimate_list_dlg.h"
#include "sales_fixture.h"

using namespace sales_test;

namespace {

// This fixture writes estimates straight into the application's estimate table, so the list dialog
// under test starts from stored rows. The tests queue a script for each dialog that will open and
// then call DoModal, which runs them.
class EstimateListTest : public SalesTest {
 protected:
  // The total of 25 is set by hand to match the single line, 2 x 12.5; change one and the other
  // has to follow, because the invoice made from it is expected to show 25.00.
  void AddEstimate(short id, const char16_t* customer, short status) {
    CEstimateRecord estimate;
    estimate.SetShortById(ESTIMATE_PDAID, id);
    estimate.SetShortById(ESTIMATE_STATUS, status);
    estimate.SetStringById(ESTIMATE_CUSTOMER, customer);
    estimate.SetStringById(ESTIMATE_NOTES, u"Rush");
    estimate.SetStringById(ESTIMATE_REF_ID, u"E-7");
    estimate.SetDoubleById(ESTIMATE_TOTAL_TO_PAY, 25);
    estimate.m_items.Add(Line(u"A1", 2, 12.5, u""));
    estimate.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_estimateTable.AddRecord(&estimate));
  }
  // SelectString moves the selection without a change notification, so the handler is called
  // directly. A job's entry needs its three leading spaces to match.
  static void Choose(CEstimateListDlg& list, const char16_t* entry) {
    list.m_estimateBox.SelectString(-1, entry);
    list.OnEstimateChosen();
  }
};

TEST_F(EstimateListTest, AnEstimateBecomesANewInvoiceAndStays) {
  AddProduct(u"A1", u"Apple box", 12.5, u"");
  AddEstimate(21, u"Smith:Kitchen", 2);
  AddEstimate(22, u"Jones", 1);
  CEstimateListDlg list(nullptr);
  gwes::test::OnModal(CEstimateListDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(list.m_estimateBox.GetCount(), 3);  // Jones, Smith, Kitchen
    Choose(list, u"   Kitchen");
    EXPECT_EQ(ItemText(dialog, CEstimateListDlg::kStatus), u"Open");
    EXPECT_TRUE(IsIconButton(dialog, CEstimateListDlg::kInvoiceButton));
    gwes::test::ScreenshotsInBothOrientations("estimate_list");
    gwes::test::Tap(dialog, CEstimateListDlg::kInvoiceButton);
  });
  // Queued before list.DoModal, since that call blocks and the invoice screen opens while it runs.
  gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(gwes::test::WindowText(dialog), u"Invoice");
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kCustomerButton), u"Smith:Kitchen");
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"25.00");
    gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
    EndDialog(dialog, IDCANCEL);
  });
  list.DoModal();
  // HasRows is compared as a count: turning one estimate into an invoice leaves both rows in
  // place.
  EXPECT_EQ(app_->m_estimateTable.HasRows(), 2);
  CSalesRecord invoice;
  // Storing uses the current transaction number and then advances it, so the new invoice is found
  // one below the counter.
  ASSERT_TRUE(app_->m_salesTable.FindByShort(&invoice, SALES_PDAID, static_cast<short>(app_->m_nTransactionId - 1), TRUE));
  EXPECT_EQ(Str(invoice.GetStringValue(SALES_CUSTOMER)), u"Smith:Kitchen");
  EXPECT_EQ(Str(invoice.GetStringValue(SALES_NOTES)), u"Rush");
  EXPECT_EQ(Str(invoice.GetStringValue(SALES_REF_ID)), u"");  // the estimate's number stays its own
  EXPECT_EQ(invoice.m_items.GetSize(), 1);
}

TEST_F(EstimateListTest, AnOpenEstimateIsNotEditedAndDeleteKeepsTheTable) {
  AddEstimate(21, u"Jones", 2);
  CEstimateListDlg list(nullptr);
  // No entry is chosen first: the dialog opens with one already selected, which Delete below
  // relies on as well.
  gwes::test::OnModal(CEstimateListDlg::kPortraitTemplate,
                      [&](HWND dialog) { gwes::test::Command(dialog, CEstimateListDlg::kCmdOpen); });
  list.DoModal();  // no invoice screen is scripted: none may open

  CEstimateListDlg again(nullptr);
  gwes::test::OnModal(CEstimateListDlg::kPortraitTemplate, [&](HWND dialog) {
    gwes::test::Command(dialog, CEstimateListDlg::kCmdDelete);
    EXPECT_EQ(again.m_estimateBox.GetCount(), 0);
    gwes::test::Command(dialog, CEstimateListDlg::kCmdExit);
  });
  again.DoModal();
  EXPECT_EQ(app_->m_estimateTable.HasRows(), 0);
}

}  // namespace
