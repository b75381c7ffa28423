// Set-up for the tests of the shared controls and dialogs: a device folder
// and a state object of the test's own, the window system, and a host
// window over the work area that keeps the selection messages and option
// tree notifications its children send.
#pragma once

#include "app/appdata.h"
#include "app/controls/option_tree_ctrl.h"
#include "app/controls/selection_done.h"
#include "app/dialogs/system_config_dlg.h"
#include "app/frame/default_backgrounds.h"
#include "aygshell/aygshell.h"
#include "../support/device_fixture.h"
#include "gwes/msgbox.h"
#include "gwes/screen.h"
#include "gwes/testdriver.h"
#include "wince/device.h"
#include "wince/msgbox.h"
#include "wince/process.h"
#include "../support/text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace shared_test {

struct Selection {
  std::u16string text;
  int id;
  int unmatched;
};

struct TreeChange {
  int id;
  int checked;
};

class CHostWnd : public CWnd {
 public:
  std::vector<Selection> selections;
  std::vector<TreeChange> treeChanges;
  std::vector<int> commands;  // BN_CLICKED ids
  std::vector<UINT_PTR> gestures;  // ids of the controls held (NM_RECOGNIZEGESTURE)

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UWM_SELECTION_DONE) {
      selections.push_back({std::u16string(static_cast<LPCTSTR>(TakeSelectionText(wParam))), LOWORD(lParam),
                            HIWORD(lParam)});
      return 0;
    }
    if (message == WM_NOTIFY) {
      auto* hdr = reinterpret_cast<NMHDR*>(lParam);
      if (hdr->code == NM_RECOGNIZEGESTURE) {
        gestures.push_back(hdr->idFrom);
        return 0;
      }
      if (hdr->code == 0) {
        auto* change = reinterpret_cast<OptionTreeNotify*>(lParam);
        treeChanges.push_back({change->nId, change->bChecked});
        return 0;
      }
    }
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) commands.push_back(LOWORD(wParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

using test_support::Rotate;

using test_support::Str;

class SharedTest : public test_support::DeviceTest {
 protected:
  SharedTest() : DeviceTest("bq-shared") {}

  void SetUp() override {
    DeviceTest::SetUp();
    if (HasFatalFailure()) return;
    app_ = std::make_unique<CAppData>();
    EnsureDefaultBackgrounds(app_.get());
    SipShowIM(SIPF_OFF);  // an earlier test may have left the input panel up
    const RECT work = gwes::WorkAreaRect();
    ASSERT_TRUE(host_.CreateEx(0, AfxRegisterWndClass(0), u"host", WS_POPUP | WS_VISIBLE, work.left, work.top,
                               work.right - work.left, work.bottom - work.top, nullptr, nullptr));
  }
  void TearDown() override {
    if (host_.GetSafeHwnd() != nullptr) host_.DestroyWindow();
    gwes::test::Pump();
    EndWindowSystem();
    app_.reset();
    EndDevice();
  }

  // The System Configuration dialog's option tree, and a click on its row of that id.
  static COptionTreeCtrl* Tree(HWND dialog) {
    return dynamic_cast<COptionTreeCtrl*>(CWnd::FromHandlePermanent(GetDlgItem(dialog, CSystemConfigDlg::kOptionTree)));
  }
  static void Click(HWND dialog, int id) {
    COptionTreeCtrl* tree = Tree(dialog);
    for (int i = 0; i < tree->GetRowCount(); ++i)
      if (tree->GetRow(i).nId == id) tree->ClickRow(i);
  }

  std::unique_ptr<CAppData> app_;
  CHostWnd host_;
};

}  // namespace shared_test
