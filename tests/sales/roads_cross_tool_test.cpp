// Roads through the Tool menu that every screen carries: what a screen
// shows and takes after the menu's synchronisation ran over it.
#include "mfc/winapp.h"
#include "sales/receive_payment_dlg.h"
#include "sales_fixture.h"
#include "server/upload_full_sync.h"
#include "../support/message_boxes.h"

using namespace sales_test;

namespace {

// The program's application object as far as the Tool menu goes: the
// screens pass the menu's commands on to it.
class ToolMenuApp : public CWinApp {
 public:
  ToolMenuApp() : CWinApp(nullptr) {}

 protected:
  void OnSynchronize() { Services().activeSyncRun(*GetAppData()); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ToolMenuApp, CWinApp)
  ON_COMMAND(ID_SYNCHRONIZE, OnSynchronize)
END_MESSAGE_MAP()

class RoadsCrossToolTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    Services().activeSyncRun.Wire(&ActiveSyncRun);
    app_->m_bActiveSyncUpload = TRUE;
    app_->m_bActiveSyncDownload = FALSE;
  }
  // Chooses a line of a box's list as a tap on it does.
  static void Pick(HWND dialog, int nBoxId, const char16_t* name) {
    HWND box = GetDlgItem(dialog, nBoxId);
    const LRESULT line = SendMessageW(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
    ASSERT_GE(line, 0);
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(line), 0);
    SetWindowTextW(box, name);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(nBoxId, CBN_SELENDOK), reinterpret_cast<LPARAM>(box));
    gwes::test::Pump();
  }
  ToolMenuApp program_;
};

// The synchronisation run from the Receive Payment screen's Tool menu empties
// the shared customer list for building again: a customer then picked from the
// screen's list is still one of its names and the payment is taken.
TEST_F(RoadsCrossToolTest, ACustomerPickedAfterTheToolMenusSyncIsTaken) {
  AddCustomer(u"Beacon Bakery");
  AddPaymentMethod(u"Cash");
  app_->m_bActiveSyncDownload = TRUE;
  LetProgressRun(1);
  gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
    TypeName(dialog, CReceivePaymentDlg::kMethodBox, u"Cash");
    SetDlgItemTextW(dialog, CReceivePaymentDlg::kAmountBox, u"12.00");
    gwes::test::Command(dialog, ID_SYNCHRONIZE);
    test_support::TakeBoxes();
    Pick(dialog, CReceivePaymentDlg::kCustomerBox, u"Beacon Bakery");
    gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
    test_support::ExpectNoBoxes();
  });
  CReceivePaymentDlg screen(nullptr);
  screen.DoModal();
  EXPECT_EQ(HeldPayments(u"Beacon Bakery"), std::vector<long>{1200});
}

}  // namespace
