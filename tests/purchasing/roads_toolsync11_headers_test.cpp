// Roads of a purchase order and a bill header half typed while the Tool
// menu's Data Manager empties the vendors and its synchronisation brings
// them down again, with one the desktop added meanwhile: the boxes offer
// the vendors held at each step, and the one chosen is handed on.
#include "../support/message_boxes.h"
#include "../support/screen_rotation.h"
#include "../support/server_sql.h"
#include "../support/tool_menu_app.h"
#include "app/dialogs/system_config_dlg.h"
#include "bills_server_fixture.h"
#include "purchasing/purchase_order_dlg.h"
#include "server/upload_full_sync.h"

#include <string>

using namespace purchasing_test;

namespace {

constexpr const char16_t* kAdded = u"Lakeside Packaging";

class RoadsToolsync11HeadersTest : public BillsWithServerTest {
 protected:
  void SetUp() override {
    BillsWithServerTest::SetUp();
    Services().activeSyncRun.Wire(&ActiveSyncRun);
    test_support::ToolMenuRuns(*app_, false);
    AddVendor(kVendor);
    PutTerm(u"Net 30", 30);
    test_support::ExecCompanySql(server_.dataDir(),
                                 "INSERT INTO list_records(kind, full_name, fields) SELECT kind, 'Lakeside Packaging', "
                                 "replace(replace(fields, 'Northfield Paper Supply', 'Lakeside Packaging'), "
                                 "'N200', 'N209') FROM list_records WHERE full_name = 'Northfield Paper Supply'");
  }
  static bool Offers(HWND dialog, int boxId, const char16_t* name) {
    return SendMessageW(GetDlgItem(dialog, boxId), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(name)) >= 0;
  }
  // The vendors emptied and brought down again from the Tool menu: which
  // of the held and the added vendor the box offers after each,
  // "held added" as 0s and 1s.
  static std::string EmptyAndBringVendors(HWND dialog, int boxId) {
    const auto offered = [&] {
      return std::to_string(Offers(dialog, boxId, kVendor)) + std::to_string(Offers(dialog, boxId, kAdded));
    };
    std::string seen = offered();
    EmptyFromToolMenu(dialog, CSystemConfigDlg::kDeleteVendor);
    seen += " " + offered();
    SyncFromToolMenu(dialog);
    seen += " " + offered();
    return seen;
  }
  test_support::ToolMenuApp program_;
};

// The order takes the added vendor with its address, asking nothing, and
// keeps the memo typed before the commands.
TEST_F(RoadsToolsync11HeadersTest, AnOrderTakesTheVendorTheRunBrought) {
  CPurchaseOrderDlg header(nullptr);
  std::string offered;
  std::u16string turned;
  gwes::test::OnModal(CPurchaseOrderDlg::kPortraitTemplate, [&](HWND dialog) {
    SetDlgItemTextW(dialog, CPurchaseOrderDlg::kMemo, u"Rush order");
    offered = EmptyAndBringVendors(dialog, CPurchaseOrderDlg::kVendor);
    Pick(dialog, CPurchaseOrderDlg::kVendor, kAdded);
    test_support::Rotate(DMDO_90);
    turned = ItemText(dialog, CPurchaseOrderDlg::kVendor);
    test_support::Rotate(DMDO_0);
    gwes::test::Command(dialog, CPurchaseOrderDlg::kCmdNext);
  });
  EXPECT_EQ(header.DoModal(), IDOK);
  gwes::test::ClearScripts();
  test_support::ExpectNoBoxes();
  EXPECT_EQ(offered, "10 00 11");
  EXPECT_EQ(turned, kAdded);
  EXPECT_EQ(Str(header.m_strVendor), kAdded);
  EXPECT_NE(Str(header.m_strVendorAddress).find(u"Port Avery"), std::u16string::npos);
  EXPECT_EQ(Str(header.m_strMemo), u"Rush order");
}

// The bill's vendor box follows the same commands; the terms chosen
// before them stay.
TEST_F(RoadsToolsync11HeadersTest, ABillTakesTheVendorTheRunBrought) {
  CEnterBillDlg header(nullptr);
  std::string offered;
  gwes::test::OnModal(CEnterBillDlg::kPortraitTemplate, [&](HWND dialog) {
    Pick(dialog, CEnterBillDlg::kTermsBox, u"Net 30");
    offered = EmptyAndBringVendors(dialog, CEnterBillDlg::kVendorBox);
    Pick(dialog, CEnterBillDlg::kVendorBox, kAdded);
    gwes::test::Command(dialog, CEnterBillDlg::kCmdNext);
  });
  EXPECT_EQ(header.DoModal(), IDOK);
  gwes::test::ClearScripts();
  test_support::ExpectNoBoxes();
  EXPECT_EQ(offered, "10 00 11");
  EXPECT_EQ(Str(header.m_strVendor), kAdded);
  EXPECT_EQ(Str(header.m_strTerms), u"Net 30");
}

}  // namespace
