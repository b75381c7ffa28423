// The application object: made before main, the profile under its registry
// key, message boxes captioned with its name, and the program entry.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "wince/registry.h"
#include "wnd_fixture.h"

using namespace wnd_test;

// Checks the framework's application object through one global CTestApp, which is built during
// static initialization and shared by the tests. Its InitInstance records the command line, counts
// the run and returns FALSE, so AfxWinMain hands back the 17 from ExitInstance. Tests that run the
// entry therefore compare initCount with a value taken just before the call. The profile tests
// write through the object, then read back through it or straight from the registry.
void RecordAppCommand();

namespace {

// Constant initialization happens before dynamic initialization, so this false cannot overwrite
// the result that the constructor of theApp stores.
bool g_constructedAsApp = false;

class CTestApp : public CWinApp {
 public:
  // The CWinApp base is complete when this body runs, so AfxGetApp must already answer with this
  // object.
  CTestApp() : CWinApp(u"WndTestApp") { g_constructedAsApp = AfxGetApp() == this; }
  BOOL InitInstance() override {
    initCommandLine = m_lpCmdLine;
    ++initCount;
    return FALSE;
  }
  // Differs from the 1 that the entry returns for a store it cannot use, so the exit code alone
  // tells which path was taken.
  int ExitInstance() override { return 17; }
  CString initCommandLine;
  int initCount = 0;

 protected:
  afx_msg void OnAppCommand() { RecordAppCommand(); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
  ON_COMMAND(0x8002, OnAppCommand)
END_MESSAGE_MAP()

CTestApp theApp;

}  // namespace

TEST_F(WndTest, TheGlobalApplicationObjectExistsBeforeMain) {
  EXPECT_TRUE(g_constructedAsApp);
  EXPECT_EQ(AfxGetApp(), &theApp);
  EXPECT_EQ(std::u16string(AfxGetAppName()), u"WndTestApp");
  EXPECT_TRUE(theApp.IsKindOf(RUNTIME_CLASS(CWinApp)));
  EXPECT_TRUE(theApp.IsKindOf(RUNTIME_CLASS(CWinThread)));
  EXPECT_TRUE(theApp.IsKindOf(RUNTIME_CLASS(CCmdTarget)));
  // CWnd also descends from CCmdTarget, but on another branch. IsKindOf has to follow the object's
  // own base chain; sharing a root is not enough.
  EXPECT_FALSE(theApp.IsKindOf(RUNTIME_CLASS(CWnd)));
}

TEST_F(WndTest, ProfileValuesLiveUnderTheRegistryKeyAndANullValueDeletes) {
  // Comes before the profile calls because it decides where they work:
  // Software\Brookmere\WndTestApp under the current user, with one subkey for each section.
  theApp.SetRegistryKey(u"Brookmere");
  EXPECT_EQ(theApp.GetProfileInt(u"config", u"newinstall", 5), 5u);  // missing: the default
  EXPECT_EQ(theApp.GetProfileString(u"config", u"laststaff", u"none"), CString(u"none"));

  ASSERT_TRUE(theApp.WriteProfileInt(u"config", u"newinstall", 1));
  ASSERT_TRUE(theApp.WriteProfileString(u"config", u"laststaff", u"Ann"));
  ASSERT_TRUE(theApp.WriteProfileString(u"download", u"lastIDItem96", u""));
  EXPECT_EQ(theApp.GetProfileInt(u"config", u"newinstall", 0), 1u);
  EXPECT_EQ(theApp.GetProfileString(u"config", u"laststaff"), CString(u"Ann"));
  EXPECT_EQ(theApp.GetProfileString(u"download", u"lastIDItem96", u"x"), CString(u""));

  // Where another program (the Today item) finds them, and of which kind.
  HKEY hKey = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Brookmere\\WndTestApp\\config", 0, KEY_ALL_ACCESS, &hKey),
            ERROR_SUCCESS);
  // size goes in as the buffer's capacity, 4 bytes, and comes back as the length of the data. type
  // is fetched too, since the bytes alone would not show how the value was stored.
  DWORD value = 0, type = 0, size = sizeof value;
  EXPECT_EQ(RegQueryValueExW(hKey, u"newinstall", nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(value, 1u);
  RegCloseKey(hKey);

  // A text read as a number is not a number: the default answers.
  EXPECT_EQ(theApp.GetProfileInt(u"config", u"laststaff", 9), 9u);

  // Null deletes at two levels: as the value it removes one entry, as the entry name it removes
  // the section. After each, the default given to the next read shows that nothing is left.
  ASSERT_TRUE(theApp.WriteProfileString(u"config", u"laststaff", nullptr));
  EXPECT_EQ(theApp.GetProfileString(u"config", u"laststaff", u"gone"), CString(u"gone"));
  ASSERT_TRUE(theApp.WriteProfileString(u"download", nullptr, nullptr));  // the whole section
  EXPECT_EQ(theApp.GetProfileString(u"download", u"lastIDItem96", u"gone"), CString(u"gone"));
}

TEST_F(WndTest, MessageBoxesCarryTheApplicationsNameAndTheirType) {
  // The scripted answer serves the first box only. The second has none waiting and ends with IDOK.
  wince::ScriptMessageBoxAnswer(IDNO);
  EXPECT_EQ(AfxMessageBox(u"Save record?", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(AfxMessageBox(u"Connect server succeed!"), IDOK);
  const auto boxes = wince::MessageBoxTranscript();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, u"WndTestApp");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(boxes[1].text, u"Connect server succeed!");
  EXPECT_EQ(boxes[1].type, static_cast<UINT>(MB_OK));
}

TEST_F(WndTest, TheEntryGivesTheProgramItsArgumentsAsTheCommandLine) {
  // The entry consumes --scale together with its value 1 and skips the program name. The two words
  // left over are joined by one space, which gives "AppRunAfterSync now".
  char prog[] = "bqppc", scaleFlag[] = "--scale", scale[] = "1", first[] = "AppRunAfterSync", second[] = "now";
  char* argv[] = {prog, scaleFlag, scale, first, second};
  const int before = theApp.initCount;
  EXPECT_EQ(AfxWinMain(5, argv), 17);  // InitInstance said no: ExitInstance's code
  EXPECT_EQ(theApp.initCount, before + 1);
  EXPECT_EQ(theApp.initCommandLine, CString(u"AppRunAfterSync now"));
}

TEST_F(WndTest, TheEntryLeavesTheStoreWholeInItsFileAtTheEnd) {
  ASSERT_TRUE(theApp.WriteProfileInt(u"Settings", u"runs", 1));
  // SQLite keeps recent writes in a -wal file beside the database and removes it when the last
  // connection closes in good order. The journal must be seen before the run, or its absence
  // afterwards would prove nothing.
  const std::string journal = wince::ObjectStorePath() + "-wal";
  ASSERT_TRUE(std::filesystem::exists(journal));
  char prog[] = "bqppc";
  char* argv[] = {prog};
  EXPECT_EQ(AfxWinMain(1, argv), 17);
  EXPECT_FALSE(std::filesystem::exists(journal));
  EXPECT_EQ(theApp.GetProfileInt(u"Settings", u"runs", 0), 1u);
}

TEST_F(WndTest, TheWaitCursorCountsAroundItsScope) {
  const int before = theApp.WaitCursorCount();
  {
    // The destructor at the end of the block gives the count back, so the object needs a name: an
    // unnamed temporary would be gone before the check.
    CWaitCursor wait;
    EXPECT_EQ(theApp.WaitCursorCount(), before + 1);
  }
  EXPECT_EQ(theApp.WaitCursorCount(), before);
}

TEST_F(WndTest, AShownMessageBoxKeepsItsKeysUnderTheFrameworksFilter) {
  AfxInstallMessageFilter();
  // With automatic answers off the box really opens and waits for a key. The last line of the test
  // switches them on again.
  gwes::SetMessageBoxesAnswered(false);
  // Registered before the call below, which does not return until the box is closed.
  gwes::test::OnMessageBox(u"", [](HWND) { gwes::test::Key(VK_RETURN); });
  // MB_DEFBUTTON2 makes No the default button, so IDNO shows that Enter reached the box and
  // pressed its default.
  EXPECT_EQ(AfxMessageBox(u"Delete the record?", MB_YESNO | MB_DEFBUTTON2), IDNO);
  gwes::SetMessageBoxesAnswered(true);
}

TEST_F(WndTest, TheMainWindowPointerGoesWithTheMainWindow) {
  {
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), u"main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    theApp.m_pMainWnd = &main;
    EXPECT_EQ(AfxGetMainWnd(), &main);
    main.DestroyWindow();
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    // Set again after the window is gone, which leaves only the destruction of the object at the
    // end of the block to clear it.
    theApp.m_pMainWnd = &main;  // an object whose window never existed
  }
  EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

TEST_F(WndTest, TheEntryEndsWithOneMessageOnAStoreItCannotUse) {
  const std::string base = wince::DeviceFolder() + "-damaged";
  struct Case {
    const char* name;
    // The lambdas capture nothing, so they convert to plain function pointers and get the store's
    // path as an argument.
    void (*make)(const std::string& store);
  } cases[] = {
      {"garbage", [](const std::string& store) { std::ofstream(store) << std::string(5000, 'g'); }},
      {"a folder", [](const std::string& store) { std::filesystem::create_directory(store); }},
      {"emptied under its journal", [](const std::string& store) {
         // Opening for output creates the store with no bytes in it, while the journal beside it
         // gets 5000.
         std::ofstream(store).flush();
         std::ofstream(store + "-wal") << std::string(5000, 'w');
       }},
      {"foreign", [](const std::string& store) {
         // A valid SQLite database, but with a table of some other program.
         sqlite3* db = nullptr;
         sqlite3_open(store.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE invoices(id INTEGER)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = base + "-" + c.name;
    std::filesystem::create_directories(folder);
    c.make(folder + "/objectstore.db");
    std::error_code ignored;
    // The overload with an error code does not throw, which matters for the case where the store
    // is a folder.
    const auto before = std::filesystem::file_size(folder + "/objectstore.db", ignored);
    // Cleared for each case, so that the count of one below belongs to this run alone.
    wince::ClearMessageBoxTranscript();
    // argv wants writable char pointers, hence a copy that is not const.
    std::string device = folder;
    char prog[] = "bqppc", flag[] = "--device";
    char* argv[] = {prog, flag, device.data()};
    const int inits = theApp.initCount;
    EXPECT_EQ(AfxWinMain(3, argv), 1);
    EXPECT_EQ(theApp.initCount, inits);  // the program never started
    const auto boxes = wince::MessageBoxTranscript();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(std::u16string(boxes[0].text).find(std::u16string(folder.begin(), folder.end())), std::u16string::npos);
    EXPECT_EQ(std::filesystem::file_size(folder + "/objectstore.db", ignored), before);  // nothing made over it
    std::filesystem::remove_all(folder);
  }
}
