// The Today item installed and removed by a program that lives in the
// device's \Windows folder: the library beside it is the one the Today
// screen loads, so it is never removed, and switching the item off and on
// again leaves it in place.
#include "app/registry_key.h"
#include "app_test_support.h"

#include <fstream>
#include <iterator>

namespace {

constexpr const char16_t* kItemKey = u"SOFTWARE\\Microsoft\\Today\\Items\\\"Corvane BQ\"";

std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ItemKeyPresent() {
  CRegistryKey item(HKEY_LOCAL_MACHINE, kItemKey, FALSE);
  return item.GetHandle() != nullptr;
}

using RoadsToday9InstallTest = AppTest;

TEST_F(RoadsToday9InstallTest, AProgramInWindowsKeepsItsOwnLibrary) {
  // The folder written as the installer may write it.
  for (const char16_t* target : {u"\\Windows\\bqppc.exe", u"\"/windows/bqppc.exe\""}) {
    SCOPED_TRACE(test_support::Utf8(target));
    TCHAR link[] = u"\\Windows\\Start Menu\\Programs\\Brookmere.lnk";
    std::u16string text(target);
    ASSERT_TRUE(SHCreateShortcut(link, text.data()));
    std::ofstream(wince::HostPath(u"\\Windows\\BQToday.dll"), std::ios::binary) << "plug-in";

    for (BOOL on : {TRUE, TRUE, FALSE, TRUE}) {
      SCOPED_TRACE(on);
      EXPECT_TRUE(app_->RegisterTodayItem(on));
      EXPECT_EQ(ItemKeyPresent(), bool(on));
      EXPECT_EQ(ReadHostFile(wince::HostPath(u"\\Windows\\BQToday.dll")), "plug-in");
    }
    EXPECT_TRUE(TakeBoxes().empty());
  }
}

}  // namespace
