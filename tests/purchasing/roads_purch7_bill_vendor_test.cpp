// A bill header that took one vendor's open order, then another vendor: the
// bill is the other vendor's and receives none of the first one's order,
// whether the vendor was chosen or typed, on a new bill or on the header of
// one on the line-item screen. The order stays open to its own vendor.
#include "bills_fixture.h"

#include "app/dialogs/open_txn_pick_dlg.h"
#include "purchasing/enter_bill_dlg.h"
#include "purchasing/open_purchase_orders.h"
#include "purchasing/transaction_items_dlg.h"

#include <string>

using namespace purchasing_test;

namespace {

class RoadsPurch7BillVendorTest : public BillsTest {
 protected:
  void SetUp() override {
    BillsTest::SetUp();
    AddVendor(u"Acme");
    AddVendor(u"Bolt");
    AddOrder(2, u"Acme", u"PO-7", 100.0, 2);
  }
  // The header takes Acme's order in the picker, then Bolt as chosen or typed.
  static void TakeAcmesOrderThenBolt(HWND dialog, bool typed) {
    TakeOrderInPicker(1);
    Choose(dialog, CEnterBillDlg::kVendorBox, u"Acme");
    ASSERT_TRUE(static_cast<CEnterBillDlg*>(CWnd::FromHandle(dialog))->m_purchaseOrder.m_bValid);
    if (typed) TypeName(dialog, CEnterBillDlg::kVendorBox, u"Bolt");
    else Choose(dialog, CEnterBillDlg::kVendorBox, u"Bolt");
    gwes::test::Command(dialog, CEnterBillDlg::kCmdNext);
  }
  int OffersOfAcme() {
    CPurchaseOrderArray orders;
    return FindOpenPurchaseOrders(*app_, u"Acme", orders);
  }
};

TEST_F(RoadsPurch7BillVendorTest, ANewBillOfAnotherVendorTakesNoneOfTheOrder) {
  for (bool typed : {false, true}) {
    SCOPED_TRACE(typed ? "typed" : "chosen");
    CEnterBillDlg header(nullptr);
    gwes::test::OnModal(CEnterBillDlg::kPortraitTemplate, [&](HWND dialog) { TakeAcmesOrderThenBolt(dialog, typed); });
    EXPECT_EQ(header.DoModal(), IDOK);
    EXPECT_EQ(Str(header.m_strVendor), u"Bolt");
    EXPECT_FALSE(header.m_purchaseOrder.m_bValid);
    TakeBoxes();
  }
}

TEST_F(RoadsPurch7BillVendorTest, ABillOnTheScreenGivenAnotherVendorLetsItsOrderGo) {
  const short id = static_cast<short>(app_->m_nTransactionId);
  CTransactionItemsDlg screen(nullptr);
  screen.m_nKind = TXN_BILL;
  CBillRecord& bill = screen.m_bill;
  bill.SetStringById(BILL_VENDOR, u"Acme");
  bill.SetDoubleById(BILL_AMOUNT, 100.0);
  bill.SetShortById(BILL_PO_LOCAL_ID, 2);
  bill.SetStringById(BILL_PO_TXN_ID, u"TX-PO");
  bill.SetDoubleById(BILL_PO_AMOUNT, 100.0);
  bill.m_items.Add(Line(u"A1", 2, 50.0));
  bill.m_bValid = TRUE;
  screen.m_bUseGivenDocument = TRUE;
  gwes::test::OnModal(CTransactionItemsDlg::kPortraitTemplate, [&](HWND dialog) {
    gwes::test::OnModal(CEnterBillDlg::kPortraitTemplate, [](HWND header) {
      Choose(header, CEnterBillDlg::kVendorBox, u"Bolt");
      gwes::test::Command(header, CEnterBillDlg::kCmdNext);
    });
    gwes::test::Command(dialog, CTransactionItemsDlg::kHeaderButton);
    EXPECT_EQ(Str(bill.GetStringValue(BILL_VENDOR)), u"Bolt");
    EXPECT_EQ(bill.GetShortValue(BILL_PO_LOCAL_ID), 0);
    EXPECT_EQ(Str(bill.GetStringValue(BILL_PO_TXN_ID)), u"");
    EXPECT_EQ(screen.m_items.GetSize(), 1);  // the lines as they were
    gwes::test::Command(dialog, CTransactionItemsDlg::kCmdSave);
    gwes::test::Command(dialog, CTransactionItemsDlg::kCmdClose);
  });
  screen.DoModal();
  const CBillRecord saved = StoredBill(id);
  ASSERT_TRUE(saved.m_bValid);
  EXPECT_EQ(Str(saved.GetStringValue(BILL_VENDOR)), u"Bolt");
  EXPECT_EQ(saved.GetShortValue(BILL_PO_LOCAL_ID), 0);
  EXPECT_EQ(OffersOfAcme(), 1);
  TakeBoxes();
}

}  // namespace
