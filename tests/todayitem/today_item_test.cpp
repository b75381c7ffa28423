// The Today plug-in as the Today screen drives it: loaded by name, its item
// created through ordinal 240, asked for its height, tapped, and its options
// dialog run through ordinal 241.
#include <gtest/gtest.h>

#include "../support/exported_names.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "aygshell/aygshell.h"
#include "aygshell/todaycmn.h"
#include "gwes/gwes.h"
#include "gwes/testdriver.h"
#include "wince/device.h"
#include "wince/files.h"
#include "wince/library.h"
#include "wince/process.h"
#include "wince/registry.h"
#include "../support/temp_folder.h"
#include "../../todayitem/src/resource.h"
#include "today_item_support.h"

namespace {

constexpr const char16_t* kConfigKey = u"SOFTWARE\\Brookmere\\BQPPC\\config";
constexpr COLORREF kTodayText = RGB(0, 0, 128);
// The host fills with this colour wherever the item asks for its background, so a pixel that still
// has it is one the item drew nothing on.
constexpr COLORREF kWatermark = RGB(0, 200, 0);

// What the item asked of its host.
struct HostLog {
  std::vector<WPARAM> colourRequests;
  // One copy for each request, so the size counts the item's repaints. The copied hdc belongs to
  // the message that brought it; later checks read just hwnd and rc.
  std::vector<TODAYDRAWWATERMARKINFO> watermarks;
};
// Global because a window procedure has no way to the fixture; SetUp empties it before each test.
HostLog g_host;

// Plays the Today screen as the item's parent: it answers the colour and background requests, logs
// both, and leaves the rest to the default procedure.
LRESULT CALLBACK HostProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == TODAYM_GETCOLOR) {
    g_host.colourRequests.push_back(wParam);
    return kTodayText;
  }
  if (msg == TODAYM_DRAWWATERMARK) {
    auto* info = reinterpret_cast<TODAYDRAWWATERMARKINFO*>(lParam);
    g_host.watermarks.push_back(*info);
    HBRUSH brush = CreateSolidBrush(kWatermark);
    FillRect(info->hdc, &info->rc, brush);
    DeleteObject(brush);
    return TRUE;
  }
  return DefWindowProcW(hWnd, msg, wParam, lParam);
}

// Set by Load and pointing into the library, so the trampoline may run only after Load and while
// the library stays loaded.
PFNCUSTOMOPTIONSDLGPROC g_optionsProc = nullptr;
INT_PTR CALLBACK OptionsTrampoline(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  return g_optionsProc(hDlg, msg, wParam, lParam);
}

// Creates the settings key when it is absent, so a test of the missing key must not call it, not
// even through InstallProgram.
void SetConfigDword(const char16_t* name, DWORD value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kConfigKey, 0, nullptr, 0, 0, nullptr, &key, nullptr), 0);
  RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
}

// -1 when absent.
DWORD ConfigDword(const char16_t* name) {
  HKEY key = nullptr;
  // Opens without creating, so that looking does not itself make the key. A missing key and a
  // missing value both give -1.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kConfigKey, 0, KEY_READ, &key) != 0) return DWORD(-1);
  DWORD value = DWORD(-1), size = sizeof value, type = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != 0) value = DWORD(-1);
  RegCloseKey(key);
  return value;
}

// Each test gets a device of its own in a new folder. A test installs the program first, because
// the item may read the settings as it is made, then calls ShowItem, taps, and reads the registry,
// the host's log or the probe's mark.
class TodayItemTest : public ::testing::Test {
 protected:
  // Window classes last for the process, so the host's is registered once for the suite; ShowItem
  // creates its window by this name.
  static void SetUpTestSuite() {
    gwes::EnsureApplication();
    WNDCLASSW wc = {};
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = u"TodayItemTestHost";
    RegisterClassW(&wc);
  }

  void SetUp() override {
    wince::SetTestMode(true);
    folder_ = test_support::NewFolder("bq-today");
    ASSERT_FALSE(folder_.empty());
    ASSERT_TRUE(wince::OpenDevice(folder_));
    g_host = HostLog{};
    gwes::test::SetFailureHandler([](const std::string& failure) { ADD_FAILURE() << failure; });
  }

  void TearDown() override {
    // The windows go before the library, since the item's window procedure lives in it; destroying
    // the host takes its child item along. The store is closed before its folder is removed.
    if (host_) DestroyWindow(host_);
    if (module_) {
      EXPECT_TRUE(FreeLibrary(module_));
    }
    gwes::test::ClearScripts();
    wince::CloseObjectStore();
    test_support::RemoveFolder(folder_);
  }

  // The program's settings key, and its shortcut pointing at the probe.
  void InstallProgram(const std::u16string& target = u"\\Program Files\\Brookmere\\today_launch_probe.exe") {
    // Creates the settings key and puts in a marker: lastAction still at 99 later means that no
    // tap recorded a screen.
    SetConfigDword(u"lastAction", 99);
    TCHAR link[] = u"\\Windows\\Start Menu\\Programs\\Brookmere.lnk";
    // The shortcut call takes writable text, hence the copy of the const argument.
    std::u16string text = target;
    ASSERT_TRUE(SHCreateShortcut(link, text.data()));
  }

  void Load() {
    module_ = LoadLibraryW(u"BQToday.dll");
    ASSERT_NE(module_, nullptr);
    // MAKEINTRESOURCE passes a number where a name would stand, so both entry points are looked up
    // by ordinal.
    init_ = reinterpret_cast<PFNCUSTOMINITIALIZEITEM>(GetProcAddressW(module_, MAKEINTRESOURCE(ORDINAL_INITIALIZEITEM)));
    g_optionsProc = reinterpret_cast<PFNCUSTOMOPTIONSDLGPROC>(GetProcAddressW(module_, MAKEINTRESOURCE(ORDINAL_OPTIONSDIALOGPROC)));
    ASSERT_NE(init_, nullptr);
    ASSERT_NE(g_optionsProc, nullptr);
  }

  // Loads the library and lets it make its item, sized as it reports.
  void ShowItem() {
    Load();
    host_ = CreateWindowExW(0, u"TodayItemTestHost", u"", WS_POPUP | WS_VISIBLE, 0, 26, 240, 268, nullptr, nullptr,
                            nullptr, nullptr);
    ASSERT_NE(host_, nullptr);
    item_ = init_(&listItem_, host_);
    ASSERT_NE(item_, nullptr);
    EXPECT_EQ(GetParent(item_), host_);
    // Must come before the move: the item answers TRUE and writes its height into listItem_.cyp,
    // which then sizes the window.
    ASSERT_TRUE(SendMessageW(item_, WM_TODAYCUSTOM_QUERYREFRESHCACHE, WPARAM(&listItem_), 0));
    MoveWindow(item_, 0, 0, 240, int(listItem_.cyp), TRUE);
    // Lets the first paint happen, so the host's log has its colour and background requests before
    // a test reads them.
    gwes::test::Pump();
    MeasureCaptions();
  }

  void MeasureCaptions() {
    // The leading :: picks the free function; without it the name would find this member, which
    // takes no argument.
    const ItemCaptions captions = ::MeasureCaptions(item_);
    tabs_ = captions.tabs;
    captionHeight_ = captions.height;
  }

  // Sent straight to the item in its own client coordinates, and handled before the call returns,
  // so the registry can be read right after a tap.
  void TapAt(int x, int y) { SendMessageW(item_, WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
  void TapTab(int tab) { TapAt((tabs_[tab].left + tabs_[tab].right) / 2, tabs_[tab].bottom / 2); }
  // Aims at the middle of a 32-pixel square; the row starts at x 30, two pixels below the
  // captions. Slot 2 gives x = 30 + 64 + 16 = 110.
  void TapSlot(int slot) { TapAt(30 + 32 * slot + 16, captionHeight_ + 2 + 16); }

  std::string StartedMark() const { return folder_ + "/My Documents/started.txt"; }
  // Waits for the probe program's mark; false when it did not come.
  bool ProgramStarted(int waitMs = 5000) const {
    // Looks every 20 ms, so 300 ms means 15 looks. The mark is left in place, and a test that
    // expects no further start has to remove it first. A wait of 0 returns false without looking,
    // so an immediate check must test for the file itself.
    for (int waited = 0; waited < waitMs; waited += 20) {
      if (std::filesystem::exists(StartedMark())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  std::string folder_;
  // Null when there is nothing to free; a test that frees the library itself must clear it, or
  // TearDown would free it again.
  HMODULE module_ = nullptr;
  PFNCUSTOMINITIALIZEITEM init_ = nullptr;
  TODAYLISTITEM listItem_ = {};
  HWND host_ = nullptr;
  HWND item_ = nullptr;
  std::vector<RECT> tabs_;
  int captionHeight_ = 0;
};

using test_support::DefinedNames;

TEST_F(TodayItemTest, EntryPointsAreFoundByOrdinalOnly) {
  Load();
  const std::set<std::string> expected = {"DllMain", "bq_ordinal_240", "bq_ordinal_241", "bq_ordinal_table"};
  // Compares whole sets, so an extra exported name fails the test as much as a missing one.
  EXPECT_EQ(DefinedNames(wince::ProgramHostFolder() + "/libBQToday.so"), expected);
  EXPECT_EQ(GetProcAddressW(module_, u"InitializeCustomItem"), nullptr);
  EXPECT_EQ(GetProcAddressW(module_, u"CustomItemOptionsDlgProc"), nullptr);
  EXPECT_EQ(GetProcAddressW(module_, MAKEINTRESOURCE(ORDINAL_OPTIONSDIALOGPROC + 1)), nullptr);
}

TEST_F(TodayItemTest, LoadingAndUnloadingLeavesNoWindowClass) {
  Load();
  WNDCLASSW wc = {};
  EXPECT_FALSE(GetClassInfoW(module_, u"MyTodayClass", &wc));
  EXPECT_TRUE(FreeLibrary(module_));
  module_ = nullptr;
  EXPECT_FALSE(GetClassInfoW(nullptr, u"MyTodayClass", &wc));
}

TEST_F(TodayItemTest, ReportsItsHeightOncePerWindowAndAsksForItsColours) {
  ShowItem();
  EXPECT_EQ(listItem_.cyp, 50u);
  // The same window has already reported its height, so a second query answers FALSE.
  EXPECT_FALSE(SendMessageW(item_, WM_TODAYCUSTOM_QUERYREFRESHCACHE, WPARAM(&listItem_), 0));
  ASSERT_FALSE(g_host.colourRequests.empty());
  EXPECT_EQ(g_host.colourRequests[0], WPARAM(TODAYCOLOR_TEXT));
  ASSERT_FALSE(g_host.watermarks.empty());
  EXPECT_EQ(g_host.watermarks.back().hwnd, item_);
  EXPECT_EQ(g_host.watermarks.back().rc.right, 240);
  EXPECT_EQ(g_host.watermarks.back().rc.bottom, 50);

  // Created again: a new window, which reports its height again.
  HWND second = init_(&listItem_, host_);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, item_);
  // Cleared so that the 50 below can only come from the second window's answer.
  listItem_.cyp = 0;
  EXPECT_TRUE(SendMessageW(second, WM_TODAYCUSTOM_QUERYREFRESHCACHE, WPARAM(&listItem_), 0));
  EXPECT_EQ(listItem_.cyp, 50u);
  DestroyWindow(second);
}

TEST_F(TodayItemTest, FirstTabFollowsTheProgramsLastPage) {
  // The tab shown first is the one whose icons a tap on slot 0 reaches.
  const struct {
    DWORD lastMainMenu;  // -1: no value
    DWORD menuOfFirstTab;
  } cases[] = {{2, 2}, {5, 5}, {1, 1}, {3, 3}, {4, 4}, {7, 2}, {DWORD(-1), 2}};
  bool first = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << (&c - &cases[0]));
    if (!first) {
      // A fresh device and a fresh load for each case.
      TearDown();
      // TearDown leaves these handles set. If the next ShowItem failed early, a stale one would be
      // destroyed or freed a second time.
      host_ = nullptr;
      module_ = nullptr;
      tabs_.clear();
      SetUp();
    }
    first = false;
    InstallProgram();
    if (c.lastMainMenu != DWORD(-1)) SetConfigDword(u"lastMainMenu", c.lastMainMenu);
    ShowItem();
    TapSlot(0);
    EXPECT_EQ(ConfigDword(u"lastMainMenu"), c.menuOfFirstTab) << "lastMainMenu " << c.lastMainMenu;
    EXPECT_TRUE(ProgramStarted());
  }
}

TEST_F(TodayItemTest, TapOnAShortcutRecordsPageAndScreenAndStartsTheProgram) {
  InstallProgram();
  ShowItem();
  TapTab(2);  // "Vendor"
  EXPECT_FALSE(std::filesystem::exists(StartedMark()));
  TapSlot(2);  // pay bill
  EXPECT_EQ(ConfigDword(u"lastMainMenu"), 1u);
  EXPECT_EQ(ConfigDword(u"lastAction"), 2u);
  EXPECT_TRUE(ProgramStarted());
}

TEST_F(TodayItemTest, QuotedShortcutTargetStillStartsTheProgram) {
  InstallProgram(u"\"\\Program Files\\Brookmere\\today_launch_probe.exe\"");
  ShowItem();
  // x = 10 lies left of 30, where the captions and shortcut squares begin.
  TapAt(10, 30);  // the application icon: starts the program, records nothing
  EXPECT_TRUE(ProgramStarted());
  EXPECT_EQ(ConfigDword(u"lastAction"), 99u);
  EXPECT_EQ(ConfigDword(u"lastMainMenu"), DWORD(-1));
}

TEST_F(TodayItemTest, TapsBesideTheShortcutsOnlyRepaint) {
  InstallProgram();
  ShowItem();
  TapTab(1);  // "Customer": five icons, the sixth square is empty
  const size_t paints = g_host.watermarks.size();
  TapSlot(5);
  TapAt(tabs_[4].right + 4, tabs_[4].bottom / 2);  // right of the last caption
  TapAt(100, captionHeight_);                      // between captions and icons
  // x = 30 + 192 + 8 = 230, past the sixth square but still inside the 240-pixel item.
  TapAt(30 + 32 * 6 + 8, captionHeight_ + 18);    // right of the icon row
  // Four taps, four repaints, counted before any Pump: the item has to repaint while it handles
  // the tap.
  EXPECT_EQ(g_host.watermarks.size(), paints + 4);
  EXPECT_EQ(ConfigDword(u"lastAction"), 99u);
  EXPECT_FALSE(ProgramStarted(300));

  // Five icons are drawn; the sixth square shows the watermark.
  gwes::test::Pump();
  const gwes::test::ScreenImage screen = gwes::test::GrabScreen();
  POINT origin = {0, 0};
  ClientToScreen(item_, &origin);
  auto squareDrawn = [&](int slot) {
    // Stops at the item's height of 50, because pixels below it belong to the host and would say
    // nothing about the icon.
    for (int y = 0; y < 32 && captionHeight_ + 2 + y < 50; ++y)
      for (int x = 0; x < 32; ++x)
        if (screen.At(origin.x + 30 + 32 * slot + x, origin.y + captionHeight_ + 2 + y) != kWatermark) return true;
    return false;
  };
  for (int slot = 0; slot < 5; ++slot) EXPECT_TRUE(squareDrawn(slot)) << slot;
  EXPECT_FALSE(squareDrawn(5));
}

TEST_F(TodayItemTest, MissingSettingsAndShortcutAreQuiet) {
  // No settings key: nothing is written, the program still starts.
  TCHAR link[] = u"\\Windows\\Start Menu\\Programs\\Brookmere.lnk";
  TCHAR target[] = u"\\Program Files\\Brookmere\\today_launch_probe.exe";
  ASSERT_TRUE(SHCreateShortcut(link, target));
  ShowItem();
  TapSlot(1);
  // The tap must not create the key, so the value still reads as absent.
  EXPECT_EQ(ConfigDword(u"lastMainMenu"), DWORD(-1));
  EXPECT_TRUE(ProgramStarted());

  // No shortcut: a tap starts nothing.
  std::filesystem::remove(StartedMark());
  DeleteFileW(link);
  TapSlot(1);
  EXPECT_FALSE(ProgramStarted(300));
}

TEST_F(TodayItemTest, OptionsDialogShowsItsBoxesAndKeepsNothing) {
  Load();
  // The second opening finds the box unticked again, although the first ticked it and closed with
  // Done.
  for (int opening = 0; opening < 2; ++opening) {
    // The checks sit in a callback that runs inside DialogBoxParamW; without this flag a dialog
    // that never opened would skip them unnoticed.
    bool seen = false;
    gwes::test::OnModal(IDD_TODAY_OPTIONS, [&](HWND dialog) {
      seen = true;
      EXPECT_EQ(gwes::test::WindowText(dialog), u"My Today Options");
      EXPECT_TRUE(aygshell::HasDoneButton(dialog));
      EXPECT_EQ(gwes::test::WindowText(GetDlgItem(dialog, IDC_SHOW_FIRST_LINE)), u"Show First Line");
      EXPECT_EQ(gwes::test::WindowText(GetDlgItem(dialog, IDC_SHOW_SECOND_LINE)), u"Show Second Line");
      EXPECT_EQ(gwes::test::WindowText(GetDlgItem(dialog, IDC_SHOW_POWER_ICON)), u"Show Power Icon");
      for (int id : {IDC_SHOW_FIRST_LINE, IDC_SHOW_SECOND_LINE, IDC_SHOW_POWER_ICON}) EXPECT_EQ(IsDlgButtonChecked(dialog, id), 0u) << id;
      gwes::test::Tap(dialog, IDC_SHOW_POWER_ICON);
      EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_SHOW_POWER_ICON), 1u);
      if (opening == 0) gwes::test::Screenshot("today_options");
      gwes::test::Command(dialog, IDOK);  // Done
    });
    EXPECT_EQ(DialogBoxParamW(module_, MAKEINTRESOURCE(IDD_TODAY_OPTIONS), nullptr, OptionsTrampoline, 0), IDOK);
    EXPECT_TRUE(seen);
  }
}

}  // namespace
