// The estimate list: estimates by customer, an estimate turned into a new
// invoice (the estimate stays), an estimate the server holds not opened,
// and delete that leaves the table in place.
#include "sales/estimate_list_dlg.h"
#include "sales_fixture.h"

using namespace sales_test;

namespace {

constexpr WORD kEstId = 0x67, kEstStatus = 0x6a, kEstCustomer = 0x64, kEstTotal = 0x65, kEstNotes = 0x71,
               kEstRef = 0x66;
constexpr WORD kInvId = 0x72, kInvCustomer = 0x65, kInvNotes = 0x89, kInvRef = 0x71;

class EstimateListTest : public SalesTest {
 protected:
  void AddEstimate(short id, const char16_t* customer, short status) {
    CEstimateRecord estimate;
    estimate.SetShortById(kEstId, id);
    estimate.SetShortById(kEstStatus, status);
    estimate.SetStringById(kEstCustomer, customer);
    estimate.SetStringById(kEstNotes, u"Rush");
    estimate.SetStringById(kEstRef, u"E-7");
    estimate.SetDoubleById(kEstTotal, 25);
    estimate.m_items.Add(Line(u"A1", 2, 12.5, u""));
    estimate.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_estimateTable.AddRecord(&estimate));
  }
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
  gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(gwes::test::WindowText(dialog), u"Invoice");
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kCustomerButton), u"Smith:Kitchen");
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"25.00");
    gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
    EndDialog(dialog, IDCANCEL);
  });
  list.DoModal();
  EXPECT_EQ(app_->m_estimateTable.HasRows(), 2);
  CSalesRecord invoice;
  ASSERT_TRUE(app_->m_salesTable.FindByShort(&invoice, kInvId, static_cast<short>(app_->m_nTransactionId - 1), TRUE));
  EXPECT_EQ(Str(invoice.GetStringValue(kInvCustomer)), u"Smith:Kitchen");
  EXPECT_EQ(Str(invoice.GetStringValue(kInvNotes)), u"Rush");
  EXPECT_EQ(Str(invoice.GetStringValue(kInvRef)), u"");  // the estimate's number stays its own
  EXPECT_EQ(invoice.m_items.GetSize(), 1);
}

TEST_F(EstimateListTest, AnOpenEstimateIsNotEditedAndDeleteKeepsTheTable) {
  AddEstimate(21, u"Jones", 2);
  CEstimateListDlg list(nullptr);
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
