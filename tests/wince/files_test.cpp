// The device file system: paths, handles, sharing, attributes, finding,
// copying and the behaviour on a full disk.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "temp_device.h"
#include "wince/errors.h"
#include "wince/files.h"
#include "wince/handle.h"

namespace {

// Reads through the host's own file system, so contents are checked independently of the device
// calls. A file that can't be opened gives an empty string.
std::string ReadHost(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// True only if the file opened and every byte was written. When the open fails nothing else is
// called, so the caller can still read CreateFileW's error from GetLastError.
bool WriteDevice(LPCWSTR path, const std::string& data, DWORD disposition = CREATE_ALWAYS) {
  HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, disposition, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  BOOL ok = WriteFile(h, data.data(), static_cast<DWORD>(data.size()), &written, nullptr);
  CloseHandle(h);
  return ok && written == data.size();
}

// Each test gets its own TempDevice, built before the body and destroyed after it, so files and
// attributes don't carry over between tests.
class Files : public ::testing::Test {
 protected:
  TempDevice device;
};

TEST_F(Files, DevicePathsMapBelowTheFolderWhateverTheCase) {
  ASSERT_TRUE(device.ok());
  EXPECT_EQ(wince::HostPath(u"\\My Documents\\x.html"), device.Host("My Documents/x.html"));
  // The existing folder takes its stored spelling, "My Documents", while the parts not yet on disk
  // keep the caller's. A forward slash separates like a backslash.
  EXPECT_EQ(wince::HostPath(u"\\MY DOCUMENTS\\sub/X.html"), device.Host("My Documents/sub/X.html"));
  // The first ".." cancels Temp and the other two have nothing left to remove, so etc/passwd ends
  // up inside the device folder.
  EXPECT_EQ(wince::HostPath(u"Temp\\..\\..\\..\\etc\\passwd"), device.Host("etc/passwd"));  // never above the root
  EXPECT_EQ(wince::HostPath(u"\\.device\\clock"), "");  // the device's own bookkeeping
  EXPECT_EQ(wince::HostPath(u"\\objectstore.db"), "");
  EXPECT_EQ(wince::HostPath(u"\\Temp\\a|b"), "");
  EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);

  ASSERT_TRUE(WriteDevice(u"\\My Documents\\Report.TXT", "abc"));
  HANDLE h = CreateFileW(u"\\my documents\\report.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  // Opening by another spelling doesn't rename the file: the host still has it under the name it
  // was created with.
  EXPECT_EQ(ReadHost(device.Host("My Documents/Report.TXT")), "abc");
}

TEST_F(Files, ReadWriteSeekAndSize) {
  HANDLE h = CreateFileW(u"\\Temp\\data.bin", GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  ASSERT_TRUE(WriteFile(h, "0123456789", 10, &n, nullptr));
  EXPECT_EQ(GetFileSize(h, nullptr), 10u);
  // Four back from the end of 10 bytes is offset 6, so the 16-byte read below gets only the 4
  // bytes "6789".
  EXPECT_EQ(SetFilePointer(h, -4, nullptr, FILE_END), 6u);
  char buffer[16] = {};
  ASSERT_TRUE(ReadFile(h, buffer, sizeof buffer, &n, nullptr));
  EXPECT_EQ(std::string(buffer, n), "6789");
  ASSERT_TRUE(ReadFile(h, buffer, sizeof buffer, &n, nullptr));  // end of file: success, nothing read
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(SetFilePointer(h, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
  EXPECT_EQ(SetFilePointer(h, 3, nullptr, FILE_BEGIN), 3u);
  // Cuts the file at the current pointer, which the seek above put at 3, so the size drops from 10
  // to 3.
  ASSERT_TRUE(SetEndOfFile(h));
  EXPECT_EQ(GetFileSize(h, nullptr), 3u);
  EXPECT_TRUE(FlushFileBuffers(h));
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_FALSE(ReadFile(h, buffer, 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

// Each row gives a disposition, whether the file exists beforehand, whether the open succeeds and
// the last error. The error is checked after successes too: CREATE_ALWAYS and OPEN_ALWAYS on an
// existing file return a valid handle and still report ERROR_ALREADY_EXISTS.
TEST_F(Files, DispositionsAndTheirErrors) {
  const struct {
    DWORD disposition;
    bool exists;
    bool opens;
    DWORD error;
  } cases[] = {
      {CREATE_NEW, true, false, ERROR_FILE_EXISTS},     {CREATE_NEW, false, true, ERROR_SUCCESS},
      {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS}, {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND},
      {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS},   {OPEN_ALWAYS, false, true, ERROR_SUCCESS},
      {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND},
  };
  for (const auto& c : cases) {
    // The row index tells apart rows that share a disposition, such as the two for CREATE_NEW.
    SCOPED_TRACE(testing::Message() << "row " << (&c - &cases[0]));
    // Removes what the previous row left, so that only c.exists decides whether the file is there.
    DeleteFileW(u"\\Temp\\f");
    if (c.exists) {
      ASSERT_TRUE(WriteDevice(u"\\Temp\\f", "old"));
    }
    HANDLE h = CreateFileW(u"\\Temp\\f", GENERIC_WRITE, 0, nullptr, c.disposition, 0, nullptr);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens) << c.disposition;
    // Must be read before CloseHandle, which could change the last error.
    EXPECT_EQ(GetLastError(), c.error) << c.disposition;
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  // A missing parent folder gives ERROR_PATH_NOT_FOUND, unlike the missing file name in the table,
  // and opening a folder as a file is denied.
  EXPECT_EQ(CreateFileW(u"\\No Such\\f", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(CreateFileW(u"\\Temp", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST_F(Files, SharingModesAndFilesInUse) {
  ASSERT_TRUE(WriteDevice(u"\\Temp\\shared.txt", "x"));
  HANDLE reader = CreateFileW(u"\\Temp\\shared.txt", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  HANDLE second = CreateFileW(u"\\Temp\\shared.txt", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(second, INVALID_HANDLE_VALUE);
  // The writer itself tolerates readers, but the open handles share only reading, so its request
  // for write access conflicts with them.
  EXPECT_EQ(CreateFileW(u"\\Temp\\shared.txt", GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  EXPECT_FALSE(DeleteFileW(u"\\Temp\\shared.txt"));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  CloseHandle(second);
  CloseHandle(reader);
  // Works once both handles are closed. The repeated delete then fails with "not found", which
  // shows the file really went.
  EXPECT_TRUE(DeleteFileW(u"\\Temp\\shared.txt"));
  EXPECT_FALSE(DeleteFileW(u"\\Temp\\shared.txt"));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(Files, AttributesAreKeptByTheDeviceAndEnforced) {
  ASSERT_TRUE(WriteDevice(u"\\My Documents\\secret.txt", "s"));
  EXPECT_EQ(GetFileAttributesW(u"\\My Documents\\secret.txt"), DWORD(FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetFileAttributesW(u"\\My Documents"), DWORD(FILE_ATTRIBUTE_DIRECTORY));
  ASSERT_TRUE(SetFileAttributesW(u"\\My Documents\\secret.txt", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(wince::OpenDevice(device.folder()));  // the table lives in the folder, not the process
  // Asked in another case after the reopening, so the stored attributes are found whatever the
  // spelling.
  EXPECT_EQ(GetFileAttributesW(u"\\MY DOCUMENTS\\SECRET.TXT"), DWORD(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
  // Even CREATE_ALWAYS may not replace a read-only file, and the refusal must come before
  // truncation, since the content is still "s" below.
  EXPECT_FALSE(WriteDevice(u"\\My Documents\\secret.txt", "overwritten"));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(DeleteFileW(u"\\My Documents\\secret.txt"));
  EXPECT_EQ(ReadHost(device.Host("My Documents/secret.txt")), "s");
  // Setting NORMAL clears read-only, without which the delete below would be refused as before.
  ASSERT_TRUE(SetFileAttributesW(u"\\My Documents\\secret.txt", FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(DeleteFileW(u"\\My Documents\\secret.txt"));
  // A new file of that name starts without the old attributes.
  ASSERT_TRUE(WriteDevice(u"\\My Documents\\secret.txt", "new"));
  EXPECT_EQ(GetFileAttributesW(u"\\My Documents\\secret.txt"), DWORD(FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetFileAttributesW(u"\\My Documents\\none"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

// Collects the matches in a set, so tests don't depend on the order in which the folder is listed.
// The result is empty if the search can't start, with FindFirstFileW's error left in place.
std::set<std::u16string> Find(LPCWSTR pattern) {
  std::set<std::u16string> names;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(pattern, &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  // FindFirstFileW has already filled in the first match, so it is stored before asking for the
  // next.
  do names.insert(data.cFileName);
  while (FindNextFileW(find, &data));
  // Checked before FindClose so that the error is the one that ended the loop: running out of
  // entries, not a failure midway.
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  EXPECT_TRUE(FindClose(find));
  return names;
}

TEST_F(Files, FindMatchesWildcardsWithoutCaseAndHidesBookkeeping) {
  ASSERT_TRUE(WriteDevice(u"\\Temp\\bqinvoice1.html", "1"));
  ASSERT_TRUE(WriteDevice(u"\\Temp\\BQINVOICE22.HTML", "22"));
  ASSERT_TRUE(WriteDevice(u"\\Temp\\bqpo3.html", "3"));
  ASSERT_TRUE(WriteDevice(u"\\Temp\\notes", "n"));
  // Matching ignores case, but the names come back as they were stored.
  EXPECT_EQ(Find(u"\\Temp\\bqinvoice*.html"), (std::set<std::u16string>{u"BQINVOICE22.HTML", u"bqinvoice1.html"}));
  EXPECT_EQ(Find(u"\\Temp\\bqpo?.HTML"), (std::set<std::u16string>{u"bqpo3.html"}));
  // The pattern also matches "notes", which has no dot, hence 4 and not 3.
  EXPECT_EQ(Find(u"\\Temp\\*.*").size(), 4u);
  EXPECT_EQ(Find(u"\\temp\\BQPO3.html"), (std::set<std::u16string>{u"bqpo3.html"}));
  // The exact set shows that neither the bookkeeping entries nor "." and ".." are listed.
  std::set<std::u16string> root = Find(u"\\*");
  EXPECT_EQ(root, (std::set<std::u16string>{u"My Documents", u"Program Files", u"Temp", u"Windows"}));

  WIN32_FIND_DATAW data;
  // An existing folder without a match and a missing folder give different errors.
  EXPECT_EQ(FindFirstFileW(u"\\Temp\\*.none", &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(FindFirstFileW(u"\\Missing\\*", &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  HANDLE find = FindFirstFileW(u"\\Temp\\bqpo3.html", &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_EQ(data.nFileSizeLow, 1u);
  FindClose(find);
}

TEST_F(Files, CopyMoveAndFolders) {
  ASSERT_TRUE(WriteDevice(u"\\Temp\\a.txt", "alpha"));
  ASSERT_TRUE(SetFileAttributesW(u"\\Temp\\a.txt", FILE_ATTRIBUTE_HIDDEN));
  // TRUE means fail if the target exists: the first copy succeeds and takes the hidden attribute
  // along, while the same call repeated below is refused.
  ASSERT_TRUE(CopyFileW(u"\\Temp\\a.txt", u"\\Windows\\b.txt", TRUE));
  EXPECT_EQ(ReadHost(device.Host("Windows/b.txt")), "alpha");
  EXPECT_EQ(GetFileAttributesW(u"\\Windows\\b.txt"), DWORD(FILE_ATTRIBUTE_HIDDEN));
  EXPECT_FALSE(CopyFileW(u"\\Temp\\a.txt", u"\\Windows\\b.txt", TRUE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);

  ASSERT_TRUE(CreateDirectoryW(u"\\My Documents\\Printed", nullptr));
  EXPECT_FALSE(CreateDirectoryW(u"\\My Documents\\Printed", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  ASSERT_TRUE(MoveFileW(u"\\Temp\\a.txt", u"\\My Documents\\Printed\\c.txt"));
  EXPECT_EQ(GetFileAttributesW(u"\\Temp\\a.txt"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesW(u"\\My Documents\\Printed\\c.txt"), DWORD(FILE_ATTRIBUTE_HIDDEN));
  // A move never replaces an existing file here. It reports ERROR_ALREADY_EXISTS, where the
  // refused copy above reported ERROR_FILE_EXISTS.
  EXPECT_FALSE(MoveFileW(u"\\Windows\\b.txt", u"\\My Documents\\Printed\\c.txt"));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(RemoveDirectoryW(u"\\My Documents\\Printed"));
  EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
  // The new name matches an existing file when case is ignored, but that file is the source
  // itself, so a change of case alone must be allowed.
  ASSERT_TRUE(MoveFileW(u"\\My Documents\\Printed\\c.txt", u"\\My Documents\\Printed\\C.TXT"));
  EXPECT_EQ(Find(u"\\My Documents\\Printed\\*"), (std::set<std::u16string>{u"C.TXT"}));
  ASSERT_TRUE(DeleteFileW(u"\\My Documents\\Printed\\c.txt"));
  EXPECT_TRUE(RemoveDirectoryW(u"\\My Documents\\Printed"));
}

TEST_F(Files, FullDiskKeepsWhatWasStored) {
  // A file on a full disk: every write fails.
  ASSERT_EQ(symlink("/dev/full", device.Host("Temp/full.txt").c_str()), 0);
  HANDLE h = CreateFileW(u"\\Temp\\full.txt", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // Starts at a value the call can't leave by chance, so the 0 below proves that the failed write
  // set the count.
  DWORD written = 99;
  EXPECT_FALSE(WriteFile(h, "data", 4, &written, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
  EXPECT_EQ(written, 0u);
  CloseHandle(h);

  // A disk that fills up part way through a write or a copy: a file size
  // limit stands for it.
  ASSERT_TRUE(WriteDevice(u"\\Temp\\keep.txt", "stored"));
  // Must be written before the limit is lowered, as its 8192 bytes exceed the 4096 allowed later.
  ASSERT_TRUE(WriteDevice(u"\\Temp\\big.bin", std::string(8192, 'b')));
  struct rlimit old_limit;
  getrlimit(RLIMIT_FSIZE, &old_limit);
  // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with an
  // error instead.
  auto old_handler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit = old_limit;
  // Lowers only the soft limit. The hard limit stays, so the old value can be restored without
  // privileges.
  limit.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);

  h = CreateFileW(u"\\Temp\\keep.txt", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  SetFilePointer(h, 0, nullptr, FILE_END);
  std::string more(8192, 'm');
  // Writing starts at offset 6, so up to 4090 of the 8192 bytes could fit before the limit. The
  // size of 6 afterwards shows that any such part was taken back.
  EXPECT_FALSE(WriteFile(h, more.data(), static_cast<DWORD>(more.size()), &written, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
  EXPECT_EQ(GetFileSize(h, nullptr), 6u);
  CloseHandle(h);
  // FALSE allows replacing keep.txt, but the 8192-byte source can't fit under the limit. The
  // failed copy must leave the old target whole, which is checked below.
  EXPECT_FALSE(CopyFileW(u"\\Temp\\big.bin", u"\\Temp\\keep.txt", FALSE));
  EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);

  // The limit and the signal handling apply to the whole process, so both are put back for the
  // tests that follow.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  signal(SIGXFSZ, old_handler);
  EXPECT_EQ(ReadHost(device.Host("Temp/keep.txt")), "stored");
  EXPECT_EQ(Find(u"\\Temp\\*"), (std::set<std::u16string>{u"big.bin", u"full.txt", u"keep.txt"}));  // no leftovers
}

TEST_F(Files, TempPathAndTheProgramFolder) {
  WCHAR path[MAX_PATH];
  // The result counts the 6 characters of "\Temp\" without the terminator. With room for only 3,
  // the call below returns the size needed, terminator included: 7.
  EXPECT_EQ(GetTempPathW(MAX_PATH, path), 6u);
  EXPECT_EQ(std::u16string(path), u"\\Temp\\");
  EXPECT_EQ(GetTempPathW(3, path), 7u);

  // Fills path again after the short call above; the opens and the delete below rely on it naming
  // the running program.
  ASSERT_GT(GetModuleFileNameW(nullptr, path, MAX_PATH), 0u);
  EXPECT_EQ(std::u16string(path), u"\\Program Files\\Brookmere\\test_wince.exe");
  // The program's own file can be read through its device path, never written or removed.
  HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  char magic[4];
  DWORD n = 0;
  ASSERT_TRUE(ReadFile(h, magic, 4, &n, nullptr));
  // The literal is split because E is a hex digit and would otherwise be read as part of the \x7F
  // escape.
  EXPECT_EQ(std::string(magic, 4), "\x7F" "ELF");
  CloseHandle(h);
  EXPECT_EQ(CreateFileW(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(DeleteFileW(path));
  // A library in the program folder can be copied out, and the copy reports NORMAL, so it is
  // neither hidden nor read-only.
  EXPECT_TRUE(CopyFileW(u"\\Program Files\\Brookmere\\WinceFixture.dll", u"\\Windows\\WinceFixture.dll", FALSE));
  EXPECT_EQ(GetFileAttributesW(u"\\Windows\\WinceFixture.dll"), DWORD(FILE_ATTRIBUTE_NORMAL));
}

}  // namespace
