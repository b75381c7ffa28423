// The Vendor Check screen over the stand-in server's vendor list: a vendor
// with an "&" and a balance sent as "1e3" shows 1000.00; a download that
// brings another handheld's change shows the vendor's new values, one that
// no longer lists it leaves nothing of it shown, and a turn keeps what is
// shown.
#include "purchasing/vendor_check_dlg.h"
#include "purchasing_fixture.h"
#include "../support/handheld_server.h"
#include "../support/message_boxes.h"
#include "../support/screen_rotation.h"
#include "../support/text.h"

#include <string>

using test_support::Utf8;

namespace {

class RoadsCheckVendorTest : public test_support::WithServer<purchasing_test::PurchasingTest> {
 protected:
  void ScriptVendor(const std::string& balance, const std::string& notes) {
    std::string page = R"({"145": [{"confsPara1": [)";
    if (!balance.empty())
      page += R"([["EX_FullName", "Kiln & Clay"], ["Name", "Kiln & Clay"], ["Balance", ")" + balance +
              R"("], ["Notes", ")" + notes + R"("]], )";
    page += R"([["EX_FullName", "Mill Paper"], ["Name", "Mill Paper"], ["Balance", "5"]]]}]})";
    server_.Script(page);
  }
};

TEST_F(RoadsCheckVendorTest, TheVendorOnTheScreenIsShownAsTheServerNowHoldsIt) {
  CVendorCheckDlg screen(nullptr);
  gwes::test::OnModal(CVendorCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    auto expectShown = [&](const char16_t* name, const char16_t* balance, const char16_t* notes) {
      EXPECT_EQ(ItemText(dialog, CVendorCheckDlg::kNameBox), name);
      EXPECT_EQ(ItemText(dialog, CVendorCheckDlg::kBalance), balance);
      EXPECT_EQ(ItemText(dialog, CVendorCheckDlg::kNotes), notes);
    };
    ScriptVendor("1e3", "Net 30");
    gwes::test::Command(dialog, CVendorCheckDlg::kCmdDownload);
    TypeName(dialog, CVendorCheckDlg::kNameBox, u"Kiln & Clay");
    gwes::test::Command(dialog, IDOK);
    expectShown(u"Kiln & Clay", u"1000.00", u"Net 30");

    // Another handheld's bill reached the server meanwhile.
    ScriptVendor("-0.00", "Paid up");
    gwes::test::Command(dialog, CVendorCheckDlg::kCmdDownload);
    expectShown(u"Kiln & Clay", u"0.00", u"Paid up");
    for (DWORD turn : {DMDO_90, DMDO_0}) {
      test_support::Rotate(turn);
      expectShown(u"Kiln & Clay", u"0.00", u"Paid up");
    }

    ScriptVendor("", "");
    gwes::test::Command(dialog, CVendorCheckDlg::kCmdDownload);
    expectShown(u"", u"", u"");
    gwes::test::Command(dialog, CVendorCheckDlg::kCmdExit);
  });
  screen.DoModal();
  test_support::ExpectNoBoxes();
}

}  // namespace
