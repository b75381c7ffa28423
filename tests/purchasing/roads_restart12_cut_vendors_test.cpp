// Roads of a purchase order header open while the vendor list's download
// from the Tool menu is cut: what the header offers and hands on, what the
// next run makes of it: the vendor held once, beside the vendors the
// server sends.
#include "../support/message_boxes.h"
#include "../support/screen_rotation.h"
#include "../support/tool_menu_app.h"
#include "app/dialogs/system_config_dlg.h"
#include "app/server_commands.h"
#include "bills_server_fixture.h"
#include "purchasing/purchase_order_dlg.h"
#include "server/upload_full_sync.h"

#include <string>

using namespace purchasing_test;

namespace {

class RoadsRestart12CutVendorsTest : public BillsWithServerTest {
 protected:
  void SetUp() override {
    BillsWithServerTest::SetUp();
    Services().activeSyncRun.Wire(&ActiveSyncRun);
    test_support::ToolMenuRuns(*app_, false);
    AddVendor(kVendor);
  }
  // The vendor rows held under the name.
  int HeldVendors(const char16_t* name) {
    int rows = 0;
    ForEachInKeyOrder(app_->m_vendorTable, LIST_FULLNAME, [&](const CRecord& vendor, DWORD) {
      if (Str(vendor.GetStringValue(LIST_FULLNAME)) == name) ++rows;
    });
    return rows;
  }
  test_support::ToolMenuApp program_;
};

// The vendors emptied in the Data Manager, then brought down by a run
// whose answer is cut: the vendor typed before stays in the box, and Next
// offers to add it. Added, the next run brings the whole list: the vendor
// is held in one row, and the server's other vendors come down.
TEST_F(RoadsRestart12CutVendorsTest, AVendorAddedWhileItsListWasCutIsHeldOnceAfterTheNextRun) {
  CPurchaseOrderDlg header(nullptr);
  std::u16string kept, turned;
  gwes::test::OnModal(CPurchaseOrderDlg::kPortraitTemplate, [&](HWND dialog) {
    Choose(dialog, CPurchaseOrderDlg::kVendor, kVendor);
    EmptyFromToolMenu(dialog, CSystemConfigDlg::kDeleteVendor);
    server_.Script("{\"" + std::to_string(CMD_LIST_VENDORS) + "\": [{\"cutAfterBytes\": 150}]}");
    SyncFromToolMenu(dialog);
    server_.Script("{}");
    kept = ItemText(dialog, CPurchaseOrderDlg::kVendor);
    test_support::Rotate(DMDO_90);
    turned = ItemText(dialog, CPurchaseOrderDlg::kVendor);
    test_support::Rotate(DMDO_0);
    gwes::test::Command(dialog, CPurchaseOrderDlg::kCmdNext);
  });
  EXPECT_EQ(header.DoModal(), IDOK);
  gwes::test::ClearScripts();
  const std::vector<std::u16string> boxes = test_support::TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(u"does not exist!"), std::u16string::npos);
  EXPECT_EQ(kept, kVendor);
  EXPECT_EQ(turned, kVendor);
  EXPECT_EQ(Str(header.m_strVendor), kVendor);
  EXPECT_EQ(HeldVendors(kVendor), 1);

  // The next run resumes the list.
  test_support::ToolMenuRuns(*app_, true);
  LetProgressRun(2);
  EXPECT_TRUE(ActiveSyncRun(*app_));
  gwes::test::ClearScripts();
  test_support::TakeBoxes();
  EXPECT_EQ(HeldVendors(kVendor), 1);
  EXPECT_EQ(HeldVendors(u"Coastal Fresh Produce"), 1);
}

}  // namespace
