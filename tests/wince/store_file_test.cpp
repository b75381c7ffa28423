// The object store's files: what a clean close leaves, and damaged or
// unwritable stores, which are refused without a change to any of their files.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <functional>
#include <string>
#include <vector>

#include "temp_device.h"
#include "wince/dbase.h"
#include "wince/device.h"
#include "wince/errors.h"
#include "wince/handle.h"

namespace {

namespace fs = std::filesystem;

constexpr WORD kNote = 0x10;
const char* const kStoreFiles[] = {"objectstore.db", "objectstore.db-wal", "objectstore.db-shm"};

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The store file and its journal, by size and a digest of the bytes. The
// journal's index (-shm) is left out: every reader of the journal marks in it
// where it reads.
std::map<std::string, std::string> StoreFiles(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const char* name : {"objectstore.db", "objectstore.db-wal"}) {
    if (!fs::exists(folder + "/" + name)) continue;
    const std::string bytes = Bytes(folder + "/" + name);
    files[name] = std::to_string(bytes.size()) + " bytes, digest " + std::to_string(std::hash<std::string>()(bytes));
  }
  return files;
}

// Adds rows of a long note to a database of the current device.
void AddRows(const char16_t* name, int rows) {
  CEOID oid = 0;
  HANDLE h = CeOpenDatabase(&oid, const_cast<LPWSTR>(name), 0, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    ASSERT_NE(CeCreateDatabase(const_cast<LPWSTR>(name), 0, 0, nullptr), 0u);
    h = CeOpenDatabase(&oid, const_cast<LPWSTR>(name), 0, 0, nullptr);
  }
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  std::u16string note(300, u'n');
  for (int i = 0; i < rows; ++i) {
    CEPROPVAL v = {};
    v.propid = PROPID_FROM(kNote, CEVT_LPWSTR);
    v.val.lpwstr = note.data();
    ASSERT_NE(CeWriteRecordProps(h, 0, 1, &v), 0u);
  }
  CloseHandle(h);
}

int RowsOf(const char16_t* name) {
  CEOID oid = 0;
  HANDLE h = CeOpenDatabase(&oid, const_cast<LPWSTR>(name), 0, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return -1;
  int rows = 0;
  for (CEOID at = CeSeekDatabase(h, CEDB_SEEK_BEGINNING, 0, nullptr); at; at = CeSeekDatabase(h, CEDB_SEEK_CURRENT, 1, nullptr))
    ++rows;
  CloseHandle(h);
  return rows;
}

class StoreFileTest : public ::testing::Test {
 protected:
  void TearDown() override { wince::CloseObjectStore(); }

  // The store files of the open device as a kill would leave them, in a
  // device folder of their own.
  std::string KilledCopy(const std::string& name) {
    const std::string copy = device_.Host("../" + name);
    fs::create_directories(copy);
    for (const char* file : kStoreFiles)
      if (fs::exists(device_.Host(file))) fs::copy_file(device_.Host(file), copy + "/" + file);
    return copy;
  }

  // The copy is refused, twice, with a reason naming damage, and none of
  // its files changed.
  void ExpectRefusedAndUntouched(const std::string& folder, const char* reason) {
    const auto before = StoreFiles(folder);
    ASSERT_TRUE(wince::OpenDevice(folder));
    for (int attempt = 0; attempt < 2; ++attempt) {
      std::string why;
      EXPECT_FALSE(wince::CheckObjectStore(why)) << attempt;
      EXPECT_NE(why.find(reason), std::string::npos) << why;
      EXPECT_EQ(CeCreateDatabase(const_cast<LPWSTR>(u"Any"), 0, 0, nullptr), 0u);
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
      wince::CloseObjectStore();
      EXPECT_EQ(StoreFiles(folder), before) << attempt;
    }
  }

  TempDevice device_;
};

TEST_F(StoreFileTest, ACleanCloseLeavesTheWholeStoreInItsFile) {
  ASSERT_TRUE(device_.ok());
  AddRows(u"Notes", 200);
  ASSERT_GT(fs::file_size(device_.Host("objectstore.db-wal")), 0u);
  wince::CloseObjectStore();
  EXPECT_FALSE(fs::exists(device_.Host("objectstore.db-wal")));
  EXPECT_EQ(RowsOf(u"Notes"), 200);
}

TEST_F(StoreFileTest, AStoreFileLostUnderItsJournalIsRefusedNotMadeNew) {
  ASSERT_TRUE(device_.ok());
  AddRows(u"Notes", 50);  // in the journal, not yet in the file
  struct Case {
    const char* name;
    long keep;  // bytes of the store file kept; -1 removes it
  } cases[] = {{"emptied", 0}, {"cut inside its header", 60}, {"removed", -1}};
  std::vector<std::string> copies;
  for (const Case& c : cases) copies.push_back(KilledCopy(c.name));
  for (size_t i = 0; i < copies.size(); ++i) {
    const Case& c = cases[i];
    const std::string& copy = copies[i];
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(fs::exists(copy + "/objectstore.db-wal"));
    if (c.keep < 0)
      fs::remove(copy + "/objectstore.db");
    else
      fs::resize_file(copy + "/objectstore.db", static_cast<uintmax_t>(c.keep));
    ExpectRefusedAndUntouched(copy, "damaged");
    EXPECT_EQ(c.keep < 0, !fs::exists(copy + "/objectstore.db"));
  }
}

TEST_F(StoreFileTest, AStoreShorterThanItSaysStaysRefusedWithItsJournal) {
  ASSERT_TRUE(device_.ok());
  AddRows(u"Notes", 2000);
  wince::CloseObjectStore();  // the rows in the file
  AddRows(u"Recent", 5);      // and a few in the journal
  const std::string copy = KilledCopy("short");
  fs::resize_file(copy + "/objectstore.db", fs::file_size(copy + "/objectstore.db") / 2);
  ExpectRefusedAndUntouched(copy, "shorter than it says");
}

TEST_F(StoreFileTest, AGarbledPageIsFoundWhenTheStoreIsChecked) {
  ASSERT_TRUE(device_.ok());
  AddRows(u"Notes", 2000);
  wince::CloseObjectStore();
  const std::string copy = KilledCopy("garbled");
  const std::string file = copy + "/objectstore.db";
  const uintmax_t middle_page = fs::file_size(file) / 4096 / 2;
  {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(middle_page * 4096));
    for (int i = 0; i < 4096; ++i) f.put(static_cast<char>(i * 37 + 11));
  }
  ExpectRefusedAndUntouched(copy, "damaged");
}

// Root may write any file; the child that tries the store gives up the
// power to pass over a file's permissions first.
bool GiveUpPermissionOverrides() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) data[cap / 32].effective &= ~(1u << (cap % 32));
  return syscall(SYS_capset, &header, data) == 0;
}

TEST_F(StoreFileTest, AJournalTheProgramCannotWriteMakesTheStoreUnusable) {
  ASSERT_TRUE(device_.ok());
  AddRows(u"Notes", 20);
  const std::string copies[] = {KilledCopy("readonly-wal"), KilledCopy("readonly-shm")};
  wince::CloseObjectStore();  // the child starts with no connection of ours
  const char* const journals[] = {"objectstore.db-wal", "objectstore.db-shm"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(journals[i]);
    ASSERT_EQ(chmod((copies[i] + "/" + journals[i]).c_str(), 0400), 0);
    const auto before = StoreFiles(copies[i]);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::string why;
      const bool refused = GiveUpPermissionOverrides() && wince::OpenDevice(copies[i]) &&
                           !wince::CheckObjectStore(why) && why.find("cannot be written") != std::string::npos &&
                           CeCreateDatabase(const_cast<LPWSTR>(u"Any"), 0, 0, nullptr) == 0;
      _exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(StoreFiles(copies[i]), before);
  }
}

}  // namespace
