// Set-up shared by the screen libraries' tests: the device and window system
// of the device fixture, a state object of the test's own, and the program's
// services with one screen library's openers wired in.
#pragma once

#include "app/appdata.h"
#include "app/controls/option_tree_ctrl.h"
#include "app/dialogs/system_config_dlg.h"
#include "app/frame/default_backgrounds.h"
#include "app/services.h"
#include "device_fixture.h"
#include "gwes/combobox.h"
#include "gwes/testdriver.h"
#include "message_boxes.h"
#include "resources/resource.h"
#include "server/sync_progress_dlg.h"
#include "store/document_tables.h"
#include "text.h"
#include "wince/device.h"
#include "wince/msgbox.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

// Both orientations with the input panel down, as a shop assistant sees
// the screen once a name box has been left: the panel would hide its lower
// half. Screens that raise the panel on purpose are pictured as they open.
inline void ScreenshotsWithPanelDown(const std::string& name) {
  SipShowIM(SIPF_OFF);
  gwes::test::Pump();
  gwes::test::ScreenshotsInBothOrientations(name);
}

class ScreenTest : public DeviceTest {
 protected:
  using WireScreens = void (*)(ProgramServices&);

  ScreenTest(const char* folderPrefix, WireScreens wire) : DeviceTest(folderPrefix), wire_(wire) {}

  void SetUp() override {
    DeviceTest::SetUp();
    if (HasFatalFailure()) return;
    Services() = ProgramServices();
    wire_(Services());
    app_ = std::make_unique<CAppData>();
    EnsureDefaultBackgrounds(app_.get());
    SipShowIM(SIPF_OFF);
  }
  void TearDown() override {
    gwes::test::Pump();
    EndWindowSystem();
    app_.reset();
    EndDevice();
  }

  // The program ends with its settings saved and starts again from them, its
  // state object made as at start.
  void StartAgain() {
    app_->SaveLoadSettings(TRUE);
    app_.reset();
    app_ = std::make_unique<CAppData>();
    EnsureDefaultBackgrounds(app_.get());
    app_->SaveLoadSettings(FALSE);
  }

  static std::u16string ItemText(HWND dialog, int id) { return gwes::test::WindowText(GetDlgItem(dialog, id)); }
  // Chooses an entry of an auto-complete box as a tap on it does.
  static void Choose(HWND dialog, int nBoxId, const char16_t* name) {
    HWND box = GetDlgItem(dialog, nBoxId);
    const LRESULT line = SendMessageW(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
    ASSERT_GE(line, 0) << Utf8(name);
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(line), 0);
    SetWindowTextW(box, name);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(nBoxId, CBN_SELENDOK), reinterpret_cast<LPARAM>(box));
    gwes::test::Pump();
  }
  // The Data Manager that opens next: its row ticked and OK pressed.
  static void TickInTheDataManager(int rowId) {
    gwes::test::OnModal(CSystemConfigDlg::kPortraitTemplate, [rowId](HWND config) {
      auto* tree = dynamic_cast<COptionTreeCtrl*>(
          CWnd::FromHandlePermanent(GetDlgItem(config, CSystemConfigDlg::kOptionTree)));
      ASSERT_NE(tree, nullptr);
      for (int i = 0; i < tree->GetRowCount(); ++i)
        if (tree->GetRow(i).nId == rowId) tree->ClickRow(i);
      gwes::test::Command(config, IDOK);
    });
  }
  // The Tool menu's "Synchronize with server" given over the open screen,
  // its progress let run: the boxes it showed.
  static std::vector<std::u16string> SyncFromToolMenu(HWND dialog) {
    LetProgressRun(1);
    gwes::test::Command(dialog, ID_SYNCHRONIZE);
    return TakeBoxes();
  }
  // The Tool menu's Data Manager given over the open screen, its row ticked
  // and OK pressed: the boxes it showed.
  static std::vector<std::u16string> EmptyFromToolMenu(HWND dialog, int rowId) {
    TickInTheDataManager(rowId);
    gwes::test::Command(dialog, ID_CONFIG);
    return TakeBoxes();
  }
  // The Data Manager opened, its row ticked and taken.
  static void ClearInTheDataManager(int rowId) {
    TickInTheDataManager(rowId);
    CSystemConfigDlg config(nullptr);
    config.DoModal();
    gwes::test::ClearScripts();
  }
  // A check screen asked for a name that is not there, right after one that
  // is, the question to add it declined: nothing of the first stays shown.
  template <class TCheckDlg>
  static void ExpectMissingNameAfter(const char16_t* known, const char16_t* knownBalance, const char16_t* missing) {
    TCheckDlg screen(nullptr);
    gwes::test::OnModal(TCheckDlg::kPortraitTemplate, [&](HWND dialog) {
      TypeName(dialog, TCheckDlg::kNameBox, known);
      gwes::test::Command(dialog, IDOK);
      ASSERT_EQ(ItemText(dialog, TCheckDlg::kBalance), knownBalance);
      TypeName(dialog, TCheckDlg::kNameBox, missing);
      wince::ScriptMessageBoxAnswer(IDNO);
      gwes::test::Command(dialog, IDOK);
      EXPECT_EQ(ItemText(dialog, TCheckDlg::kTitle), std::u16string(missing) + u" does not exist!");
      EXPECT_EQ(ItemText(dialog, TCheckDlg::kBalance), u"");
      EXPECT_EQ(ItemText(dialog, TCheckDlg::kNotes), u"");
      gwes::test::Command(dialog, TCheckDlg::kCmdExit);
    });
    screen.DoModal();
  }
  // Types into an auto-complete box: its edit field and the box itself.
  static void TypeName(HWND dialog, int boxId, const std::u16string& name) {
    HWND box = GetDlgItem(dialog, boxId);
    SetWindowTextW(GetDlgItem(box, IDC_COMBO_EDIT), name.c_str());
    SetWindowTextW(box, name.c_str());
  }
  // Lets the next progress dialogs run until their workers end them.
  static void LetProgressRun(int runs) {
    for (int i = 0; i < runs; ++i) gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
  }
  // Plays another handheld of the company: it holds none of the documents
  // this one took or brought down, and the server knows it as another
  // device (an identity of its own, its own log-on and session). Each call
  // makes a new one.
  void BecomeAnotherHandheld() {
    ASSERT_NO_FATAL_FAILURE(LeaveHandheld());
    const std::string folder = wince::DeviceFolder();
    std::filesystem::remove(wince::DeviceStateFile("deviceid"));
    ASSERT_TRUE(wince::OpenDevice(folder));  // lays out a new identity
    app_->m_bLoggedOn = FALSE;
    app_->m_strSession.Empty();
    onOther_ = true;
  }
  // Back on the test's own handheld, or on the last other one, with its
  // identity and session but none of the documents: the caller puts back
  // what it still holds.
  void BecomeThisHandheldAgain() { ReturnTo(own_, false); }
  void BecomeTheOtherHandheldAgain() { ReturnTo(other_, true); }
  bool OnAnotherHandheld() const { return onOther_; }
  bool LeftAnotherHandheld() const { return !other_.identity.empty(); }

  std::unique_ptr<CAppData> app_;

 private:
  // What the server knows a handheld by.
  struct KnownHandheld {
    std::string identity;  // the device folder's deviceid file
    CString session;
    BOOL loggedOn = FALSE;
  };
  void LeaveHandheld() {
    KnownHandheld& left = onOther_ ? other_ : own_;
    std::ifstream in(wince::DeviceStateFile("deviceid"), std::ios::binary);
    left.identity.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ASSERT_FALSE(left.identity.empty());
    left.session = app_->m_strSession;
    left.loggedOn = app_->m_bLoggedOn;
    ForgetDocuments();
  }
  void ReturnTo(const KnownHandheld& handheld, bool other) {
    ASSERT_NO_FATAL_FAILURE(LeaveHandheld());
    ASSERT_FALSE(handheld.identity.empty()) << "that handheld was never left";
    std::ofstream(wince::DeviceStateFile("deviceid"), std::ios::binary | std::ios::trunc) << handheld.identity;
    ASSERT_EQ(wince::DeviceIdBytes().size(), 26u);
    app_->m_strSession = handheld.session;
    app_->m_bLoggedOn = handheld.loggedOn;
    onOther_ = other;
  }
  void ForgetDocuments() {
    app_->m_salesTable.Delete();
    app_->m_estimateTable.Delete();
    app_->m_receivePaymentTable.Delete();
    app_->m_purchaseOrderTable.Delete();
    app_->m_billTable.Delete();
    app_->m_billPaymentTable.Delete();
    CLineItemTable().Delete();
  }

  KnownHandheld own_, other_;
  bool onOther_ = false;
  WireScreens wire_;
};

}  // namespace test_support
