// Starting programs, run-at-event registrations, shortcuts and shell open.
#include <gtest/gtest.h>
#include <spawn.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../support/process_wait.h"
#include "temp_device.h"
#include "wince/errors.h"
#include "wince/files.h"
#include "wince/handle.h"
#include "wince/process.h"
#include "wince/systime.h"
#include "wince/threads.h"

namespace {

const char16_t kEcho[] = u"\\Program Files\\Brookmere\\wince_echo.exe";

// What the echo program wrote: its arguments, one a line, then its mode.
std::string EchoOutput(const TempDevice& device, int wait_ms = 5000) {
  // Polls in steps of 20 ms until the file exists, at most 250 times with the default wait. If it
  // never appears, the stream fails to open and the result is an empty string, so the caller's
  // comparison fails instead of hanging.
  std::string path = device.Host("My Documents/echo.txt");
  for (int waited = 0; waited < wait_ms && access(path.c_str(), F_OK) != 0; waited += 20) Sleep(20);
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Test mode is set here as well as by the environment, so the started
// program's inheritance of it is seen however the test is run.
class Processes : public ::testing::Test {
 protected:
  void SetUp() override { wince::SetTestMode(true); }
  // The framework builds a new fixture for each test, so each one starts with its own device.
  TempDevice device;
};

TEST_F(Processes, ProgramOfTheProgramFolderRunsOnTheSameDevice) {
  PROCESS_INFORMATION info = {};
  // Holds the arguments without the program's name, in a mutable string because CreateProcessW
  // takes a writable command line. The quotes keep "two words" together as one argument.
  std::u16string args = u"fromserver \"two words\" last";
  ASSERT_TRUE(CreateProcessW(kEcho, args.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info))
      << GetLastError();
  // The exit code is final only once the process has ended, so the wait comes first.
  ASSERT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
  EXPECT_EQ(code, 7u);
  EXPECT_EQ(EchoOutput(device), "fromserver\ntwo words\nlast\ntest mode\n");
  // The caller owns both handles, and each must be closed separately.
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
}

// A program's own reading of BQ_TEST_MODE: on for any value but an empty
// one or "0", so that a stray spelling errs toward the safe side.
TEST_F(Processes, TestModeIsOnForAnyValueButEmptyOrZero) {
  // Finds the echo program beside the running test binary, whatever the working directory is.
  const std::string echo = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "wince_echo").string();
  const struct {
    const char* setting;
    const char* mode;
  } cases[] = {{"1", "test mode"}, {"yes", "test mode"}, {"0", "no test mode"}, {"", "no test mode"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("BQ_TEST_MODE=") + c.setting);
    // Without this, EchoOutput would find the previous case's file at once and return its text.
    std::remove(device.Host("My Documents/echo.txt").c_str());
    std::string deviceVar = "BQ_DEVICE=" + device.folder();
    std::string modeVar = std::string("BQ_TEST_MODE=") + c.setting;
    char* argv[] = {const_cast<char*>(echo.c_str()), nullptr};
    // The child gets exactly these two variables, so neither the mode set in SetUp nor the test
    // run's own environment can decide the result.
    char* envp[] = {deviceVar.data(), modeVar.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, echo.c_str(), nullptr, nullptr, argv, envp), 0);
    EXPECT_EQ(test_support::WaitForChild(pid, 10000), 7);
    // No arguments are passed, so the mode is the only line written.
    EXPECT_EQ(EchoOutput(device), std::string(c.mode) + "\n");
  }
}

TEST_F(Processes, OnlyProgramsOfTheProgramFolderStart) {
  PROCESS_INFORMATION info;
  SetLastError(0);
  EXPECT_FALSE(CreateProcessW(u"\\Windows\\sh.exe", nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr,
                              &info));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // A path of the host is refused as well, even where that program exists.
  EXPECT_FALSE(CreateProcessW(u"/bin/sh", nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info));
  EXPECT_FALSE(CreateProcessW(u"\\Program Files\\Brookmere\\missing.exe", nullptr, nullptr, nullptr, FALSE, 0,
                              nullptr, nullptr, nullptr, &info));
}

TEST(CommandLines, SplitByTheDeviceRules) {
  using V = std::vector<std::u16string>;
  EXPECT_EQ(wince::SplitCommandLine(u""), V{});
  EXPECT_EQ(wince::SplitCommandLine(u"  AppRunAfterSync  "), V{u"AppRunAfterSync"});
  // Quotes may open and close inside a word: d, then the quoted "e f", then g join into the single
  // argument "de fg".
  EXPECT_EQ(wince::SplitCommandLine(u"a \"b c\" d\"e f\"g"), (V{u"a", u"b c", u"de fg"}));
  // Backslashes stand for themselves unless a quote follows, in which case the pair gives a plain
  // quote character.
  EXPECT_EQ(wince::SplitCommandLine(u"\\\\server\\x \"q\\\"uote\""), (V{u"\\\\server\\x", u"q\"uote"}));
}

TEST(CommandLines, TheProcessSeesItsArgumentsOnly) {
  std::u16string own = GetCommandLineW();
  EXPECT_EQ(own.find(u"test_wince"), std::u16string::npos);  // never the program itself
  wince::SetCommandLine(u"AppRunAfterSync");
  EXPECT_EQ(std::u16string(GetCommandLineW()), u"AppRunAfterSync");
}

TEST_F(Processes, RunAtEventRegistrationsArePerDeviceAndRemovedWithEventNone) {
  ASSERT_TRUE(CeRunAppAtEvent(kEcho, NOTIFICATION_EVENT_SYNC_END));
  ASSERT_TRUE(CeRunAppAtEvent(kEcho, NOTIFICATION_EVENT_SYNC_END));  // once only
  ASSERT_TRUE(CeRunAppAtEvent(u"\\Program Files\\Other\\x.exe", NOTIFICATION_EVENT_SYNC_END));
  // Three registrations leave two entries, because the repeated one is not added again.
  auto list = wince::RunAtEventRegistrations();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].program, kEcho);
  EXPECT_EQ(list[0].event, NOTIFICATION_EVENT_SYNC_END);

  // The end of a synchronisation starts the program with "AppRunAfterSync".
  EXPECT_EQ(wince::FireEvent(NOTIFICATION_EVENT_SYNC_END), 1);  // the other one does not exist
  // FireEvent hands back a count and no process handle, so the program's output file is what the
  // test waits for.
  EXPECT_EQ(EchoOutput(device), "AppRunAfterSync\ntest mode\n");
  EXPECT_EQ(wince::FireEvent(NOTIFICATION_EVENT_TIME_CHANGE), 0);

  {
    // Creating a second device makes it the open one, and its list starts empty.
    TempDevice other;
    EXPECT_TRUE(wince::RunAtEventRegistrations().empty());
  }
  // The other device took over as the open one, so the first must be reopened before its
  // registrations can be changed.
  ASSERT_TRUE(wince::OpenDevice(device.folder()));
  // The path is matched without regard to case, so this removes the entry made with kEcho and
  // leaves the other program's.
  ASSERT_TRUE(CeRunAppAtEvent(u"\\PROGRAM FILES\\BROOKMERE\\WINCE_ECHO.EXE", NOTIFICATION_EVENT_NONE));
  list = wince::RunAtEventRegistrations();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].program, u"\\Program Files\\Other\\x.exe");
  EXPECT_FALSE(CeRunAppAtEvent(kEcho, 99));
}

TEST(Shortcuts, RoundTripInTheDeviceForm) {
  TempDevice device;
  std::u16string link = u"\\Windows\\Start Menu\\Programs\\Brookmere.lnk";
  std::u16string target = u"\"\\Program Files\\Brookmere\\bqppc.exe\"";
  ASSERT_TRUE(SHCreateShortcut(link.data(), target.data()));
  std::ifstream in(device.Host("Windows/Start Menu/Programs/Brookmere.lnk"));
  std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The number before # is the length of the target with its quotes: 34 characters of path plus 2
  // give 36.
  EXPECT_EQ(stored, "36#\"\\Program Files\\Brookmere\\bqppc.exe\"");
  WCHAR read[MAX_PATH];
  ASSERT_TRUE(SHGetShortcutTarget(link.c_str(), read, MAX_PATH));
  EXPECT_EQ(std::u16string(read), target);
  EXPECT_FALSE(SHGetShortcutTarget(link.c_str(), read, 10));  // too small for the target

  // A shortcut written by other tools: a line break after the target, a count that is off.
  std::ofstream(device.Host("Windows/other.lnk")) << "99#\\Windows\\pword.exe\r\n";
  // The target has 18 characters, not 99, so the reader must stop at the end of the text and drop
  // the line break.
  ASSERT_TRUE(SHGetShortcutTarget(u"\\Windows\\other.lnk", read, MAX_PATH));
  EXPECT_EQ(std::u16string(read), u"\\Windows\\pword.exe");
  // With no number and # in front, the content is not taken as a target.
  std::ofstream(device.Host("Windows/broken.lnk")) << "no count here";
  EXPECT_FALSE(SHGetShortcutTarget(u"\\Windows\\broken.lnk", read, MAX_PATH));
  EXPECT_FALSE(SHGetShortcutTarget(u"\\Windows\\missing.lnk", read, MAX_PATH));
}

TEST(ShellOpen, GoesToTheViewerOrTheRecorderNeverTheHost) {
  wince::ClearShellOpenRequests();
  SHELLEXECUTEINFOW info = {};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_FLAG_NO_UI;
  info.lpVerb = u"open";
  info.lpFile = u"\\Temp\\bqinvoice12.html";
  info.nShow = SW_SHOWMAXIMIZED;
  EXPECT_TRUE(ShellExecuteExW(&info));
  // By the Win32 convention, an hInstApp above 32 means success.
  EXPECT_GT(reinterpret_cast<INT_PTR>(info.hInstApp), 32);

  std::u16string viewed;
  // The handler captures viewed by reference, so it must be removed before this test returns. Its
  // result becomes the call's outcome: false makes ShellExecuteExW fail with ERROR_NO_ASSOCIATION.
  wince::SetShellOpenHandler([&](const std::u16string& path, const std::u16string& verb) {
    viewed = verb + u":" + path;
    return path.find(u".html") != std::u16string::npos;
  });
  info.lpFile = u"\\Temp\\bqpo3.html";
  EXPECT_TRUE(ShellExecuteExW(&info));
  EXPECT_EQ(viewed, u"open:\\Temp\\bqpo3.html");
  info.lpFile = u"http://127.0.0.1:3001/wsp/bq-2003-emu.exe";
  EXPECT_FALSE(ShellExecuteExW(&info));
  EXPECT_EQ(GetLastError(), ERROR_NO_ASSOCIATION);
  wince::SetShellOpenHandler(nullptr);

  auto requests = wince::ShellOpenRequests();
  // All three requests are recorded: the one made without a handler, the one accepted and the one
  // refused.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].file, u"\\Temp\\bqinvoice12.html");
  EXPECT_EQ(requests[0].verb, u"open");
  EXPECT_EQ(requests[2].file, u"http://127.0.0.1:3001/wsp/bq-2003-emu.exe");
}

}  // namespace
