// A dialog from the program's resources: its DLGINIT entries, its command
// bar with a menu bar and a tool bar, the list and date exchanges, the
// dialog keys through the framework's filter, and notifications by record.
#include "wnd_fixture.h"
#include "wnd_fixtures/wnd_dialogs.h"

using namespace wnd_test;

namespace {

class COrderDlg : public CDialog {
 public:
  COrderDlg() : CDialog(IDD_ORDER) {}
  CString m_strNote = u"first";
  CString m_strMethod = u"Cheque";
  int m_nMethod = 1;
  CString m_strPlace = u"Back";
  SYSTEMTIME m_date{2026, 3, 0, 14, 0, 0, 0, 0};
  std::vector<int> buttonsAtInit;
  int dateChanges = 0;
  int keysSeen = 0;

  BOOL OnInitDialog() override {
    auto* places = static_cast<CListBox*>(GetDlgItem(IDC_PLACES));
    places->AddString(u"Front");
    places->AddString(u"Back");
    CDialog::OnInitDialog();  // DLGINIT, then the members into the controls
    if (m_pWndEmptyCB != nullptr) {
      m_pWndEmptyCB->InsertMenuBar(IDR_TOOL);
      m_pWndEmptyCB->LoadToolBar(IDR_BUTTONS);
      m_pWndEmptyCB->EnableButton(ID_CMD_SECOND, FALSE);
      buttonsAtInit.push_back(m_pWndEmptyCB->GetButtonCount());
      buttonsAtInit.push_back(m_pWndEmptyCB->IsButtonEnabled(ID_CMD_SECOND));
      HMENU menu = m_pWndEmptyCB->GetMenu(0);
      buttonsAtInit.push_back(menu != nullptr ? static_cast<int>(::GetMenuItemID(::GetSubMenu(menu, 0), 0)) : -1);
    }
    return TRUE;
  }
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_NOTE, m_strNote);
    DDX_CBString(pDX, IDC_METHOD, m_strMethod);
    DDX_CBIndex(pDX, IDC_METHOD, m_nMethod);
    DDX_LBString(pDX, IDC_PLACES, m_strPlace);
    DDX_DateTimeCtrl(pDX, IDC_DATE, m_date);
  }
  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message == WM_KEYDOWN) ++keysSeen;
    return CDialog::PreTranslateMessage(pMsg);
  }

 protected:
  afx_msg void OnDateChange(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* change = reinterpret_cast<NMDATETIMECHANGE*>(pNMHDR);
    if (change->dwFlags == GDT_VALID) ++dateChanges;
    *pResult = 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COrderDlg, CDialog)
  ON_NOTIFY(DTN_DATETIMECHANGE, IDC_DATE, OnDateChange)
END_MESSAGE_MAP()

}  // namespace

TEST_F(WndTest, AResourceDialogRunsWithItsInitialDataCommandBarAndKeys) {
  COrderDlg dlg;
  gwes::test::OnModal(IDD_ORDER, [&](HWND hDlg) {
    CComboBox* method = static_cast<CComboBox*>(CWnd::FromHandle(::GetDlgItem(hDlg, IDC_METHOD)));
    EXPECT_EQ(method->GetCount(), 3);       // from DLGINIT
    EXPECT_EQ(method->GetCurSel(), 1);      // "Cheque", as the members say
    CString place;
    static_cast<CListBox*>(CWnd::FromHandle(::GetDlgItem(hDlg, IDC_PLACES)))->GetText(1, place);
    EXPECT_EQ(place, CString(u"Back"));

    // A notification record from the picker reaches its map entry.
    NMDATETIMECHANGE change{};
    change.nmhdr.hwndFrom = ::GetDlgItem(hDlg, IDC_DATE);
    change.nmhdr.idFrom = IDC_DATE;
    change.nmhdr.code = DTN_DATETIMECHANGE;
    change.dwFlags = GDT_VALID;
    ::SendMessageW(hDlg, WM_NOTIFY, IDC_DATE, reinterpret_cast<LPARAM>(&change));

    method->SetCurSel(2);
    SYSTEMTIME later{2026, 4, 0, 2, 0, 0, 0, 0};
    ::SendMessageW(::GetDlgItem(hDlg, IDC_DATE), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&later));
    ::SetFocus(::GetDlgItem(hDlg, IDC_NOTE));
    gwes::test::Type(u"X");
    gwes::test::Key(VK_RETURN);  // the default button, through the dialog's pre-translation
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // The menu's button, three buttons and a separator; the menu's first item.
  EXPECT_EQ(dlg.buttonsAtInit, (std::vector<int>{5, 0, ID_CMD_ABOUT}));
  EXPECT_EQ(dlg.m_pWndEmptyCB, nullptr);                   // gone with the modal run
  EXPECT_EQ(dlg.dateChanges, 1);
  EXPECT_GT(dlg.keysSeen, 0);
  EXPECT_EQ(dlg.m_strMethod, CString(u"Card"));
  EXPECT_EQ(dlg.m_nMethod, 2);
  EXPECT_EQ(dlg.m_strPlace, CString(u"Back"));
  EXPECT_EQ(dlg.m_date.wMonth, 4);
  EXPECT_EQ(dlg.m_date.wDay, 2);
  EXPECT_NE(dlg.m_strNote.Find(u'X'), -1);
}

TEST_F(WndTest, EscapeCancelsAndAModalRunFromAWorkerRunsOnTheInterfaceThread) {
  COrderDlg dlg;
  gwes::test::OnModal(IDD_ORDER, [&](HWND) { gwes::test::Key(VK_ESCAPE); });
  INT_PTR result = 0;
  bool done = false;
  std::thread worker([&] {
    result = dlg.DoModal();
    done = true;
  });
  EXPECT_TRUE(gwes::test::RunUntil([&] { return done; }, 5000));
  worker.join();
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(dlg.m_strNote, CString(u"first"));  // Cancel reads nothing
}

TEST_F(WndTest, AModelessDialogsCommandBarGoesWithItsWindow) {
  COrderDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_ORDER));
  ASSERT_NE(dlg.m_pWndEmptyCB, nullptr);
  HWND bar = dlg.m_pWndEmptyCB->m_hWnd;
  EXPECT_TRUE(::IsWindow(bar));
  dlg.DestroyWindow();
  EXPECT_EQ(dlg.m_pWndEmptyCB, nullptr);
  EXPECT_FALSE(::IsWindow(bar));
}
