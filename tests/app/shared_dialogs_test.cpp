// The shared dialogs driven through their templates: the search dialog's
// listing limit, completion and returned row, the detail dialog's save and
// delete answers, the text edit dialog, the configuration dialog's stored
// choices and side effects, and screenshots of each in both orientations.
#include "app/dialogs/detail_info_dlg.h"
#include "detail_dialog_support.h"
#include "app/dialogs/search_dlg.h"
#include "app/dialogs/system_config_dlg.h"
#include "app/dialogs/text_edit_dlg.h"
#include "app/settings_store.h"
#include "shared_fixture.h"

#include <algorithm>

using namespace shared_test;

namespace {

// Opens the shared modal dialogs and drives them from inside. Each test registers a callback with
// OnModal and then makes the blocking call, DoModal or a search function; the callback runs while
// the dialog is up, types, taps and sends commands, and has to end with one that closes it, or the
// call would not return. What the dialog left behind is checked afterwards in the record, in app_,
// in the settings and in the message box transcript. The derived fixtures add a sample record, a
// soft reset counter and a table of the deletion rows.
class DialogTest : public SharedTest {
 protected:
  // Stores each name both as the description and as the full name. The ASSERT leaves this helper
  // alone when a row cannot be added; the calling test goes on.
  void AddProducts(std::initializer_list<const char16_t*> names) {
    for (const char16_t* name : names) {
      CProductRecord record;
      record.SetStringById(PRODUCT_DES, name);
      record.SetStringById(LIST_FULLNAME, name);
      record.m_bValid = TRUE;
      ASSERT_TRUE(app_->m_productTable.AddRecord(&record));
    }
  }
  static std::u16string ItemText(HWND dialog, int id) { return gwes::test::WindowText(GetDlgItem(dialog, id)); }
  // LB_GETTEXT takes no buffer length, so an entry may have at most 255 characters plus its
  // terminator.
  static std::vector<std::u16string> ListLines(HWND list) {
    std::vector<std::u16string> lines;
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char16_t buffer[256] = {};
      SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer));
      lines.push_back(buffer);
    }
    return lines;
  }
  static void Shot(const std::string& name) {
    // Lets pending painting and timers run before the picture is taken.
    gwes::test::RunFor(200);
    EXPECT_FALSE(gwes::test::Screenshot(name).empty());
  }
};

// ---- Search ---------------------------------------------------------------------

TEST_F(DialogTest, SearchListsFromTheNearestRowUpToTheLookupSize) {
  AddProducts({u"Apple", u"Banana bread", u"Banana split", u"Cherry", u"Date", u"Elder", u"Fig"});
  // Seven products against a limit of 3: the list stops at Banana split although four more rows
  // follow.
  app_->m_nSizeLookup = 3;
  gwes::test::OnModal(CSearchDlg::kPortraitTemplate, [](HWND dialog) {
    HWND list = GetDlgItem(dialog, CSearchDlg::kList);
    EXPECT_EQ(ListLines(list), (std::vector<std::u16string>{u"Apple", u"Banana bread", u"Banana split"}));
    EXPECT_EQ(gwes::test::WindowText(dialog), u"Search product");
    // Typing moves the start of the list and does not filter it. From "ch" the nearest row is
    // Cherry whatever the case, and the two after it fill the limit of 3, so Fig is cut off.
    gwes::test::Type("ch");
    EXPECT_EQ(ListLines(list), (std::vector<std::u16string>{u"Cherry", u"Date", u"Elder"}));
    gwes::test::Command(dialog, CSearchDlg::kCmdExit);
  });
  // Leaving by Exit gives back a record that is not marked valid, which is how a caller tells that
  // nothing was chosen.
  CProductRecord product = SearchProduct();
  EXPECT_FALSE(product.m_bValid);
}

// Each OK extends the typed text by one word of the first list entry: "Ban" becomes "Banana " with
// its trailing space, and the next OK gives "Banana bread". The dialog stays open for both, so
// Exit has to close it.
TEST_F(DialogTest, SearchOkCompletesToTheNextWordOfTheTopEntry) {
  AddProducts({u"Apple", u"Banana bread", u"Banana split", u"Cherry"});
  gwes::test::OnModal(CSearchDlg::kPortraitTemplate, [](HWND dialog) {
    HWND list = GetDlgItem(dialog, CSearchDlg::kList);
    gwes::test::Type("Ban");
    // The selection is not what OK takes: the top entry is.
    SendMessageW(list, LB_SETCURSEL, 1, 0);
    gwes::test::Command(dialog, IDOK);
    EXPECT_EQ(ItemText(dialog, CSearchDlg::kTextBox), u"Banana ");
    EXPECT_NE(gwes::test::ActiveModal(), nullptr);  // OK never closes it
    gwes::test::Command(dialog, IDOK);
    EXPECT_EQ(ItemText(dialog, CSearchDlg::kTextBox), u"Banana bread");
    EXPECT_EQ(ListLines(list).front(), u"Banana bread");
    gwes::test::Command(dialog, CSearchDlg::kCmdExit);
  });
  SearchProduct();
}

TEST_F(DialogTest, AddToFormReadsTheSelectedRowAndWithoutSelectionCancels) {
  AddProducts({u"Apple", u"Pear"});
  gwes::test::OnModal(CSearchDlg::kPortraitTemplate, [](HWND dialog) {
    HWND list = GetDlgItem(dialog, CSearchDlg::kList);
    SendMessageW(list, LB_SETCURSEL, 1, 0);
    // LB_SETCURSEL sends the parent no LBN_SELCHANGE, unlike a tap. The test sends it by hand so
    // that the dialog fills its full text box.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(CSearchDlg::kList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    EXPECT_EQ(ItemText(dialog, CSearchDlg::kFullText), u"Pear");
    gwes::test::Command(dialog, CSearchDlg::kCmdAddToForm);
  });
  CProductRecord chosen = SearchProduct();
  EXPECT_TRUE(chosen.m_bValid);
  EXPECT_EQ(Str(chosen.GetStringValue(PRODUCT_DES)), u"Pear");

  gwes::test::OnModal(CSearchDlg::kPortraitTemplate,
                      [](HWND dialog) { gwes::test::Command(dialog, CSearchDlg::kCmdAddToForm); });
  // The record is given a value beforehand, so the check can tell "left alone" from "overwritten
  // with nothing". The FALSE result is the caller's sign that there was no selection.
  CProductRecord untouched;
  untouched.SetStringById(PRODUCT_DES, u"kept");
  EXPECT_FALSE(SearchRecord(PRODUCT_DES, &untouched, &app_->m_productTable));
  EXPECT_EQ(Str(untouched.GetStringValue(PRODUCT_DES)), u"kept");
}

TEST_F(DialogTest, SearchShowsASubNameWithoutItsFirstLevelAndFiltersByWord) {
  CStringArray kinds;
  kinds.Add(u"Service");
  // The filter word is "Service" and the stored type is "service", so the match must ignore case.
  // "Inventory Part" does not match and drops out of the filtered list.
  for (auto [name, type] : {std::pair{u"Tools:Saw:Hand", u"Inventory Part"}, std::pair{u"Labour", u"service"}}) {
    CProductRecord record;
    record.SetStringById(PRODUCT_DES, name);
    record.SetStringById(PRODUCT_TYPE, type);
    record.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_productTable.AddRecord(&record));
  }
  // A row stored without a type passes the filter.
  ASSERT_TRUE(app_->m_productTable.OpenFirst(PRODUCT_DES));
  // This row is written straight to the database with a description and no other property, so it
  // has no type property at all, which differs from an empty type.
  CCeDBProp name(PRODUCT_DES, CEVT_LPWSTR);
  name.SetString(u"Misc");
  CCeDBRecord bare;
  bare.AddProp(&name);
  ASSERT_TRUE(app_->m_productTable.GetDatabase().AddRecord(&bare));
  gwes::test::OnModal(CSearchDlg::kPortraitTemplate, [](HWND dialog) {
    EXPECT_EQ(ListLines(GetDlgItem(dialog, CSearchDlg::kList)), (std::vector<std::u16string>{u"Labour", u"Misc"}));
    gwes::test::Command(dialog, CSearchDlg::kCmdExit);
  });
  CProductRecord record;
  SearchRecordWithText(PRODUCT_DES, 0x6b, kinds, &record, &app_->m_productTable);

  // The same rows without a filter. "Tools:Saw:Hand" now appears as three spaces and "Saw:Hand":
  // the first level is dropped and the indent marks the entry as a sub-name.
  gwes::test::OnModal(CSearchDlg::kPortraitTemplate, [](HWND dialog) {
    EXPECT_EQ(ListLines(GetDlgItem(dialog, CSearchDlg::kList)),
              (std::vector<std::u16string>{u"Labour", u"Misc", u"   Saw:Hand"}));
    gwes::test::Command(dialog, CSearchDlg::kCmdExit);
  });
  SearchRecord(PRODUCT_DES, &record, &app_->m_productTable);
}

// ---- Detail ---------------------------------------------------------------------

class DetailTest : public DialogTest {
 protected:
  // The last argument of each field call says whether the field is visible. The key and "Hidden"
  // are not, so the grid has four rows: 0 Name, 1 Balance, 2 Active and 3 Note. The tests below
  // address rows by these numbers, while the record uses the ids 2 to 5, so adding a visible field
  // in between shifts the rows.
  void SetUp() override {
    DialogTest::SetUp();
    record_.SetKeyField(1, FIELD_SHORT, u"No", u"", FALSE);
    record_.AddField(2, FIELD_STRING, u"Name", u"Name", TRUE);
    record_.AddField(3, FIELD_DOUBLE, u"Balance", u"Balance", TRUE);
    record_.AddExtraField(4, FIELD_BOOL, u"Active", u"", TRUE);
    record_.AddExtraField(5, FIELD_STRING, u"Note", u"", TRUE);
    record_.AddExtraField(6, FIELD_STRING, u"Hidden", u"", FALSE);
    record_.SetShortValue(&record_.m_keyField, 7);
    record_.SetStringById(2, u"Acme");
    record_.SetDoubleById(3, 12.5);
    record_.SetBoolById(4, TRUE);
    // The doubled backslash puts a backslash and the letter n into the record, not a line break.
    // The tests rely on this stored form.
    record_.SetStringById(5, u"one\\ntwo");
    record_.SetStringById(6, u"secret");
  }
  // The dialogs receive a pointer to this record, so it has to outlive each DoModal call.
  CRecord record_;
};

// m_nReadOnly is not set here, so this is how the dialog behaves by default; the editing tests set
// it to 0. The key is left out of the grid but shown in its own caption and box.
TEST_F(DetailTest, ReadOnlyListsTheVisibleFieldsAndOnlyExits) {
  CDetailInfoDlg dialog(nullptr);
  dialog.m_pRecord = &record_;
  gwes::test::OnModal(CDetailInfoDlg::kPortraitTemplate, [](HWND hwnd) {
    CGridCtrlEx* grid = DetailGrid(hwnd);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetRowCount(), 4);  // the key and "Hidden" are not visible
    EXPECT_EQ(Str(grid->GetItemText(0, 0)), u"Name");
    EXPECT_EQ(Str(grid->GetItemText(1, 1)), u"12.50");
    EXPECT_EQ(Str(grid->GetItemText(2, 1)), u"true");
    EXPECT_EQ(Str(grid->GetItemText(3, 1)), u"one\\ntwo");
    EXPECT_TRUE(grid->GetItemState(0, 1) & GVIS_READONLY);
    EXPECT_EQ(ItemText(hwnd, CDetailInfoDlg::kKeyCaption), u"No");
    EXPECT_EQ(ItemText(hwnd, CDetailInfoDlg::kKeyBox), u"7");
    TapDetailRow(hwnd, 3);
    // The grid shows the stored backslash and n, and the value box turns them into a real line
    // break.
    EXPECT_EQ(ItemText(hwnd, CDetailInfoDlg::kValueBox), u"one\ntwo");
    // Tapping a row of a read-only dialog fills the value box without giving it the focus. In the
    // editable dialog the same tap does move the focus there.
    EXPECT_NE(GetFocus(), GetDlgItem(hwnd, CDetailInfoDlg::kValueBox));
    Shot(CAppData().IsLandscapeScreen() ? "detail_landscape" : "detail_portrait");
    gwes::test::Command(hwnd, CDetailInfoDlg::kCmdExit);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // Showing the note with a real line break must not change the stored form.
  EXPECT_EQ(Str(record_.GetStringValue(5)), u"one\\ntwo");
}

// Goes through both ways of closing with IDOK. Save writes the edited rows into the record; Delete
// leaves the record as it is and sets m_nDeleteRequested to 1. A caller must therefore look at
// that flag as well as at the result, and do the deletion itself.
TEST_F(DetailTest, SaveWritesTheChangedRowsBackAndDeleteOnlyAsks) {
  {
    CDetailInfoDlg dialog(nullptr);
    dialog.m_pRecord = &record_;
    dialog.m_nReadOnly = 0;
    gwes::test::OnModal(CDetailInfoDlg::kPortraitTemplate, [](HWND hwnd) {
      TapDetailRow(hwnd, 0);
      EXPECT_EQ(GetFocus(), GetDlgItem(hwnd, CDetailInfoDlg::kValueBox));
      // Typing replaces the old value: "Acme" becomes "Beta", not "AcmeBeta". The grid cell
      // follows before anything is saved.
      gwes::test::Type("Beta");
      EXPECT_EQ(Str(DetailGrid(hwnd)->GetItemText(0, 1)), u"Beta");
      TapDetailRow(hwnd, 1);
      gwes::test::Type("1234567.89");
      TapDetailRow(hwnd, 2);
      // The Active row shows "true", but a typed "0" is taken as false when saved.
      gwes::test::Type("0");
      gwes::test::Command(hwnd, CDetailInfoDlg::kCmdSave);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nDeleteRequested, 0);
  }
  EXPECT_EQ(Str(record_.GetStringValue(2)), u"Beta");
  // The expected number goes through the same text conversion as the dialog's, so the comparison
  // can be exact and does not depend on how the compiler rounds the literal.
  CField parsed(3, u"Balance", u"", FIELD_DOUBLE, TRUE);
  parsed.SetValueFromText(u"1234567.89");
  EXPECT_EQ(record_.GetDoubleValue(3), parsed.m_dValue);
  EXPECT_FALSE(record_.GetBoolValue(4));
  EXPECT_EQ(Str(record_.GetStringValue(5)), u"one\\ntwo");  // untouched
  EXPECT_EQ(Str(record_.GetStringValue(6)), u"secret");

  // A second dialog on the record as saved, so the delete part starts from "Beta" and a fresh
  // request flag.
  CDetailInfoDlg dialog(nullptr);
  dialog.m_pRecord = &record_;
  dialog.m_nReadOnly = 0;
  gwes::test::OnModal(CDetailInfoDlg::kPortraitTemplate, [](HWND hwnd) {
    Shot("detail_edit_portrait");
    // Delete asks first; No keeps the record and the dialog.
    wince::ScriptMessageBoxAnswer(IDNO);
    gwes::test::Command(hwnd, CDetailInfoDlg::kCmdDelete);
    // After No the same dialog must still be the active one; the second Delete command below
    // depends on that.
    EXPECT_EQ(gwes::test::ActiveModal(), hwnd);
    wince::ScriptMessageBoxAnswer(IDYES);
    gwes::test::Command(hwnd, CDetailInfoDlg::kCmdDelete);
  });
  // The boxes are shown inside DoModal, so clearing the transcript here means that the two entries
  // counted below are the No and the Yes.
  wince::ClearMessageBoxTranscript();
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_nDeleteRequested, 1);
  const auto boxes = wince::MessageBoxTranscript();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, u"Delete this record?");
  // The mask strips the icon and default button bits and leaves the set of buttons.
  EXPECT_EQ(boxes[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(Str(record_.GetStringValue(2)), u"Beta");
}

// The editable dialog's Delete button shows the bin the other screens'
// Delete buttons show, not a cross that reads as Cancel.
TEST_F(DetailTest, DeleteShowsTheDeletePictureOfTheOtherScreens) {
  HDC screen = GetDC(nullptr);
  // Each bitmap needs a memory DC of its own, because both are read side by side in the loop.
  HDC detail = CreateCompatibleDC(screen), other = CreateCompatibleDC(screen);
  HBITMAP detailStrip = LoadBitmapW(nullptr, MAKEINTRESOURCE(CDetailInfoDlg::kEditToolbarBitmap));
  HBITMAP otherStrip = LoadBitmapW(nullptr, MAKEINTRESOURCE(IDB_STOCK_COUNT_REPORT_TOOLBAR));  // upload, delete, exit
  ASSERT_NE(detailStrip, nullptr);
  ASSERT_NE(otherStrip, nullptr);
  HGDIOBJ oldDetail = SelectObject(detail, detailStrip), oldOther = SelectObject(other, otherStrip);
  int differ = 0;
  // The pictures are 20 pixels wide, so columns 20 to 39 hold the second one, which is the bin in
  // both strips. The loop counts differing pixels over that 20 by 20 square.
  for (int y = 0; y < 20; ++y)
    for (int x = 20; x < 40; ++x) differ += GetPixel(detail, x, y) != GetPixel(other, x, y);
  EXPECT_EQ(differ, 0);
  // A bitmap cannot be deleted while it is selected into a DC, so the old objects go back first,
  // then the bitmaps are deleted, and the DCs last.
  SelectObject(detail, oldDetail);
  SelectObject(other, oldOther);
  DeleteObject(detailStrip);
  DeleteObject(otherStrip);
  DeleteDC(detail);
  DeleteDC(other);
  ReleaseDC(nullptr, screen);
}

// Guards against saving a row from its displayed text. 8.875 is exact in binary but shows as 8.88;
// if Save read back every row, the balance would lose its third decimal although just the name was
// edited.
TEST_F(DetailTest, SaveLeavesTheRowsNotChangedAsTheyWere) {
  record_.SetDoubleById(3, 8.875);
  CDetailInfoDlg dialog(nullptr);
  dialog.m_pRecord = &record_;
  dialog.m_nReadOnly = 0;
  gwes::test::OnModal(CDetailInfoDlg::kPortraitTemplate, [](HWND hwnd) {
    EXPECT_EQ(Str(DetailGrid(hwnd)->GetItemText(1, 1)), u"8.88");
    TapDetailRow(hwnd, 0);
    gwes::test::Type("Beta");
    gwes::test::Command(hwnd, CDetailInfoDlg::kCmdSave);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(Str(record_.GetStringValue(2)), u"Beta");
  EXPECT_EQ(record_.GetDoubleValue(3), 8.875);
}

TEST_F(DetailTest, LandscapeScreenshot) {
  // The screen is turned before the dialog opens, so it comes up laid out for landscape.
  ASSERT_EQ(Rotate(DMDO_90), DISP_CHANGE_SUCCESSFUL);
  CDetailInfoDlg dialog(nullptr);
  dialog.m_pRecord = &record_;
  dialog.m_nReadOnly = 0;
  // OnModal is given the portrait template's id although the screen is in landscape: that id
  // stands for the dialog in both orientations.
  gwes::test::OnModal(CDetailInfoDlg::kPortraitTemplate, [](HWND hwnd) {
    TapDetailRow(hwnd, 0);
    Shot("detail_landscape");
    gwes::test::Command(hwnd, CDetailInfoDlg::kCmdExit);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// ---- Text edit ----------------------------------------------------------------------

TEST_F(DialogTest, TextEditReturnsTheEditedTextAndReadOnlyKeepsIt) {
  CTextEditDlg edit(nullptr);
  edit.m_strText = u"Deliver to the back door.";
  gwes::test::OnModal(CTextEditDlg::kPortraitTemplate, [](HWND hwnd) {
    EXPECT_EQ(GetFocus(), GetDlgItem(hwnd, CTextEditDlg::kTextBox));
    // Selects the whole text, so what is typed replaces the old sentence instead of being added to
    // it.
    SendDlgItemMessageW(hwnd, CTextEditDlg::kTextBox, EM_SETSEL, 0, -1);
    gwes::test::Type("Ring twice.\nThen wait.");
    Shot("text_edit_portrait");
    gwes::test::Command(hwnd, CTextEditDlg::kCmdOK);
  });
  EXPECT_EQ(edit.DoModal(), IDOK);
  // The typed line feed comes back as a carriage return and line feed, the line ending a Windows
  // edit control uses.
  EXPECT_EQ(Str(edit.m_strText), u"Ring twice.\r\nThen wait.");

  ASSERT_EQ(Rotate(DMDO_90), DISP_CHANGE_SUCCESSFUL);
  SipShowIM(SIPF_OFF);
  CTextEditDlg view(nullptr);
  view.m_bReadOnly = 1;
  view.m_strText = u"Fixed text";
  gwes::test::OnModal(CTextEditDlg::kPortraitTemplate, [](HWND hwnd) {
    // The keys are sent as in the editable run, but the box must keep its text. The run then
    // closes by Exit, which gives IDCANCEL.
    gwes::test::Type("xyz");
    EXPECT_EQ(ItemText(hwnd, CTextEditDlg::kTextBox), u"Fixed text");
    RECT box;
    GetWindowRect(GetDlgItem(hwnd, CTextEditDlg::kTextBox), &box);
    EXPECT_GT(box.right - box.left, 280);  // laid out from the landscape template
    Shot("text_edit_landscape");
    gwes::test::Command(hwnd, CTextEditDlg::kCmdExit);
  });
  EXPECT_EQ(view.DoModal(), IDCANCEL);
}

// ---- Search screenshots ------------------------------------------------------------------

TEST_F(DialogTest, SearchScreenshotsInBothOrientations) {
  AddProducts({u"Apple", u"Banana bread", u"Banana split", u"Cherry", u"Garden:Hose", u"Garden:Rake"});
  // Portrait has to come first: the screen is turned at the start of the second round and is not
  // turned back in this test.
  for (const char* name : {"search_portrait", "search_landscape"}) {
    // The conversion to std::string makes this compare characters; comparing the two pointers
    // would depend on whether the literals share storage.
    if (std::string(name) == "search_landscape") {
      ASSERT_EQ(Rotate(DMDO_90), DISP_CHANGE_SUCCESSFUL);
    }
    gwes::test::OnModal(CSearchDlg::kPortraitTemplate, [name](HWND dialog) {
      HWND list = GetDlgItem(dialog, CSearchDlg::kList);
      // Row 1 is selected and announced by hand so that the picture shows the full text box
      // filled.
      SendMessageW(list, LB_SETCURSEL, 1, 0);
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(CSearchDlg::kList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
      Shot(name);
      gwes::test::Command(dialog, CSearchDlg::kCmdExit);
    });
    SearchProduct();
  }
}

// ---- System configuration ------------------------------------------------------------

class ConfigTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Counts the soft resets a dialog asks for, so a test can check whether one was requested and
    // how often.
    wince::SetSoftResetHandler([this] { ++resets_; });
  }
  void TearDown() override {
    // The handler holds a pointer to this fixture, so it is removed before the fixture is torn
    // down.
    wince::SetSoftResetHandler(nullptr);
    DialogTest::TearDown();
  }
  // Looks a row up by its id, so the tests do not depend on the order of the tree. Gives -1 when
  // no row has the id.
  static int RowOf(COptionTreeCtrl* tree, int id) {
    for (int i = 0; i < tree->GetRowCount(); ++i)
      if (tree->GetRow(i).nId == id) return i;
    return -1;
  }
  int resets_ = 0;
};

// Clicking toggles a row, so the starting values matter: preview begins on and ends off, while
// server printing and sync upload begin off and end on. Most effects are then read from app_, the
// registration and the keyboard question from the platform's records.
TEST_F(ConfigTest, OkStoresTheChoicesAndAppliesTheirEffects) {
  app_->m_bPrintPreview = TRUE;
  app_->m_bActiveSync = TRUE;
  CCustomerRecord customer;
  customer.SetStringById(LIST_FULLNAME, u"Acme");
  customer.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_customerTable.AddRecord(&customer));
  // The customer's name is kept in a list beside the table. Both are filled, because the deletion
  // has to empty both.
  app_->m_customerNames.Add(u"Acme");
  // The shortcut function takes writable strings, so the paths are arrays rather than literals.
  // The target given here is the program path expected in the registration below.
  TCHAR link[] = u"\\Windows\\Start Menu\\Programs\\Brookmere.lnk";
  TCHAR target[] = u"\\Program Files\\Brookmere\\BQPPC.exe";
  ASSERT_TRUE(SHCreateShortcut(link, target));

  gwes::test::OnModal(CSystemConfigDlg::kPortraitTemplate, [](HWND dialog) {
    COptionTreeCtrl* tree = Tree(dialog);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetRowCount(), 51);
    EXPECT_TRUE(tree->GetCheck(CSystemConfigDlg::kPreview));
    EXPECT_TRUE(tree->GetCheck(CSystemConfigDlg::kPortrait));
    EXPECT_FALSE(tree->GetCheck(CSystemConfigDlg::kLandscape));
    EXPECT_TRUE(tree->IsScrollBarShown());
    // Six rows are ticked in one run, so their effects have to work together. Landscape stands
    // last; clicking it also clears Portrait, as the two exclude each other.
    for (int id : {CSystemConfigDlg::kServerPrint, CSystemConfigDlg::kPreview, CSystemConfigDlg::kSyncUpload,
                   CSystemConfigDlg::kDeleteCustomer, CSystemConfigDlg::kFloatKeyboard, CSystemConfigDlg::kLandscape})
      tree->ClickRow(RowOf(tree, id));
    EXPECT_FALSE(tree->GetCheck(CSystemConfigDlg::kPortrait));
    gwes::test::Command(dialog, IDOK);
  });
  CSystemConfigDlg config(nullptr);
  EXPECT_EQ(config.DoModal(), IDOK);

  EXPECT_TRUE(app_->m_bPrintToServer);
  EXPECT_FALSE(app_->m_bPrintPreview);
  EXPECT_TRUE(app_->m_bActiveSyncUpload);
  EXPECT_EQ(app_->m_customerTable.HasRows(), 0);
  EXPECT_EQ(app_->m_customerNames.GetSize(), 0);
  EXPECT_TRUE(app_->IsLandscapeScreen());
  // Run after a synchronisation: sync on with upload.
  bool registered = false;
  for (const auto& r : wince::RunAtEventRegistrations())
    registered |= r.event == 2 && r.program == u"\\Program Files\\Brookmere\\BQPPC.exe";
  EXPECT_TRUE(registered);
  // The floating keyboard: stored at once, and the soft reset offered and taken.
  EXPECT_TRUE(app_->m_bSipDragStyle);
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{
                            u"System needs to soft-reset to activate keyboard setting. Do you want to reset now?"});
  EXPECT_EQ(resets_, 1);
}

// Opens the dialog already in landscape and confirms it without a net change. The orientation must
// stay, the run-after-sync registration must exist exactly once, and neither the keyboard question
// nor the Today entry may appear.
TEST_F(ConfigTest, OkWithNothingChangedRenewsTheRegistrationAndOrientationOnly) {
  ASSERT_EQ(Rotate(DMDO_90), DISP_CHANGE_SUCCESSFUL);
  app_->m_bActiveSync = TRUE;
  app_->m_bActiveSyncDownload = TRUE;
  TCHAR link[] = u"\\Windows\\Start Menu\\Programs\\Brookmere.lnk";
  TCHAR target[] = u"\\Program Files\\Brookmere\\BQPPC.exe";
  ASSERT_TRUE(SHCreateShortcut(link, target));
  gwes::test::OnModal(CSystemConfigDlg::kPortraitTemplate, [](HWND dialog) {
    COptionTreeCtrl* tree = Tree(dialog);
    EXPECT_TRUE(tree->GetCheck(CSystemConfigDlg::kLandscape));
    // Today screen off and on again: unchanged at OK.
    tree->ClickRow(RowOf(tree, CSystemConfigDlg::kTodayScreen));
    // The second click puts the tick back, so OK has to compare the final state with the state at
    // the start and not react to the row having been clicked.
    tree->ClickRow(RowOf(tree, CSystemConfigDlg::kTodayScreen));
    gwes::test::Command(dialog, IDOK);
  });
  CSystemConfigDlg config(nullptr);
  EXPECT_EQ(config.DoModal(), IDOK);
  EXPECT_TRUE(app_->IsLandscapeScreen());
  int registrations = 0;
  for (const auto& r : wince::RunAtEventRegistrations()) registrations += r.event == 2;
  EXPECT_EQ(registrations, 1);
  EXPECT_TRUE(BoxTexts().empty());  // no keyboard question
  EXPECT_EQ(resets_, 0);
  HKEY key = nullptr;
  // The open must fail: the key would exist if the dialog had written the Today item. With no key
  // opened, there is no handle to close.
  EXPECT_NE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Today\\Items\\\"Corvane BQ\"", 0, 0, &key),
            ERROR_SUCCESS);
}

// A tick on a deletion row is a request that OK carries out. Cancel has to drop it together with
// the other choices, so the customer, the print setting and the orientation stay, and no box
// appears.
TEST_F(ConfigTest, CancelAfterTickingAllDataDeletesNothing) {
  CCustomerRecord customer;
  customer.SetStringById(LIST_FULLNAME, u"Acme");
  customer.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_customerTable.AddRecord(&customer));
  gwes::test::OnModal(CSystemConfigDlg::kPortraitTemplate, [](HWND dialog) {
    COptionTreeCtrl* tree = Tree(dialog);
    tree->ClickRow(RowOf(tree, CSystemConfigDlg::kDeleteAll));
    tree->ClickRow(RowOf(tree, CSystemConfigDlg::kServerPrint));
    gwes::test::Command(dialog, IDCANCEL);
  });
  CSystemConfigDlg config(nullptr);
  EXPECT_EQ(config.DoModal(), IDCANCEL);
  EXPECT_EQ(app_->m_customerTable.HasRows(), 1);
  EXPECT_FALSE(app_->m_bPrintToServer);
  EXPECT_FALSE(app_->IsLandscapeScreen());
  EXPECT_TRUE(BoxTexts().empty());
}

// ---- The Data Manager's deletions ----------------------------------------------------------

class DataManagerTest : public ConfigTest {
 protected:
  // One row of the Delete group: the table it empties and the list
  // download marks it drops.
  struct Entry {
    int row;
    CTable* table;
    // Numbers of the download lists whose marks this row removes; empty for a table without such a
    // mark.
    std::vector<int> marks;
  };
  // The expected link between the rows of the Delete group and the data: eleven rows, five of them
  // with marks. Each mark belongs to one row, so ticking the vendor row must drop 145, 149, 150
  // and 157 and leave the other five. The pointers lead into app_, so the result can be rebuilt at
  // will and is good for as long as app_ lives.
  std::vector<Entry> Entries() {
    CAppData& a = *app_;
    return {
        {CSystemConfigDlg::kDeleteCustomer, &a.m_customerTable, {37}},
        {CSystemConfigDlg::kDeleteVendor, &a.m_vendorTable, {145, 149, 150, 157}},
        {CSystemConfigDlg::kDeleteEmployee, &a.m_staffTable, {146}},
        {CSystemConfigDlg::kDeleteAccount, &a.m_accountTable, {156}},
        {CSystemConfigDlg::kDeletePayrollItem, &a.m_payrollItemTable, {147, 148}},
        {CSystemConfigDlg::kDeleteReceivePayment, &a.m_receivePaymentTable, {}},
        {CSystemConfigDlg::kDeleteDeposits, &a.m_paymentDepositTable, {}},
        {CSystemConfigDlg::kDeleteTimeTracking, &a.m_timeTrackingTable, {}},
        {CSystemConfigDlg::kDeleteNewComponents, &a.m_nameIndexTable, {}},
        {CSystemConfigDlg::kDeleteCheckRegister, &a.m_checkRegisterTable, {}},
        {CSystemConfigDlg::kDeleteStockCount, &a.m_stockCheckTable, {}},
    };
  }
  // The marks of all the entries above taken together. A mark added to an entry has to be added
  // here too, or no test writes it or looks for it.
  static constexpr int kMarks[] = {37, 145, 146, 147, 148, 149, 150, 156, 157};
  // Builds the settings name of a list's mark: 37 gives "lastIDItem37".
  static CString MarkName(int list) {
    CString name;
    name.Format(u"lastIDItem%d", list);
    return name;
  }
  // The default text comes back when the entry is missing, so the test tells a dropped mark from a
  // stored one by it. A mark stored as "(none)" would count as missing.
  static bool HasEntry(const CString& name) {
    return CSettingsStore::GetString(u"download", name, u"(none)") != u"(none)";
  }
  // Adds one valid row of the given record type. Property 0x51 is set for every type, so one
  // template serves all the tables.
  template <class Record>
  static void AddRow(CTable& table) {
    Record row;
    row.SetStringById(0x51, u"kept");
    row.m_bValid = TRUE;
    ASSERT_TRUE(table.AddRecord(&row));
  }
  // Gives every table a row and every mark a value, so that what a deletion should spare is there
  // to be lost. The text "7" serves merely as something present.
  void FillEveryTableAndMark() {
    AddRow<CCustomerRecord>(app_->m_customerTable);
    AddRow<CVendorRecord>(app_->m_vendorTable);
    AddRow<CStaffRecord>(app_->m_staffTable);
    AddRow<CAccountRecord>(app_->m_accountTable);
    AddRow<CPayrollItemRecord>(app_->m_payrollItemTable);
    AddRow<CReceivePaymentRecord>(app_->m_receivePaymentTable);
    AddRow<CPaymentDepositRecord>(app_->m_paymentDepositTable);
    AddRow<CTimeTrackingRecord>(app_->m_timeTrackingTable);
    AddRow<CNameIndexRecord>(app_->m_nameIndexTable);
    AddRow<CCheckRegisterRecord>(app_->m_checkRegisterTable);
    AddRow<CStockCheckRecord>(app_->m_stockCheckTable);
    for (int list : kMarks) CSettingsStore::WriteString(u"download", MarkName(list), u"7");
  }
  // Runs the dialog with the given rows ticked and OK.
  static void TickAndOk(std::vector<int> rows) {
    // The callback gets its own copy of the row ids and clicks them in the given order, one click
    // per row, which ticks a row that was clear. The dialog is created after the callback is
    // registered.
    gwes::test::OnModal(CSystemConfigDlg::kPortraitTemplate, [rows](HWND dialog) {
      COptionTreeCtrl* tree = Tree(dialog);
      for (int id : rows) tree->ClickRow(RowOf(tree, id));
      gwes::test::Command(dialog, IDOK);
    });
    CSystemConfigDlg config(nullptr);
    EXPECT_EQ(config.DoModal(), IDOK);
  }
};

// One round per deletion row: fill everything, tick that row alone, then look at all tables and
// marks. This catches a row tied to the wrong table as well as one that deletes too much.
TEST_F(DataManagerTest, EachRowEmptiesItsOwnTableAndDropsItsOwnMarksOnly) {
  for (const Entry& ticked : Entries()) {
    SCOPED_TRACE(ticked.row);
    // Filled anew in each round, because the previous round removed a table's rows and perhaps
    // some marks.
    FillEveryTableAndMark();
    TickAndOk({ticked.row});
    // Both sides are truth values: a table must have rows exactly when it is not the ticked one.
    // The row count is left out of it, so rows added by earlier rounds do not matter.
    for (const Entry& e : Entries()) EXPECT_EQ(e.table->HasRows() != 0, e.row != ticked.row) << e.row;
    for (int list : kMarks) {
      const bool dropped = std::find(ticked.marks.begin(), ticked.marks.end(), list) != ticked.marks.end();
      // The mark must be gone exactly when the ticked row lists it. For the customer row, 37 is
      // gone and the other eight remain; for a row without marks, all nine remain.
      EXPECT_EQ(HasEntry(MarkName(list)), !dropped) << list;
    }
    // Put back what the row emptied for the next case.
    for (const Entry& e : Entries()) e.table->Create();
  }
}

TEST_F(DataManagerTest, AllDataEmptiesEveryTableAndDropsEveryMark) {
  FillEveryTableAndMark();
  // The two name lists are filled as well, since emptying the customer and vendor tables must not
  // leave their names behind.
  app_->m_customerNames.Add(u"kept");
  app_->m_vendorNames.Add(u"kept");
  TickAndOk({CSystemConfigDlg::kDeleteAll});
  for (const Entry& e : Entries()) EXPECT_EQ(e.table->HasRows(), 0) << e.row;
  for (int list : kMarks) EXPECT_FALSE(HasEntry(MarkName(list))) << list;
  EXPECT_EQ(app_->m_customerNames.GetSize(), 0);
  EXPECT_EQ(app_->m_vendorNames.GetSize(), 0);
}

// Time tracking keeps one mark per company, named "TimeTrackingTo" plus the company; the bare name
// belongs to the default. The deletion works from m_companyList, so North and South are dropped
// and West, which is not listed, stays.
TEST_F(DataManagerTest, TimeTrackingDropsTheMarkOfTheDefaultAndOfEachListedCompany) {
  app_->m_companyList.Add(u"North");
  app_->m_companyList.Add(u"South");
  for (const char16_t* company : {u"", u"North", u"South", u"West"})
    CSettingsStore::WriteString(u"download", CString(u"TimeTrackingTo") + company, u"2026-12-01");
  // This mark belongs to the customer row and shows that the time tracking row leaves the numbered
  // marks alone.
  CSettingsStore::WriteString(u"download", MarkName(37), u"7");
  TickAndOk({CSystemConfigDlg::kDeleteTimeTracking});
  EXPECT_FALSE(HasEntry(u"TimeTrackingTo"));
  EXPECT_FALSE(HasEntry(u"TimeTrackingToNorth"));
  EXPECT_FALSE(HasEntry(u"TimeTrackingToSouth"));
  EXPECT_TRUE(HasEntry(u"TimeTrackingToWest"));  // not one of the device's companies
  EXPECT_TRUE(HasEntry(MarkName(37)));
}

// The last row chosen in portrait, where more rows fit: after each turn it
// is still whole in view and no empty page lies below it.
TEST_F(ConfigTest, TheCurrentRowStaysInViewWhenTheScreenTurns) {
  gwes::test::OnModal(CSystemConfigDlg::kPortraitTemplate, [](HWND dialog) {
    COptionTreeCtrl* tree = Tree(dialog);
    ASSERT_NE(tree, nullptr);
    // Lets the dialog finish its layout first, so that the last row is chosen against the final
    // size.
    gwes::test::Pump();
    tree->SelectLastRow();
    // Portrait to landscape, back, and to landscape again: the view has to hold both when the area
    // gets shorter and when it gets taller.
    for (DWORD orientation : {DMDO_90, DMDO_0, DMDO_90}) {
      SCOPED_TRACE(orientation == DMDO_90 ? "landscape" : "portrait");
      ASSERT_EQ(Rotate(orientation), DISP_CHANGE_SUCCESSFUL);
      gwes::test::Pump();
      // Read again after each turn, because the rows area and the row's rectangle change with the
      // layout.
      const CRect area = tree->GetRowsArea();
      const CRect row = tree->GetRow(tree->GetCurrentRow()).rcRow;
      EXPECT_EQ(tree->GetCurrentRow(), tree->GetRowCount() - 1);
      EXPECT_GE(row.top, area.top);
      EXPECT_LE(row.bottom, area.bottom);
      // The last page must be full: the top row is the row count less the rows that fit whole.
      // With 51 rows and room for 10, that is row 41. The division drops a partly visible row.
      EXPECT_EQ(tree->GetTopRow(), tree->GetRowCount() - area.Height() / COptionTreeCtrl::kRowHeight);
    }
    // Turns the screen upright again before the dialog closes.
    Rotate(DMDO_0);
    gwes::test::Command(dialog, IDCANCEL);
  });
  CSystemConfigDlg config(nullptr);
  config.DoModal();
}

// Both runs end with IDCANCEL, so taking the pictures applies no setting. The turn to landscape
// comes before the second dialog is created.
TEST_F(ConfigTest, ScreenshotsInBothOrientations) {
  for (const char* name : {"system_config_portrait", "system_config_landscape"}) {
    if (std::string(name) == "system_config_landscape") {
      ASSERT_EQ(Rotate(DMDO_90), DISP_CHANGE_SUCCESSFUL);
    }
    gwes::test::OnModal(CSystemConfigDlg::kPortraitTemplate, [name](HWND dialog) {
      Shot(name);
      gwes::test::Command(dialog, IDCANCEL);
    });
    CSystemConfigDlg config(nullptr);
    config.DoModal();
  }
}

}  // namespace
