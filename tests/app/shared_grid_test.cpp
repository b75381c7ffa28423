// The program's grid cells edited in place: the auto-complete edit, the
// drop-down list of full names, the text dialog for multi-line cells (also
// read-only), and the read-only state that keeps every editor shut.
#include "app/controls/grid_ctrl_ex.h"
#include "app/controls/grid_in_place.h"
#include "app/dialogs/text_edit_dlg.h"
#include "shared_fixture.h"

#include <functional>

using namespace shared_test;

namespace {

constexpr UINT kGridId = 3010;

struct Notice {
  UINT code;
  int row;
  int col;
  std::u16string text;
  UINT key;
};

// Keeps the grid's notifications.
class CGridHost : public CHostWnd {
 public:
  std::vector<Notice> notices;
  std::function<void(const Notice&)> onNotice;  // runs inside the notification
  int Count(UINT code) const {
    int n = 0;
    for (const Notice& notice : notices) n += notice.code == code;
    return n;
  }

 protected:
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override {
    auto* info = reinterpret_cast<GV_DISPINFO*>(lParam);
    notices.push_back({info->hdr.code, info->item.row, info->item.col,
                       std::u16string(static_cast<LPCTSTR>(info->item.strText)), static_cast<UINT>(info->item.lParam)});
    *pResult = 0;
    if (onNotice) {
      auto hook = std::move(onNotice);
      onNotice = nullptr;
      hook(notices.back());
    }
    return TRUE;
  }
};

class GridExTest : public SharedTest {
 protected:
  void SetUp() override {
    SharedTest::SetUp();
    const RECT work = gwes::WorkAreaRect();
    ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), u"grid", WS_POPUP | WS_VISIBLE, work.left, work.top,
                                 work.right - work.left, work.bottom - work.top, nullptr, nullptr));
    CRect rect;
    parent_.GetClientRect(&rect);
    ASSERT_TRUE(grid_.Create(rect, &parent_, kGridId));
    grid_.SetColumnCount(2);
    grid_.SetFixedRowCount(1);
    grid_.SetItemText(0, 0, u"Item");
    grid_.SetItemText(0, 1, u"Memo");
    for (int r = 0; r < 3; ++r) grid_.InsertRow(u"");
    grid_.SetColumnWidth(0, 110);
    grid_.SetColumnWidth(1, 110);
    gwes::test::Pump();
  }
  void TearDown() override {
    if (grid_.GetSafeHwnd() != nullptr) grid_.DestroyWindow();
    if (parent_.GetSafeHwnd() != nullptr) parent_.DestroyWindow();
    SharedTest::TearDown();
  }
  void TapCell(int row, int col) {
    CRect rect;
    ASSERT_TRUE(grid_.GetCellRect(row, col, &rect));
    POINT pt = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(grid_.GetSafeHwnd(), &pt);
    gwes::test::Tap(pt);
    gwes::test::Pump();
  }
  // Focus on the cell, then a second tap opens its editor.
  void OpenByTap(int row, int col) {
    TapCell(row, col);
    TapCell(row, col);
  }
  CWnd* Editor(int row, int col) { return grid_.GetCell(row, col)->GetEditWnd(); }

  CGridHost parent_;
  CGridCtrlEx grid_;
};

TEST_F(GridExTest, TheConfigurationOperationsRefuseAPlaceWithoutACell) {
  CStringArray options;
  EXPECT_FALSE(grid_.SetItemInputMode(9, 0, 1));
  EXPECT_FALSE(grid_.SetItemDropList(1, 5, CBS_DROPDOWNLIST, options));
  EXPECT_FALSE(grid_.SetItemEditStyle(-1, 0, ES_READONLY));
  EXPECT_TRUE(grid_.SetItemInputMode(1, 0, 2));
  EXPECT_EQ(grid_.GetCellEx(1, 0)->m_nInputMode, 2);
}

TEST_F(GridExTest, TheInPlaceEditCompletesByTheCellsInputModeAndEscapeRestores) {
  CCustomerRecord record;
  record.SetStringById(LIST_FULLNAME, u"Acme");
  record.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_customerTable.AddRecord(&record));
  grid_.SetItemInputMode(1, 0, kLookupCustomers);
  grid_.SetItemText(1, 0, u"old");

  OpenByTap(1, 0);
  auto* edit = dynamic_cast<CGridInPlaceEdit*>(Editor(1, 0));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->m_nLookupMode, kLookupCustomers);
  EXPECT_FALSE(edit->m_bExitOnArrows);  // started by a tap
  SendMessageW(edit->GetSafeHwnd(), EM_SETSEL, 0, -1);
  gwes::test::Type("a");
  CString text;
  edit->GetWindowText(text);
  EXPECT_EQ(Str(text), u"Acme");
  gwes::test::Key(VK_RETURN);
  gwes::test::Pump();
  EXPECT_EQ(Str(grid_.GetItemText(1, 0)), u"Acme");
  ASSERT_GE(parent_.Count(GVN_ENDLABELEDIT), 1);

  OpenByTap(1, 0);
  gwes::test::Type("zz");
  gwes::test::Key(VK_ESCAPE);
  gwes::test::Pump();
  EXPECT_EQ(Str(grid_.GetItemText(1, 0)), u"Acme");
  EXPECT_EQ(Editor(1, 0), nullptr);
}

TEST_F(GridExTest, AnEditStartedByTypingEndsOnAnArrowAndATapStartedOneDoesNot) {
  grid_.SetFocusCell(2, 1);
  grid_.SetFocus();
  // A wide first key reaches the edit as a character too.
  gwes::test::Type(u"\u00e9");
  auto* edit = dynamic_cast<CGridInPlaceEdit*>(Editor(2, 1));
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->m_bExitOnArrows);
  gwes::test::Key(VK_LEFT);
  gwes::test::Pump();
  EXPECT_EQ(Str(grid_.GetItemText(2, 1)), u"\u00e9");
  EXPECT_EQ(Editor(2, 1), nullptr);

  grid_.EndEditing();
  gwes::test::Pump();
  OpenByTap(3, 1);
  ASSERT_NE(Editor(3, 1), nullptr);
  gwes::test::Key(VK_LEFT);
  gwes::test::Pump();
  EXPECT_NE(Editor(3, 1), nullptr);
  grid_.EndEditing();
  gwes::test::Pump();
}

// Each editor guards only its own end: one that ends while another's end is
// still being handled (the owner opened it meanwhile) delivers its text too.
TEST_F(GridExTest, AnEditorEndedWhileAnotherEndsStillDeliversItsText) {
  parent_.onNotice = [&](const Notice& first) {
    EXPECT_EQ(first.row, 1);
    grid_.OnEditCell(2, 1, CPoint(-1, -1), VK_LBUTTON);
    auto* second = dynamic_cast<CGridInPlaceEdit*>(Editor(2, 1));
    ASSERT_NE(second, nullptr);
    second->SetWindowText(u"second");
    second->EndEdit();
  };
  OpenByTap(1, 1);
  gwes::test::Type("first");
  gwes::test::Key(VK_RETURN);
  gwes::test::Pump();
  EXPECT_EQ(Str(grid_.GetItemText(1, 1)), u"first");
  EXPECT_EQ(Str(grid_.GetItemText(2, 1)), u"second");
  EXPECT_EQ(Editor(2, 1), nullptr);
}

TEST_F(GridExTest, AListCellShowsLastLevelsAndStoresTheFullName) {
  CStringArray options;
  options.Add(u"Cash");
  options.Add(u"Smith:Kitchen");
  options.Add(u"Smith:Kitchen:Sink");
  ASSERT_TRUE(grid_.SetItemDropList(1, 1, CBS_DROPDOWNLIST, options));
  grid_.SetItemText(1, 1, u"Cash");

  OpenByTap(1, 1);
  auto* list = dynamic_cast<CGridInPlaceList*>(Editor(1, 1));
  ASSERT_NE(list, nullptr);
  std::vector<std::u16string> shown;
  for (int i = 0; i < list->GetCount(); ++i) {
    CString line;
    list->GetLBText(i, line);
    shown.push_back(Str(line));
  }
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"Cash", u"   Kitchen", u"   Sink"}));
  EXPECT_EQ(list->GetCurSel(), 0);  // Cash, found by its shown text
  list->SetCurSel(1);
  gwes::test::Key(VK_RETURN);
  gwes::test::Pump();
  EXPECT_EQ(Str(grid_.GetItemText(1, 1)), u"Smith:Kitchen");

  // A stored sub-name matches no shown option: nothing is selected.
  OpenByTap(1, 1);
  list = dynamic_cast<CGridInPlaceList*>(Editor(1, 1));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetCurSel(), -1);
  gwes::test::Key(VK_ESCAPE);
  gwes::test::Pump();
  EXPECT_EQ(Str(grid_.GetItemText(1, 1)), u"Smith:Kitchen");
}

TEST_F(GridExTest, AnEmptyListEndsWithTheControlsOwnText) {
  ASSERT_TRUE(grid_.SetItemDropList(2, 1, CBS_DROPDOWNLIST, CStringArray()));
  grid_.SetItemText(2, 1, u"typed before");
  OpenByTap(2, 1);
  ASSERT_NE(Editor(2, 1), nullptr);
  gwes::test::Key(VK_RETURN);
  gwes::test::Pump();
  EXPECT_EQ(Str(grid_.GetItemText(2, 1)), u"typed before");
}

TEST_F(GridExTest, AMultiLineCellOpensTheTextDialogReadOnlyWhenItsStyleSays) {
  grid_.SetItemEditStyle(1, 1, 0x201004);  // editable memo
  grid_.SetItemText(1, 1, u"first");
  gwes::test::OnModal(CTextEditDlg::kPortraitTemplate, [](HWND dialog) {
    SendDlgItemMessageW(dialog, CTextEditDlg::kTextBox, EM_SETSEL, 0, -1);
    gwes::test::Type("second");
    gwes::test::Command(dialog, CTextEditDlg::kCmdOK);
  });
  OpenByTap(1, 1);
  EXPECT_EQ(Str(grid_.GetItemText(1, 1)), u"second");
  EXPECT_EQ(parent_.Count(GVN_ENDLABELEDIT), 1);

  // Read-only with text: shown, not changed; OK without a change reports nothing.
  grid_.SetItemEditStyle(2, 1, 0x201804);
  grid_.SetItemText(2, 1, u"fixed");
  gwes::test::OnModal(CTextEditDlg::kPortraitTemplate, [](HWND dialog) {
    gwes::test::Type("x");
    gwes::test::Command(dialog, CTextEditDlg::kCmdOK);
  });
  OpenByTap(2, 1);
  EXPECT_EQ(Str(grid_.GetItemText(2, 1)), u"fixed");
  EXPECT_EQ(parent_.Count(GVN_ENDLABELEDIT), 1);

  // Read-only and empty: nothing opens, not even the begin notification.
  grid_.SetItemEditStyle(3, 1, 0x201804);
  parent_.notices.clear();
  OpenByTap(3, 1);
  EXPECT_EQ(parent_.Count(GVN_BEGINLABELEDIT), 0);
}

TEST_F(GridExTest, AReadOnlyCellNeverOpensAnyEditor) {
  grid_.SetItemEditStyle(1, 1, 0x201804);
  grid_.SetItemText(1, 1, u"text");
  SetCellReadOnly(&grid_, 1, 1, TRUE);
  SetCellReadOnly(&grid_, 1, 0, TRUE);
  parent_.notices.clear();
  OpenByTap(1, 1);  // an unscripted dialog would fail the test
  OpenByTap(1, 0);
  EXPECT_EQ(Editor(1, 0), nullptr);
  EXPECT_EQ(parent_.Count(GVN_BEGINLABELEDIT), 0);
  SetCellReadOnly(&grid_, 1, 0, FALSE);
  OpenByTap(1, 0);
  EXPECT_NE(Editor(1, 0), nullptr);
  grid_.EndEditing();
  gwes::test::Pump();
}

}  // namespace
