// The program's own installation of its Today item, seen by the Today screen
// in the same process: its notifications make the screen let go of the old
// library and load the new one.
#include "app/appdata.h"
#include "ppcshell/today_screen.h"
#include "shell_test_support.h"

#include <memory>

namespace {

TEST_F(ShellTest, ProgramInstallsAndRemovesItsItem) {
  TCHAR link[] = u"\\Windows\\Start Menu\\Programs\\Brookmere.lnk";
  TCHAR target[] = u"\\Program Files\\Brookmere\\bqppc.exe";
  ASSERT_TRUE(SHCreateShortcut(link, target));
  auto app = std::make_unique<CAppData>();
  ppcshell::TodayScreen today;
  ASSERT_TRUE(today.Create());
  EXPECT_TRUE(today.Items().empty());

  EXPECT_TRUE(app->RegisterTodayItem(TRUE));
  ASSERT_EQ(today.Items().size(), 1u);
  EXPECT_EQ(std::u16string(today.Items()[0]->record.szDLLPath), kInstalledLibrary);
  // Installed again while the screen holds the library: still one item.
  EXPECT_TRUE(app->RegisterTodayItem(TRUE));
  EXPECT_EQ(today.Items().size(), 1u);

  EXPECT_TRUE(app->RegisterTodayItem(FALSE));
  EXPECT_TRUE(today.Items().empty());
  EXPECT_EQ(GetFileAttributesW(kInstalledLibrary), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(wince::MessageBoxTranscript().empty());
  app.reset();
}

}  // namespace
