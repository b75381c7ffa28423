// Installing and removing the Today item: the library copy, the item's key
// and the Today screen's notifications.
#include "app/registry_key.h"
#include "app_test_support.h"
#include "gwes/screen.h"
#include "gwes/winuser.h"

#include <fstream>
#include <iterator>

namespace {

// The count is shared by the window procedure, which has no access to the fixture, and the tests.
// SetUp resets it, since the static outlives each test.
int& Notifications() {
  static int count = 0;
  return count;
}

// Counts only WM_WININICHANGE with this wParam; other messages go to the default handling
// uncounted.
LRESULT CALLBACK TodayScreenProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_WININICHANGE && w == 0xF2) ++Notifications();
  return DefWindowProcW(h, m, w, l);
}

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string, not as an error.
std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The inner quotes are part of the key's name.
constexpr const char16_t* kItemKey = u"SOFTWARE\\Microsoft\\Today\\Items\\\"Corvane BQ\"";

// Gives each test a window that counts the notifications sent by RegisterTodayItem, and a way to
// lay out a shortcut and a plug-in library in the device folder.
class TodayTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    gwes::EnsureApplication();
    // A window class stays registered for the life of the process, and SetUp runs once per test,
    // so a second registration under the same name would fail.
    static bool registered = false;
    if (!registered) {
      registered = true;
      WNDCLASSW wc{};
      wc.lpfnWndProc = TodayScreenProc;
      wc.lpszClassName = u"TodayScreenStandIn";
      RegisterClassW(&wc);
    }
    today_ = CreateWindowExW(0, u"TodayScreenStandIn", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                             nullptr);
    Notifications() = 0;
  }
  void TearDown() override {
    DestroyWindow(today_);
    AppTest::TearDown();
  }

  // The program's shortcut pointing into a device folder that holds the
  // plug-in library with the given content.
  void InstallProgram(const char16_t* target, const std::string& library) {
    // The shortcut call takes non-const strings, hence the local array here and the copy of target
    // below.
    TCHAR link[] = u"\\Windows\\Start Menu\\Programs\\Brookmere.lnk";
    std::u16string text(target);
    ASSERT_TRUE(SHCreateShortcut(link, text.data()));
    // The folder is fixed, whatever target says, so a test can pass a target that does not lead to
    // the library.
    std::filesystem::create_directories(wince::HostPath(u"\\My Documents\\Prog"));
    std::ofstream(wince::HostPath(u"\\My Documents\\Prog\\BQToday.dll"), std::ios::binary) << library;
  }

  HWND today_ = nullptr;
};

TEST_F(TodayTest, RemovingWhatWasNeverInstalledChangesNothing) {
  EXPECT_TRUE(app_->RegisterTodayItem(FALSE));
  // Removal notifies once even when there was nothing to remove.
  EXPECT_EQ(Notifications(), 1);
  // FALSE opens the key without creating it; otherwise the check itself would bring the key into
  // being.
  CRegistryKey item(HKEY_LOCAL_MACHINE, kItemKey, FALSE);
  EXPECT_EQ(item.GetHandle(), nullptr);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(TodayTest, InstallingTwiceLeavesOneKeyAndOneIdenticalCopy) {
  // The size, 2,048,017 bytes, is two runs of 1,024,000 and a remainder of 17, so a copy that
  // loses the tail is noticed. The pattern makes neighbouring bytes differ.
  std::string library(1024000 * 2 + 17, '\0');
  for (size_t i = 0; i < library.size(); ++i) library[i] = static_cast<char>(i * 7);
  // Quoted, with forward slashes: still the program's folder.
  InstallProgram(u"'\"/My Documents/Prog/bqppc.exe\"'", library);
  EXPECT_TRUE(app_->RegisterTodayItem(TRUE));
  EXPECT_TRUE(app_->RegisterTodayItem(TRUE));
  // Two for each successful install. A lone removal, or an install that fails for want of the
  // library, sends one.
  EXPECT_EQ(Notifications(), 4);
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(ReadHostFile(wince::HostPath(u"\\Windows\\BQToday.dll")), library);

  CRegistryKey item(HKEY_LOCAL_MACHINE, kItemKey, FALSE);
  ASSERT_NE(item.GetHandle(), nullptr);
  DWORD values = 0;
  RegQueryInfoKeyW(item.GetHandle(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                   nullptr, nullptr, nullptr);
  // The DLL name and the five numbers below; a second install must not add more.
  EXPECT_EQ(values, 6u);
  TCHAR dll[64] = {0};
  // The size is in bytes, not characters, and is overwritten with the length read.
  DWORD size = sizeof dll, type = 0;
  ASSERT_EQ(RegQueryValueExW(item.GetHandle(), u"DLL", nullptr, &type, reinterpret_cast<LPBYTE>(dll), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(std::u16string(dll), u"BQToday.dll");
  const std::pair<const char16_t*, DWORD> dwords[] = {
      {u"Type", 4}, {u"Enabled", 1}, {u"Order", 1}, {u"Options", 0}, {u"Flags", 0}};
  for (const auto& [name, value] : dwords) EXPECT_EQ(item.GetDword(name, CRegistryKey::kNoWriteBack), value);

  EXPECT_TRUE(app_->RegisterTodayItem(FALSE));
  // Opened afresh, because item still holds the handle from before the removal.
  CRegistryKey gone(HKEY_LOCAL_MACHINE, kItemKey, FALSE);
  EXPECT_EQ(gone.GetHandle(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(wince::HostPath(u"\\Windows\\BQToday.dll")));
}

TEST_F(TodayTest, AMissingLibraryIsReportedAndLeavesTheItemUninstalled) {
  InstallProgram(u"bqppc.exe", "lib");  // no folder: the library is looked for at "bqppc.exe\BQToday.dll"
  EXPECT_FALSE(app_->RegisterTodayItem(TRUE));
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the rest of the message free.
  EXPECT_EQ(boxes[0].rfind(u"Today item not installed: bqppc.exe\\BQToday.dll", 0), 0u);
  CRegistryKey item(HKEY_LOCAL_MACHINE, kItemKey, FALSE);
  EXPECT_EQ(item.GetHandle(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(wince::HostPath(u"\\Windows\\BQToday.dll")));
  EXPECT_EQ(Notifications(), 1);

  // No shortcut at all: reported too.
  DeleteFileW(u"\\Windows\\Start Menu\\Programs\\Brookmere.lnk");
  EXPECT_FALSE(app_->RegisterTodayItem(TRUE));
  // TakeBoxes also empties the list: the box from the first failure was taken above, so one is
  // left here, not two.
  EXPECT_EQ(TakeBoxes().size(), 1u);
}

TEST_F(TodayTest, CopyFileDataHonoursItsMaximum) {
  std::filesystem::create_directories(wince::HostPath(u"\\My Documents"));
  std::ofstream(wince::HostPath(u"\\My Documents\\src.bin"), std::ios::binary) << std::string(5000, 'a');
  std::ofstream(wince::HostPath(u"\\My Documents\\empty.bin"), std::ios::binary);
  {
    // The inner scope closes both files before their sizes are read below.
    CFile from(u"\\My Documents\\src.bin", CFile::modeRead);
    CFile to(u"\\My Documents\\part.bin", CFile::modeCreate | CFile::modeWrite);
    EXPECT_EQ(CAppData::CopyFileData(to, from, 1000), 1000u);
  }
  {
    CFile from(u"\\My Documents\\empty.bin", CFile::modeRead);
    CFile to(u"\\My Documents\\copy.bin", CFile::modeCreate | CFile::modeWrite);
    // With nothing to copy, the result is 0, yet modeCreate has still made the target file, so its
    // size can be read.
    EXPECT_EQ(CAppData::CopyFileData(to, from, 0), 0u);
  }
  EXPECT_EQ(std::filesystem::file_size(wince::HostPath(u"\\My Documents\\part.bin")), 1000u);
  EXPECT_EQ(std::filesystem::file_size(wince::HostPath(u"\\My Documents\\copy.bin")), 0u);
}

// The Today item installed and removed by a program that lives in the
// device's \Windows folder: the library beside it is the one the Today
// screen loads, so it is never removed, and switching the item off and on
// again leaves it in place.
TEST_F(TodayTest, AProgramInWindowsKeepsItsOwnLibrary) {
  // The key is closed again on return, so no handle stays open across the next install or removal.
  const auto itemKeyPresent = [] {
    CRegistryKey item(HKEY_LOCAL_MACHINE, kItemKey, FALSE);
    return item.GetHandle() != nullptr;
  };
  // The folder written as the installer may write it.
  for (const char16_t* target : {u"\\Windows\\bqppc.exe", u"\"/windows/bqppc.exe\""}) {
    SCOPED_TRACE(test_support::Utf8(target));
    TCHAR link[] = u"\\Windows\\Start Menu\\Programs\\Brookmere.lnk";
    std::u16string text(target);
    ASSERT_TRUE(SHCreateShortcut(link, text.data()));
    std::ofstream(wince::HostPath(u"\\Windows\\BQToday.dll"), std::ios::binary) << "plug-in";

    // Covers a first install, a repeated one, a removal and an install after it. The last step
    // leaves the item installed, so the second target starts with the key present.
    for (BOOL on : {TRUE, TRUE, FALSE, TRUE}) {
      SCOPED_TRACE(on);
      EXPECT_TRUE(app_->RegisterTodayItem(on));
      EXPECT_EQ(itemKeyPresent(), bool(on));
      EXPECT_EQ(ReadHostFile(wince::HostPath(u"\\Windows\\BQToday.dll")), "plug-in");
    }
    EXPECT_TRUE(TakeBoxes().empty());
  }
}

}  // namespace

#ifdef BQ_HAVE_TODAY_PLUGIN
namespace {

// Writes no library of its own, unlike the tests that use InstallProgram; the plug-in must already
// be in the program folder that the shortcut names.
TEST_F(TodayTest, ThePluginIsCopiedFromTheProgramFolder) {
  TCHAR link[] = u"\\Windows\\Start Menu\\Programs\\Brookmere.lnk";
  TCHAR target[] = u"\"\\Program Files\\Brookmere\\bqppc.exe\"";
  ASSERT_TRUE(SHCreateShortcut(link, target));
  EXPECT_TRUE(app_->RegisterTodayItem(TRUE));
  EXPECT_TRUE(TakeBoxes().empty());
  const std::string copy = ReadHostFile(wince::HostPath(u"\\Windows\\BQToday.dll"));
  EXPECT_FALSE(copy.empty());
  // The literal is split because a hex escape takes in every hex digit that follows, and the E
  // would be read as one. These four bytes open every ELF file.
  EXPECT_EQ(copy.compare(0, 4, "\x7f" "ELF"), 0);
}

}  // namespace
#endif
