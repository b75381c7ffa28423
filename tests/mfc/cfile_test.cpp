// CFile on the device file system: round trip, seeking, status, failures.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "mfc/core.h"
#include "wince/device.h"
#include "../support/temp_folder.h"

namespace {

// Runs CFile against \Temp paths on a device opened over a new folder for each test. It covers a
// write and read round trip with seeking and truncation, then renaming and removal. Failures are
// checked in both forms: Open returns FALSE and fills the exception object it is given, while the
// constructor and the static calls throw a CFileException pointer that the catcher must release
// with Delete.
class CFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test_support::NewFolder("bq-cfile");
    ASSERT_FALSE(folder_.empty());
    ASSERT_TRUE(wince::OpenDevice(folder_ + "/device"));
  }
  void TearDown() override { test_support::RemoveFolder(folder_); }

  std::string folder_;
};

TEST_F(CFileTest, WriteReadSeekAndLength) {
  {
    CFile file;
    ASSERT_TRUE(file.Open(u"\\Temp\\data.bin", CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
    file.Write("hello world", 11);
    EXPECT_EQ(file.GetLength(), 11u);
    file.Flush();
  }  // closed by the destructor

  CFile file(u"\\Temp\\data.bin", CFile::modeReadWrite | CFile::shareDenyNone);
  char buf[32] = {};
  // Asks for 32 bytes and gets the 11 that exist: a short count is not an error, and a count of 0
  // marks the end.
  EXPECT_EQ(file.Read(buf, sizeof buf), 11u);
  EXPECT_EQ(std::string(buf, 11), "hello world");
  EXPECT_EQ(file.Read(buf, sizeof buf), 0u);  // at the end
  // Five back from the end of 11 bytes is position 6, the "w" of "world".
  EXPECT_EQ(file.Seek(-5, CFile::end), 6u);
  EXPECT_EQ(file.Read(buf, 5), 5u);
  EXPECT_EQ(std::string(buf, 5), "world");
  file.SeekToBegin();
  EXPECT_EQ(file.GetPosition(), 0u);
  // Cuts the content to "hello". The "!" written after SeekToEnd then makes 6 bytes, the size
  // checked below and again after reopening.
  file.SetLength(5);
  EXPECT_EQ(file.GetLength(), 5u);
  EXPECT_EQ(file.SeekToEnd(), 5u);
  file.Write("!", 1);
  EXPECT_TRUE(file.GetFileName() == u"data.bin");
  EXPECT_TRUE(file.GetFileTitle() == u"data");
  EXPECT_TRUE(file.GetFilePath() == u"\\Temp\\data.bin");
  CFileStatus status;
  ASSERT_TRUE(file.GetStatus(status));
  EXPECT_EQ(status.m_size, 6u);
  file.Close();
  EXPECT_EQ(file.m_hFile, CFile::hFileNull);

  // Opening without truncation keeps the content.
  CFile keep(u"\\Temp\\data.bin", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeRead);
  EXPECT_EQ(keep.GetLength(), 6u);
}

TEST_F(CFileTest, MissingFileGivesTheCause) {
  CFile file;
  CFileException error;
  EXPECT_FALSE(file.Open(u"\\Temp\\missing.txt", CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_EQ(error.m_lOsError, ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(error.m_strFileName == u"\\Temp\\missing.txt");
  TCHAR text[128];
  ASSERT_TRUE(error.GetErrorMessage(text, 128));
  EXPECT_EQ(std::u16string(text), u"\\Temp\\missing.txt was not found.");
  // The room includes the closing zero, so 6 leaves five characters of text.
  ASSERT_TRUE(error.GetErrorMessage(text, 6));  // cut to the room given
  EXPECT_EQ(std::u16string(text), u"\\Temp");

  bool thrown = false;
  try {
    // A constructor has no result to return, so the failure can only arrive as an exception.
    CFile throwing(u"\\Temp\\missing.txt", CFile::modeRead);
  } catch (CFileException* e) {
    thrown = true;
    EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
    EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException)));
    e->Delete();
  }
  EXPECT_TRUE(thrown);
}

TEST_F(CFileTest, RenameAndRemove) {
  {
    // The inner block closes the file before it is renamed.
    CFile file(u"\\Temp\\a.txt", CFile::modeCreate | CFile::modeWrite);
    file.Write("x", 1);
  }
  CFile::Rename(u"\\Temp\\a.txt", u"\\Temp\\b.txt");
  CFileStatus status;
  EXPECT_FALSE(CFile::GetStatus(u"\\Temp\\a.txt", status));
  ASSERT_TRUE(CFile::GetStatus(u"\\Temp\\b.txt", status));
  EXPECT_EQ(status.m_size, 1u);
  CFile::Remove(u"\\Temp\\b.txt");
  EXPECT_FALSE(CFile::GetStatus(u"\\Temp\\b.txt", status));

  try {
    CFile::Remove(u"\\Temp\\b.txt");
    // Reached only if Remove returns normally.
    ADD_FAILURE() << "removing a missing file must throw";
  } catch (CFileException* e) {
    EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
    e->Delete();
  }
}

}  // namespace
