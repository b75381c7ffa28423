// A dialog from the program's own resources, as the resource compiler
// builds it: found by id, laid out in dialog units, filled from its DLGINIT
// data and driven through the test driver.
#include <algorithm>

#include "window_fixture.h"
#include "window_fixtures/window_dialogs.h"
#include "wince/rsrc.h"

using namespace gwes_test;

namespace {

INT_PTR CALLBACK PaymentProc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) {
    HRSRC init = FindResourceW(nullptr, MAKEINTRESOURCE(IDD_PAYMENT), RT_DLGINIT);
    if (init)
      gwes::ApplyDlgInit(dlg, LockResource(LoadResource(nullptr, init)), SizeofResource(nullptr, init));
    CheckRadioButton(dlg, IDC_CASH, IDC_CARD, IDC_CASH);
    return TRUE;
  }
  if (msg == WM_COMMAND && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) {
    BOOL ok = FALSE;
    UINT amount = GetDlgItemInt(dlg, IDC_AMOUNT, &ok, FALSE);
    EndDialog(dlg, LOWORD(wp) == IDOK && ok ? INT_PTR(amount) : -2);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

TEST_F(WindowTest, ADialogFromResourcesRunsWithItsDlgInit) {
  ASSERT_NE(FindResourceW(nullptr, MAKEINTRESOURCE(IDD_PAYMENT), RT_DIALOG), nullptr);
  bool ran = false;
  gwes::test::OnModal(IDD_PAYMENT, [&](HWND dlg) {
    ran = true;
    EXPECT_EQ(gwes::test::WindowText(dlg), u"Payment");
    RECT r;
    GetWindowRect(dlg, &r);
    EXPECT_EQ(r.right - r.left, 240);
    EXPECT_EQ(r.bottom - r.top, 268);
    HWND amount = GetDlgItem(dlg, IDC_AMOUNT);
    GetWindowRect(amount, &r);  // 46, 18 units inside the dialog
    EXPECT_EQ(r.left, 78);
    EXPECT_EQ(r.top, 26 + 31);
    // The DLGINIT strings reached the custom control, in order.
    EXPECT_EQ(AddedStrings(), (std::vector<std::u16string>{u"Cash", u"Cheque"}));
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_CASH), UINT(BST_CHECKED));
    gwes::test::Tap(dlg, IDC_CARD);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_CASH), UINT(BST_UNCHECKED));
    gwes::test::Tap(dlg, IDC_AMOUNT);
    gwes::test::Type("12x5");  // a number field takes digits only
    gwes::test::Tap(dlg, IDC_MEMO);
    gwes::test::Type("paid\nin full");
    EXPECT_EQ(SendDlgItemMessageW(dlg, IDC_MEMO, EM_GETLINECOUNT, 0, 0), 2);
    gwes::test::Screenshot("gwes_resource_dialog_portrait");
    DEVMODEW dm{};
    dm.dmSize = sizeof dm;
    dm.dmFields = DM_DISPLAYORIENTATION;
    dm.dmDisplayOrientation = DMDO_90;
    ASSERT_EQ(ChangeDisplaySettingsEx(nullptr, &dm, nullptr, CDS_RESET, nullptr), DISP_CHANGE_SUCCESSFUL);
    GetWindowRect(dlg, &r);  // the full-screen dialog follows the turned work area
    EXPECT_EQ(r.right - r.left, 320);
    EXPECT_EQ(r.bottom - r.top, 188);
    // A template made for portrait alone does not fit the turned screen, and
    // the layout check says where.
    const std::vector<std::string> faults = gwes::test::LayoutFaults(dlg);
    EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [](const std::string& f) {
      return f.find("dialog template 300 in landscape: control 1 (BUTTON \"OK\")") != std::string::npos &&
             f.find("leaves its dialog's client area") != std::string::npos;
    })) << ::testing::PrintToString(faults);
    dm.dmDisplayOrientation = DMDO_0;
    ChangeDisplaySettingsEx(nullptr, &dm, nullptr, CDS_RESET, nullptr);
    gwes::test::Command(dlg, IDOK);
  });
  EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCE(IDD_PAYMENT), nullptr, PaymentProc, 0), 125);
  EXPECT_TRUE(ran);
}
