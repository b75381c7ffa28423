// Tool bar, command bar, image lists and menus: button states and commands,
// the transparent colour of image strips, the bar's place in the menu-bar
// strip, menu templates and items by command, and tracked pop-up menus.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "controls_support.h"

using namespace controls_test;

namespace {

// The light grey that Strip paints into its corners and that the image list tests name as the
// transparent colour; both must use the same value for the mask to match.
constexpr COLORREF kGrey = RGB(192, 192, 192);

// A 32-bit top-down bitmap filled by a function of (x, y).
template <class F>
HBITMAP MakeBitmap(int w, int h, F color) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = w;
  // A negative height puts row 0 first in memory, so p[y * w + x] below addresses the pixel at (x,
  // y) directly.
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  // The pixel memory belongs to the bitmap and goes with it; the caller has to delete the returned
  // handle.
  HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* p = static_cast<DWORD*>(bits);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      COLORREF c = color(x, y);
      // A COLORREF keeps red in its lowest byte, a 32-bit DIB keeps blue there. So red, 0x0000FF,
      // has to be stored as 0xFF0000.
      p[y * w + x] = DWORD(GetRValue(c)) << 16 | DWORD(GetGValue(c)) << 8 | GetBValue(c);
    }
  return bmp;
}

// Two 8x8 images: red and green squares on light grey, grey in the corners.
HBITMAP Strip() {
  // x % 8 repeats the pattern for each image: the grey is the 2x2 block at its top left, at x 0 to
  // 1 and again at x 8 to 9.
  return MakeBitmap(16, 8, [](int x, int y) {
    if ((x % 8) < 2 && y < 2) return kGrey;
    return x < 8 ? RGB(255, 0, 0) : RGB(0, 255, 0);
  });
}

TEST(ImageListTest, LightGreyOfAStripIsTransparentWhenDrawn) {
  HIMAGELIST il = ImageList_Create(8, 8, ILC_COLOR | ILC_MASK, 2, 1);
  HBITMAP strip = Strip();
  // The result is the index of the first image added. The strip is 16 wide and an image 8, so one
  // call adds two.
  EXPECT_EQ(ImageList_AddMasked(il, strip, kGrey), 0);
  EXPECT_EQ(ImageList_GetImageCount(il), 2);
  int cx = 0, cy = 0;
  ASSERT_TRUE(ImageList_GetIconSize(il, &cx, &cy));
  EXPECT_EQ(cx, 8);
  EXPECT_EQ(cy, 8);

  HDC dc = CreateCompatibleDC(nullptr);
  // Blue occurs nowhere in the strip, so a blue pixel after drawing can only be the background.
  HBITMAP target = MakeBitmap(20, 10, [](int, int) { return RGB(0, 0, 255); });
  HGDIOBJ old = SelectObject(dc, target);
  for (UINT style : {UINT(ILD_TRANSPARENT), UINT(ILD_NORMAL)}) {
    // Image 1 is drawn at (2, 1), so its grey corner starts there, and (6, 5) is its pixel (4, 4),
    // which is green. Both styles must respect the mask.
    ASSERT_TRUE(ImageList_Draw(il, 1, dc, 2, 1, style));
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0, 0, 255)) << "grey corner shows the background";
    EXPECT_EQ(GetPixel(dc, 6, 5), RGB(0, 255, 0));
  }
  EXPECT_FALSE(ImageList_Draw(il, 2, dc, 0, 0, ILD_NORMAL)) << "no such image";
  // A bitmap has to leave the DC before it can be deleted, so the old one is selected back first.
  SelectObject(dc, old);
  DeleteObject(target);
  DeleteDC(dc);

  // Without a mask the same strip is drawn as it is.
  HIMAGELIST opaque = ImageList_Create(8, 8, ILC_COLOR, 2, 1);
  // The list was made without ILC_MASK, so the colour named here has no effect and the grey corner
  // is drawn as grey.
  ImageList_AddMasked(opaque, strip, kGrey);
  HDC dc2 = CreateCompatibleDC(nullptr);
  HBITMAP target2 = MakeBitmap(10, 10, [](int, int) { return RGB(0, 0, 255); });
  old = SelectObject(dc2, target2);
  ImageList_Draw(opaque, 0, dc2, 0, 0, ILD_NORMAL);
  EXPECT_EQ(GetPixel(dc2, 0, 0), kGrey);
  SelectObject(dc2, old);
  DeleteObject(target2);
  DeleteDC(dc2);
  // Adding the strip leaves it with the caller, which is why it could go into both lists and is
  // deleted here.
  DeleteObject(strip);
  ImageList_Destroy(il);
  ImageList_Destroy(opaque);
}

TEST(ImageListTest, IconsKeepTheirTransparencyAndComeBackAsIcons) {
  // A red 8x8 icon whose left half is masked out (black under the mask).
  HBITMAP color = MakeBitmap(8, 8, [](int x, int) { return x < 4 ? RGB(0, 0, 0) : RGB(255, 0, 0); });
  // White in the mask keeps the background and black shows the colour bitmap: columns 0 to 3 are
  // see-through, 4 to 7 red.
  HBITMAP mask = MakeBitmap(8, 8, [](int x, int) { return x < 4 ? RGB(255, 255, 255) : RGB(0, 0, 0); });
  ICONINFO ii{TRUE, 0, 0, mask, color};
  HICON icon = CreateIconIndirect(&ii);
  ASSERT_NE(icon, nullptr);
  HIMAGELIST il = ImageList_Create(8, 8, ILC_COLOR | ILC_MASK, 1, 1);
  EXPECT_EQ(ImageList_AddIcon(il, icon), 0);
  // Replacing returns the same index and must not add an image, so the count below stays at 1.
  EXPECT_EQ(ImageList_ReplaceIcon(il, 0, icon), 0);
  EXPECT_EQ(ImageList_ReplaceIcon(il, 5, icon), -1) << "no image 5";
  EXPECT_EQ(ImageList_GetImageCount(il), 1);

  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP target = MakeBitmap(8, 8, [](int, int) { return RGB(0, 0, 255); });
  HGDIOBJ old = SelectObject(dc, target);
  ImageList_Draw(il, 0, dc, 0, 0, ILD_TRANSPARENT);
  EXPECT_EQ(GetPixel(dc, 1, 4), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 6, 4), RGB(255, 0, 0));
  HICON back = ImageList_GetIcon(il, 0, ILD_NORMAL);
  ASSERT_NE(back, nullptr);
  RECT all{0, 0, 8, 8};
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  // Covers the first drawing with a new colour, so that the pixels checked next come from the
  // returned icon and not from the blue and red already there.
  FillRect(dc, &all, green);
  DrawIconEx(dc, 0, 0, back, 8, 8, 0, nullptr, DI_NORMAL);
  EXPECT_EQ(GetPixel(dc, 1, 4), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dc, 6, 4), RGB(255, 0, 0));
  SelectObject(dc, old);
  DeleteObject(green);
  DeleteObject(target);
  DeleteDC(dc);
  // ImageList_GetIcon makes a new icon, so it is destroyed separately from the one put in.
  DestroyIcon(back);
  DestroyIcon(icon);
  // CreateIconIndirect copies both bitmaps, so the originals are still the test's to delete.
  DeleteObject(color);
  DeleteObject(mask);
  ImageList_Destroy(il);
}

// Sets up a tool bar with a plain button 201, a separator and the check group 202 and 203. Notes
// from the support header hold what the parent receives, and tests reach buttons by command id
// through Rect and TapButton.
class ToolbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_ = MakeParent();
    bar_ = MakeControl(parent_, TOOLBARCLASSNAMEW, 0, 0, 0, 200, 26, 50);
    ASSERT_NE(bar_, nullptr);
    // Tells the bar the size of TBBUTTON and has to come before any buttons are added, as the bar
    // uses it to step through the array.
    SendMessageW(bar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    strip_ = Strip();
    // With a null instance the second field is a bitmap handle instead of a resource id.
    TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(strip_)};
    EXPECT_EQ(SendMessageW(bar_, TB_ADDBITMAP, 2, reinterpret_cast<LPARAM>(&add)), 0);
    // Each row starts with image, command, state and style. The two TBSTYLE_CHECKGROUP buttons
    // stand side by side, which is what makes them one group.
    TBBUTTON buttons[] = {
        {0, 201, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {0, 0, 0, TBSTYLE_SEP, {}, 0, 0},
        {1, 202, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, {}, 0, 0},
        {0, 203, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, {}, 0, 0},
    };
    ASSERT_TRUE(SendMessageW(bar_, TB_ADDBUTTONS, 4, reinterpret_cast<LPARAM>(buttons)));
    SendMessageW(bar_, TB_SETBUTTONSIZE, 0, MAKELONG(23, 23));
  }
  void TearDown() override {
    // Destroying the parent takes the bar along, so the strip is deleted only once no control uses
    // it.
    DestroyWindow(parent_);
    DeleteObject(strip_);
  }
  RECT Rect(int id) {
    RECT r{};
    SendMessageW(bar_, TB_GETRECT, WPARAM(id), reinterpret_cast<LPARAM>(&r));
    return r;
  }
  // Taps the centre of the button as it lies now, so it still hits after buttons were hidden,
  // inserted or resized.
  void TapButton(int id) {
    RECT r = Rect(id);
    TapClient(bar_, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  HWND parent_ = nullptr, bar_ = nullptr;
  HBITMAP strip_ = nullptr;
};

TEST_F(ToolbarTest, TapsSendCommandsOnlyForEnabledButtons) {
  EXPECT_EQ(SendMessageW(bar_, TB_BUTTONCOUNT, 0, 0), 4);
  TapButton(201);
  // An assert, because the next lines read Notes()[0]. The list is not cleared afterwards, so a
  // size still at 1 further down shows that the disabled button sent nothing.
  ASSERT_EQ(Notes().size(), 1u);
  EXPECT_EQ(Notes()[0].msg, UINT(WM_COMMAND));
  EXPECT_EQ(Notes()[0].id, 201);
  EXPECT_EQ(Notes()[0].from, bar_);
  EXPECT_TRUE(SendMessageW(bar_, TB_ENABLEBUTTON, 201, MAKELONG(FALSE, 0)));
  EXPECT_EQ(SendMessageW(bar_, TB_GETSTATE, 201, 0) & TBSTATE_ENABLED, 0);
  TapButton(201);
  EXPECT_EQ(Notes().size(), 1u) << "a disabled button sends nothing";
  EXPECT_FALSE(SendMessageW(bar_, TB_ENABLEBUTTON, 999, MAKELONG(TRUE, 0)));
  // An unknown command gives -1, which cannot be taken for a state of 0.
  EXPECT_EQ(SendMessageW(bar_, TB_GETSTATE, 999, 0), -1);
}

TEST_F(ToolbarTest, CheckGroupsKeepOneButtonDown) {
  TapButton(202);
  EXPECT_TRUE(SendMessageW(bar_, TB_ISBUTTONCHECKED, 202, 0));
  TapButton(203);
  EXPECT_FALSE(SendMessageW(bar_, TB_ISBUTTONCHECKED, 202, 0));
  EXPECT_TRUE(SendMessageW(bar_, TB_ISBUTTONCHECKED, 203, 0));
  SendMessageW(bar_, TB_CHECKBUTTON, 202, MAKELONG(TRUE, 0));
  EXPECT_TRUE(SendMessageW(bar_, TB_GETSTATE, 202, 0) & TBSTATE_CHECKED);
}

TEST_F(ToolbarTest, HiddenButtonsGiveUpTheirPlaceAndInsertedButtonsTakeTheirWidth) {
  // Taken before any change, as the base for the shifts below. Button 202 stands left of 203 and
  // is 23 wide, so hiding it moves 203 left by 23.
  RECT before = Rect(203);
  EXPECT_EQ(before.right - before.left, 23);
  SendMessageW(bar_, TB_HIDEBUTTON, 202, MAKELONG(TRUE, 0));
  EXPECT_EQ(Rect(203).left, before.left - 23);
  SendMessageW(bar_, TB_HIDEBUTTON, 202, MAKELONG(FALSE, 0));

  // A blank, disabled gap before a right-hand group, widened to push it on.
  int index = int(SendMessageW(bar_, TB_COMMANDTOINDEX, 203, 0));
  // State 0 lacks TBSTATE_ENABLED, so the gap takes up room but answers no tap.
  TBBUTTON gap{I_IMAGENONE, 100, 0, TBSTYLE_BUTTON, {}, 0, 0};
  ASSERT_TRUE(SendMessageW(bar_, TB_INSERTBUTTON, WPARAM(index), reinterpret_cast<LPARAM>(&gap)));
  // TBIF_SIZE makes only the width of 60 count; the other fields are ignored.
  TBBUTTONINFOW info{sizeof info, TBIF_SIZE, 0, 0, 0, 0, 60, 0, nullptr, 0};
  ASSERT_TRUE(SendMessageW(bar_, TB_SETBUTTONINFO, 100, reinterpret_cast<LPARAM>(&info)));
  // 203 moves by the new width of 60, not the 23 of a normal button. Its index goes from 3 to 4,
  // since the gap took its place.
  EXPECT_EQ(Rect(203).left, before.left + 60);
  EXPECT_EQ(SendMessageW(bar_, TB_COMMANDTOINDEX, 203, 0), index + 1);
  Notes().clear();
  TapButton(100);
  EXPECT_TRUE(Notes().empty()) << "the gap is disabled";
  TBBUTTON got{};
  ASSERT_TRUE(SendMessageW(bar_, TB_GETBUTTON, WPARAM(index), reinterpret_cast<LPARAM>(&got)));
  EXPECT_EQ(got.idCommand, 100);
  EXPECT_EQ(got.iBitmap, I_IMAGENONE);
}

// The pop-up is attached to the bar, so destroying the returned menu destroys both. The separator
// counts as a position, which puts Exit at 2.
HMENU ToolMenu() {
  HMENU bar = CreateMenu();
  HMENU tool = CreatePopupMenu();
  AppendMenuW(tool, MF_STRING, 32872, u"Connect to server");
  AppendMenuW(tool, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(tool, MF_STRING, 57665, u"&Exit");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(tool), u"&Tool");
  return bar;
}

TEST(CommandBarTest, SpansTheMenuBarStripUnderTheInputPanelButtonAndFollowsRotation) {
  HWND parent = MakeParent();
  gwes::ShowSipButton(true);
  HWND cb = CommandBar_Create(nullptr, parent, 1);
  ASSERT_NE(cb, nullptr);
  EXPECT_EQ(GetParent(cb), parent);
  RECT r, screen = gwes::ScreenRect();
  GetWindowRect(cb, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.bottom, screen.bottom);
  EXPECT_EQ(r.right, screen.right);
  EXPECT_EQ(CommandBar_Height(cb), gwes::kMenuBarHeight);
  // The input panel button stays above the bar's right end.
  POINT sip{screen.right - gwes::kSipButtonWidth / 2, screen.bottom - gwes::kMenuBarHeight / 2};
  EXPECT_EQ(WindowFromPoint(sip), gwes::SipButtonWindow());

  DEVMODEW dm{};
  dm.dmSize = sizeof dm;
  // Only the fields named here are applied, so the orientation changes and the rest of the zeroed
  // structure is ignored.
  dm.dmFields = DM_DISPLAYORIENTATION;
  dm.dmDisplayOrientation = DMDO_90;
  ASSERT_EQ(ChangeDisplaySettingsEx(nullptr, &dm, nullptr, 0, nullptr), DISP_CHANGE_SUCCESSFUL);
  // Nothing was sent to the bar since the rotation; it has to have followed the screen by itself.
  GetWindowRect(cb, &r);
  screen = gwes::ScreenRect();
  EXPECT_EQ(r.bottom, screen.bottom);
  EXPECT_EQ(r.right, screen.right);
  // Turns the screen back, since the orientation belongs to the display and would outlast this
  // window.
  dm.dmDisplayOrientation = DMDO_0;
  ChangeDisplaySettingsEx(nullptr, &dm, nullptr, 0, nullptr);
  DestroyWindow(parent);
  EXPECT_FALSE(IsWindow(cb)) << "the bar goes with its window";
}

TEST(CommandBarTest, AMenuBarButtonOpensItsMenuAndTheChoiceIsACommand) {
  HWND parent = MakeParent();
  HWND cb = CommandBar_Create(nullptr, parent, 1);
  // With a null instance the name argument carries a menu handle, hence the cast. The menu's
  // single pop-up becomes a single button.
  ASSERT_TRUE(CommandBar_InsertMenubarEx(cb, nullptr, reinterpret_cast<LPWSTR>(ToolMenu()), 0));
  HMENU menu = CommandBar_GetMenu(cb, 0);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(SendMessageW(cb, TB_BUTTONCOUNT, 0, 0), 1);
  RECT b{};
  SendMessageW(cb, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&b));
  RECT popup{};
  // Set before the tap, because the menu opens and closes while the tap is being handled. Item 2
  // is Exit, as the separator is item 1.
  gwes::OnPopupMenu([&](HWND p) {
    GetWindowRect(p, &popup);
    EXPECT_TRUE(gwes::ChoosePopupMenuItem(2));
  });
  TapClient(cb, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
  Pump();
  RECT bar;
  GetWindowRect(cb, &bar);
  EXPECT_LE(popup.bottom, bar.top) << "the menu opens above the bar";
  std::vector<Note> commands;
  for (const Note& n : Notes())
    if (n.msg == WM_COMMAND || n.msg == WM_INITMENUPOPUP) commands.push_back(n);
  ASSERT_EQ(commands.size(), 2u);
  // The parent hears of the opening before the choice, which gives it the chance to update items
  // first.
  EXPECT_EQ(commands[0].msg, UINT(WM_INITMENUPOPUP));
  EXPECT_EQ(commands[1].id, 57665);
  DestroyWindow(parent);
}

// MENU template: POPUP "&Tool" { "Connect" 32872, SEPARATOR, POPUP "More"
// { "Sub" 40001 }, "&Exit" 57665 }
std::vector<BYTE> Template() {
  std::vector<BYTE> t;
  // Writes the low byte first, as the template's 16-bit words are laid out.
  auto word = [&](WORD w) { t.push_back(BYTE(w)), t.push_back(BYTE(w >> 8)); };
  auto text = [&](const char16_t* s) {
    for (; *s; ++s) word(*s);
    word(0);
  };
  // The header: version 0 and no extra bytes before the first item.
  word(0), word(0);
  // A pop-up entry has flags and text but no command word. MF_END marks the last item of its own
  // level, here the only one at the top.
  word(MF_POPUP | MF_END), text(u"&Tool");
  word(0), word(32872), text(u"Connect");
  word(0), word(0), text(u"");
  // No MF_END here, because Exit still follows on this level; the one on "Sub" closes only the
  // submenu.
  word(MF_POPUP), text(u"More");
  word(MF_END), word(40001), text(u"Sub");
  word(MF_END | MF_GRAYED), word(57665), text(u"&Exit");
  return t;
}

TEST(MenuTest, TemplatesAndItemsByCommand) {
  std::vector<BYTE> t = Template();
  HMENU menu = LoadMenuIndirectW(t.data());
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(GetMenuItemCount(menu), 1);
  HMENU tool = GetSubMenu(menu, 0);
  ASSERT_EQ(GetMenuItemCount(tool), 4);
  EXPECT_EQ(GetMenuItemID(tool, 0), 32872u);
  EXPECT_TRUE(GetMenuState(tool, 1, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_EQ(GetMenuItemID(tool, 2), UINT(-1)) << "a submenu has no command";
  EXPECT_TRUE(GetMenuState(menu, 57665, MF_BYCOMMAND) & MF_GRAYED) << "found by command below the top";

  // CheckMenuItem returns the state before the call, so the first answer is unchecked and the
  // second checked; -1 means no such command.
  EXPECT_EQ(CheckMenuItem(menu, 40001, MF_BYCOMMAND | MF_CHECKED), DWORD(MF_UNCHECKED));
  EXPECT_EQ(CheckMenuItem(menu, 40001, MF_BYCOMMAND | MF_UNCHECKED), DWORD(MF_CHECKED));
  EXPECT_EQ(CheckMenuItem(menu, 12345, MF_BYCOMMAND | MF_CHECKED), DWORD(-1));
  EXPECT_EQ(EnableMenuItem(menu, 57665, MF_BYCOMMAND | MF_ENABLED), BOOL(MF_GRAYED));
  EXPECT_EQ(GetMenuState(menu, 57665, MF_BYCOMMAND) & MF_GRAYED, 0u);
  WCHAR buf[32];
  // The length counts the ampersand: "&Exit" is 5.
  EXPECT_EQ(GetMenuStringW(menu, 57665, buf, 32, MF_BYCOMMAND), 5);
  EXPECT_EQ(std::u16string(buf), u"&Exit");

  // Inserted in front of the item with command 57665, so it takes position 3 and Exit moves to 4.
  ASSERT_TRUE(InsertMenuW(tool, 57665, MF_BYCOMMAND | MF_STRING, 33018, u"Synchronize with server"));
  EXPECT_EQ(GetMenuItemID(tool, 3), 33018u);
  ASSERT_TRUE(CheckMenuRadioItem(tool, 0, 4, 3, MF_BYPOSITION));
  EXPECT_TRUE(GetMenuState(tool, 3, MF_BYPOSITION) & MF_CHECKED);
  // Deleted through the top menu although the item sits in the submenu: the lookup by command goes
  // down the levels, and the second try finds nothing.
  ASSERT_TRUE(DeleteMenu(menu, 33018, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuItemCount(tool), 4);
  EXPECT_FALSE(DeleteMenu(menu, 33018, MF_BYCOMMAND));
  ASSERT_TRUE(ModifyMenuW(menu, 32872, MF_BYCOMMAND | MF_STRING | MF_GRAYED, 32873, u"Disconnect"));
  EXPECT_EQ(GetMenuItemID(tool, 0), 32873u);
  EXPECT_TRUE(GetMenuState(menu, 32873, MF_BYCOMMAND) & MF_GRAYED);
  // Fetched before the removal, since afterwards position 2 belongs to the next item and the
  // handle could no longer be looked up.
  HMENU more = GetSubMenu(tool, 2);
  ASSERT_TRUE(RemoveMenu(tool, 2, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(more)) << "a removed submenu stays";
  EXPECT_EQ(GetMenuState(menu, 40001, MF_BYCOMMAND), UINT(-1));
  // Once removed, the submenu no longer goes with its old menu and has to be destroyed by itself.
  DestroyMenu(more);
  ASSERT_TRUE(DestroyMenu(menu));
  EXPECT_FALSE(IsMenu(tool)) << "submenus go with their menu";
}

TEST(MenuTest, TrackedPopupReturnsOrPostsTheChoiceAndEscapeDismisses) {
  HWND owner = MakeParent();
  std::vector<BYTE> t = Template();
  HMENU menu = LoadMenuIndirectW(t.data());
  HMENU tool = GetSubMenu(menu, 0);

  // The hook has to be set first: TrackPopupMenuEx returns only when the menu has closed, so the
  // choice must be made from inside it.
  gwes::OnPopupMenu([](HWND) { EXPECT_TRUE(gwes::ChoosePopupMenuItem(0)); });
  EXPECT_EQ(TrackPopupMenuEx(tool, TPM_RETURNCMD, 20, 40, owner, nullptr), 32872);

  gwes::OnPopupMenu([](HWND) {
    // A refused choice leaves the menu open, so the next one still works. After "More" opens, item
    // 0 means "Sub" in the submenu.
    EXPECT_FALSE(gwes::ChoosePopupMenuItem(3)) << "grayed";
    EXPECT_TRUE(gwes::ChoosePopupMenuItem(2));  // opens "More"
    EXPECT_TRUE(gwes::ChoosePopupMenuItem(0));
  });
  Notes().clear();
  // Without TPM_RETURNCMD the result only says that it worked, and the command is posted to the
  // owner; Pump delivers it before the check.
  EXPECT_TRUE(TrackPopupMenuEx(tool, 0, 20, 40, owner, nullptr));
  Pump();
  ASSERT_FALSE(Notes().empty());
  EXPECT_EQ(Notes().back().msg, UINT(WM_COMMAND));
  EXPECT_EQ(Notes().back().id, 40001);
  EXPECT_EQ(Codes(0).size(), 2u) << "WM_INITMENUPOPUP for the menu and its submenu";

  // Posted, so that the menu's own message loop picks the key up after the hook has returned. A
  // dismissed menu gives 0, which stands for no command.
  gwes::OnPopupMenu([owner](HWND) { PostMessageW(owner, WM_KEYDOWN, VK_ESCAPE, 0); });
  EXPECT_EQ(TrackPopupMenuEx(tool, TPM_RETURNCMD, 20, 40, owner, nullptr), 0);
  EXPECT_EQ(gwes::ActivePopupMenu(), nullptr);
  DestroyMenu(menu);
  DestroyWindow(owner);
}

}  // namespace
