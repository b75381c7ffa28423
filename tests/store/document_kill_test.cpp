// A process killed while it writes a document (here by the file-size limit,
// which ends it at the write that passes the limit) leaves the document as
// it was before that write: never a header with part of its lines, nor the
// new lines beside the old.
#include "store_test_support.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

namespace {

class DocumentKillTest : public DeviceTest {};

CSalesRecord Sale(short pdaid, short status, int lines, int descriptionLength) {
  CSalesRecord sale;
  sale.SetShortById(SALES_PDAID, pdaid);
  sale.SetStringById(SALES_CUSTOMER, _T("Ann"));
  sale.SetShortById(SALES_STATUS, status);
  const CString description(std::u16string(static_cast<size_t>(descriptionLength), u'd').c_str());
  for (int i = 0; i < lines; ++i) {
    CLineItemRecord line;
    CString code;
    code.Format(_T("L%d"), i);
    line.SetStringById(LINE_CODE, code);
    line.SetStringById(LINE_DES, description);
    line.SetShortById(LINE_QUANTITY, 1);
    line.m_bValid = TRUE;
    sale.m_items.Add(line);
  }
  sale.m_bValid = TRUE;
  return sale;
}

// In a child whose files may grow only a little further: writes the sale
// by its key, as a save or an upload's write-back does. The child's end.
int SaveUnderFileLimit(CSalesRecord& sale) {
  wince::CloseObjectStore();
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, SIG_DFL);
    CSalesTable sales;
    sales.HasRows();  // the store open, its files there to measure
    uintmax_t largest = 0;
    for (const char* suffix : {"", "-wal"}) {
      std::error_code missing;
      largest = std::max(largest, std::filesystem::file_size(wince::ObjectStorePath() + suffix, missing) + 0);
    }
    struct rlimit limit = {};
    limit.rlim_cur = limit.rlim_max = largest + 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &limit);
    sales.SaveRecord(&sale);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

TEST_F(DocumentKillTest, AKillPartWayLeavesTheDocumentAsItWas) {
  struct Case {
    const char* what;
    bool storedBefore;
  } cases[] = {{"a new document", false}, {"a stored one written again", true}};
  short id = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++id;
    CSalesTable sales;
    if (c.storedBefore) {
      CSalesRecord old = Sale(id, 1, 2, 4);
      ASSERT_TRUE(sales.AddRecord(&old));
    }
    sales.Close();
    const WORD linesBefore = ReadDatabaseShape(_T("BrookmereItem")).rows;

    // About 1.2 MB of lines: far past what the limit lets through.
    CSalesRecord sale = Sale(id, 2, 200, 3000);
    const int status = SaveUnderFileLimit(sale);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the write was not cut, status " << status;

    CSalesRecord back;
    back.m_bValid = FALSE;
    const BOOL found = sales.FindByShort(&back, SALES_PDAID, id, TRUE);
    EXPECT_EQ(found != 0, c.storedBefore);
    if (c.storedBefore) {
      EXPECT_EQ(back.GetShortValue(SALES_STATUS), 1);
      EXPECT_EQ(back.m_items.GetSize(), 2);
    }
    EXPECT_EQ(ReadDatabaseShape(_T("BrookmereItem")).rows, linesBefore);
  }
}

}  // namespace
