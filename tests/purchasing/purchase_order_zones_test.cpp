// The Vendor and Inventory pages' purchase order zones: the header then the
// line-item screen with the header's values, the list, and the vendor check.
#include "app/frame/center_pages.h"
#include "purchasing/purchase_order_dlg.h"
#include "purchasing/purchase_order_list_dlg.h"
#include "purchasing/transaction_items_dlg.h"
#include "purchasing/vendor_check_dlg.h"
#include "orders_fixture.h"

using namespace purchasing_test;

namespace {

// Selects zones on the Vendor and Inventory pages and checks which purchasing windows come up. The
// windows' actions are registered before OnZoneSelected is called, since it runs the modal screens
// and returns when they are closed. SetUp fills the lists the screens draw on, so that no offer to
// download one gets in the way; the tests confirm this by expecting no message box.
class PurchaseOrderZonesTest : public OrdersTest {
 protected:
  // Every list the zones ask for, so that none is offered for download.
  void SetUp() override {
    // Has to come first: the lines below add records to the tables of app_.
    OrdersTest::SetUp();
    AddVendor(u"Acme");
    AddNamed<CProductRecord>(app_->m_productTable, PRODUCT_CODE, u"A1");
    AddNamed<CTermRecord>(app_->m_termTable, TERM_NAME, u"Net 30");
    AddNamed<CAccountRecord>(app_->m_accountTable, ACCOUNT_NAME, u"Bank");
    AddNamed<CCustomerRecord>(app_->m_customerTable, CUSTOMER_NAME, u"Smith");
    AddNamed<CStaffRecord>(app_->m_staffTable, STAFF_NAME, u"Jane");
  }
  // Works for record types that differ just in their name property. The name is stored there and
  // again in LIST_FULLNAME.
  template <class TRecord>
  static void AddNamed(CTable& table, WORD wKeyProp, const char16_t* name) {
    TRecord record;
    record.SetStringById(wKeyProp, name);
    record.SetStringById(LIST_FULLNAME, name);
    record.m_bValid = TRUE;
    ASSERT_TRUE(table.AddRecord(&record));
  }
};

TEST_F(PurchaseOrderZonesTest, ZoneThreeTakesTheHeaderIntoTheLineItemScreen) {
  gwes::test::OnModal(CPurchaseOrderDlg::kPortraitTemplate, [](HWND header) {
    SetDlgItemTextW(header, CPurchaseOrderDlg::kNumber, u"PO9");
    SetDlgItemTextW(header, CPurchaseOrderDlg::kVendor, u"Acme");
    SetDlgItemTextW(header, CPurchaseOrderDlg::kFOB, u"Harbour");
    gwes::test::Command(header, CPurchaseOrderDlg::kCmdNext);
  });
  bool shown = false;
  // The second window follows the header within the same zone call. Its action notes that it ran,
  // because otherwise the expectations inside it could be skipped unnoticed.
  gwes::test::OnModal(CTransactionItemsDlg::kPortraitTemplate, [&](HWND dialog) {
    auto* screen = static_cast<CTransactionItemsDlg*>(CWnd::FromHandle(dialog));
    shown = true;
    EXPECT_EQ(screen->m_nKind, TXN_PURCHASE_ORDER);
    EXPECT_EQ(Str(screen->m_purchaseOrder.GetStringValue(PO_NUMBER)), u"PO9");
    EXPECT_EQ(Str(screen->m_purchaseOrder.GetStringValue(PO_VENDOR)), u"Acme");
    EXPECT_EQ(Str(screen->m_purchaseOrder.GetStringValue(PO_FOB)), u"Harbour");
    // No date was typed into the header, so it has to supply one itself.
    EXPECT_FALSE(Str(screen->m_purchaseOrder.GetStringValue(PO_DATE)).empty());
    EndDialog(dialog, IDCANCEL);
  });
  CVendorCenterDlg page(nullptr);
  page.OnZoneSelected(ZoneNumber(CenterZone::VendorPurchaseOrder));
  EXPECT_TRUE(shown);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(PurchaseOrderZonesTest, TheInventoryPageOpensTheListAndTheVendorCheck) {
  AddOrder(11, u"Acme", u"PO11", 10, 2);  // the server's orders are here already
  // Counts the windows that really opened. With both zones selected the total must be 2; a zone
  // that did nothing would otherwise pass.
  int opened = 0;
  gwes::test::OnModal(CPurchaseOrderListDlg::kPortraitTemplate, [&](HWND list) {
    ++opened;
    gwes::test::Command(list, CPurchaseOrderListDlg::kCmdExit);
  });
  gwes::test::OnModal(CVendorCheckDlg::kPortraitTemplate, [&](HWND check) {
    ++opened;
    gwes::test::Command(check, CVendorCheckDlg::kCmdExit);
  });
  CInventoryCenterDlg page(nullptr);
  page.OnZoneSelected(ZoneNumber(CenterZone::InventoryPurchaseOrders));
  page.OnZoneSelected(ZoneNumber(CenterZone::InventoryVendors));
  EXPECT_EQ(opened, 2);
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
