// The bill header's vendor box typed key by key, as the input panel types:
// each key completes to the same vendor, whose open orders are offered
// once; a choice of the vendor from the list offers them again.
#include "bills_fixture.h"

#include "app/dialogs/open_txn_pick_dlg.h"
#include "purchasing/enter_bill_dlg.h"

#include <string>

using namespace purchasing_test;

namespace {

class RoadsPickers9VendorBoxTest : public BillsTest {
 protected:
  void SetUp() override {
    BillsTest::SetUp();
    AddVendor(u"ACME");
    AddVendor(u"Bolt");
    AddOrder(2, u"ACME", u"PO-UP", 100.0, 2);
  }
};

TEST_F(RoadsPickers9VendorBoxTest, AVendorTypedKeyByKeyIsOfferedItsOrdersOnce) {
  int pickers = 0;
  CEnterBillDlg header(nullptr);
  gwes::test::OnModal(CEnterBillDlg::kPortraitTemplate, [&](HWND dialog) {
    for (int i = 0; i < 2; ++i)
      gwes::test::OnModal(COpenTxnPickDlg::kPortraitTemplate, [&](HWND picker) {
        ++pickers;
        gwes::test::Command(picker, COpenTxnPickDlg::kCmdCancel);
      });
    HWND box = GetDlgItem(dialog, CEnterBillDlg::kVendorBox);
    for (char key : std::string("acme")) {
      SetFocus(GetDlgItem(box, IDC_COMBO_EDIT));
      gwes::test::Type(std::string(1, key).c_str());
    }
    EXPECT_EQ(pickers, 1);
    EXPECT_EQ(gwes::test::WindowText(box), u"ACME");
    EXPECT_EQ(TakeBoxes().size(), 1u);
    // Chosen again from the list: asked again.
    Pick(dialog, CEnterBillDlg::kVendorBox, u"ACME");
    EXPECT_EQ(pickers, 2);
    EXPECT_EQ(TakeBoxes().size(), 1u);
    gwes::test::Command(dialog, CEnterBillDlg::kCmdNext);
  });
  EXPECT_EQ(header.DoModal(), IDOK);
  EXPECT_EQ(Str(header.m_strVendor), u"ACME");
}

}  // namespace
