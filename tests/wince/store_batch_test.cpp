// A batch of object store writes that a full disk breaks keeps none of its
// writes: once SQLite has rolled the batch back under it, the writes after
// that fail too instead of landing one by one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "wince/dbase.h"
#include "wince/device.h"
#include "wince/errors.h"
#include "wince/handle.h"
#include "../support/temp_folder.h"

namespace {

constexpr WORD kName = 0x10;

CEOID AddText(HANDLE h, const char16_t* text) {
  CEPROPVAL v = {};
  v.propid = PROPID_FROM(kName, CEVT_LPWSTR);
  v.val.lpwstr = const_cast<LPWSTR>(text);
  return CeWriteRecordProps(h, 0, 1, &v);
}

HANDLE OpenBatchDatabase() {
  CEOID oid = 0;
  return CeOpenDatabase(&oid, const_cast<LPWSTR>(u"Batch"), 0, 0, nullptr);
}

int CountRows(HANDLE h) {
  int rows = 0;
  for (CEOID oid = CeSeekDatabase(h, CEDB_SEEK_BEGINNING, 0, nullptr); oid;
       oid = CeSeekDatabase(h, CEDB_SEEK_CURRENT, 1, nullptr))
    ++rows;
  return rows;
}

TEST(StoreBatch, AFullDiskKeepsNoneOfTheBatchNorTheWritesAfterTheFailure) {
  const std::string folder = test_support::NewFolder("store_batch");
  ASSERT_FALSE(folder.empty());
  ASSERT_TRUE(wince::OpenDevice(folder));
  ASSERT_NE(CeCreateDatabase(const_cast<LPWSTR>(u"Batch"), 0, 0, nullptr), 0u);
  HANDLE h = OpenBatchDatabase();
  ASSERT_NE(AddText(h, u"before"), 0u);
  CloseHandle(h);
  // Closed, the store folds its write-ahead file in: the limit below is
  // reached by the batch's own writes.
  wince::CloseObjectStore();

  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {};
    limit.rlim_cur = limit.rlim_max = 128 * 1024;
    setrlimit(RLIMIT_FSIZE, &limit);
    wince::OpenDevice(folder);
    HANDLE batch = OpenBatchDatabase();
    int written = 0;
    if (wince::BeginObjectStoreBatch()) {
      const std::u16string text(2000, u'x');
      while (written < 100000 && AddText(batch, text.c_str()) != 0) ++written;
      AddText(batch, u"after");  // the batch is broken: this must not land either
      wince::AbandonObjectStoreBatch();
    }
    CloseHandle(batch);
    if (write(report[1], &written, sizeof written) != sizeof written) _exit(2);
    _exit(0);
  }
  int written = 0;
  ASSERT_EQ(read(report[0], &written, sizeof written), static_cast<ssize_t>(sizeof written));
  waitpid(child, nullptr, 0);
  close(report[0]);
  close(report[1]);
  EXPECT_GT(written, 0);
  EXPECT_LT(written, 100000);

  ASSERT_TRUE(wince::OpenDevice(folder));
  h = OpenBatchDatabase();
  EXPECT_EQ(CountRows(h), 1);
  CloseHandle(h);
  wince::CloseObjectStore();
  test_support::RemoveFolder(folder);
}

}  // namespace
