// A purchase order shipped to one of two names that differ only in letter
// case: the header takes the address of the very name chosen, as it does
// for the vendor typed.
#include "purchasing/purchase_order_dlg.h"
#include "orders_fixture.h"

#include <string>

using namespace purchasing_test;

namespace {

class RoadsText8ShipToTest : public OrdersTest {
 protected:
  // Chooses the ship-to line written exactly so, as a tap in the box's
  // list does.
  static void ChooseShipTo(CPurchaseOrderDlg& header, const std::u16string& name) {
    int line = -1;
    for (int i = 0; i < header.m_shipToBox.GetCount() && line < 0; ++i) {
      CString text;
      header.m_shipToBox.GetLBText(i, text);
      if (Str(text) == name) line = i;
    }
    ASSERT_GE(line, 0) << test_support::Utf8(name);
    header.m_shipToBox.SetCurSel(line);
    header.m_shipToBox.SendMessage(WM_COMMAND, MAKEWPARAM(CPurchaseOrderDlg::kShipTo, CBN_SELENDOK),
                                   reinterpret_cast<LPARAM>(header.m_shipToBox.GetSafeHwnd()));
    gwes::test::Pump();
  }
};

TEST_F(RoadsText8ShipToTest, TheAddressIsTheVeryNameChosen) {
  AddVendorWithAddress(u"Quay Timber", u"1 Quay Road");
  AddVendorWithAddress(u"QUAY TIMBER", u"9 Mill Lane");
  for (const auto& [name, address] :
       {std::pair{u"Quay Timber", u"1 Quay Road"}, std::pair{u"QUAY TIMBER", u"9 Mill Lane"}}) {
    SCOPED_TRACE(test_support::Utf8(name));
    CPurchaseOrderDlg header(nullptr);
    gwes::test::OnModal(CPurchaseOrderDlg::kPortraitTemplate, [&](HWND dialog) {
      SetDlgItemTextW(dialog, CPurchaseOrderDlg::kVendor, name);
      ChooseShipTo(header, name);
      gwes::test::Command(dialog, CPurchaseOrderDlg::kCmdNext);
    });
    header.DoModal();
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(Str(header.m_strVendorAddress), address);
    EXPECT_EQ(Str(header.m_strShipTo), name);
    EXPECT_EQ(Str(header.m_strShipToAddress), address);
  }
}

}  // namespace
