// System message texts, message formatting and local heap blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "wince/errors.h"
#include "wince/memory.h"

namespace {

std::u16string SystemText(DWORD code) {
  LPWSTR text = nullptr;
  DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPWSTR>(&text),
                           0, nullptr);
  if (n == 0) return u"<none>";
  std::u16string result(text, n);
  EXPECT_EQ(LocalFree(text), nullptr);
  return result;
}

TEST(MessageTexts, SystemTextsOfTheCodesTheLayerSets) {
  EXPECT_EQ(SystemText(ERROR_INVALID_PARAMETER), u"The parameter is incorrect.\r\n");
  EXPECT_EQ(SystemText(ERROR_FILE_NOT_FOUND), u"The system cannot find the file specified.\r\n");
  EXPECT_EQ(SystemText(ERROR_DISK_FULL), u"There is not enough space on the disk.\r\n");
  EXPECT_EQ(SystemText(ERROR_ALREADY_EXISTS), u"Cannot create a file when that file already exists.\r\n");
  EXPECT_EQ(SystemText(10013), u"An attempt was made to access a socket in a way forbidden by its access "
                               u"permissions.\r\n");
  // Every code this layer and the object store declare has a text.
  const DWORD declared[] = {ERROR_SUCCESS, ERROR_INVALID_FUNCTION, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED,
                            ERROR_INVALID_HANDLE, ERROR_NOT_ENOUGH_MEMORY, ERROR_INVALID_DATA, ERROR_NO_MORE_FILES,
                            ERROR_WRITE_FAULT, ERROR_READ_FAULT, ERROR_HANDLE_DISK_FULL, ERROR_NOT_SUPPORTED,
                            ERROR_DUP_NAME, ERROR_FILE_EXISTS, ERROR_INSUFFICIENT_BUFFER, ERROR_INVALID_NAME,
                            ERROR_MOD_NOT_FOUND, ERROR_PROC_NOT_FOUND, ERROR_MORE_DATA, ERROR_NO_MORE_ITEMS,
                            ERROR_BADKEY, ERROR_CANTOPEN, ERROR_CANTREAD, ERROR_CANTWRITE, ERROR_KEY_DELETED,
                            ERROR_NOT_FOUND, ERROR_TIMEOUT, ERROR_SHARING_VIOLATION, ERROR_DIR_NOT_EMPTY,
                            ERROR_NEGATIVE_SEEK, ERROR_DLL_INIT_FAILED, ERROR_DATABASE_FULL};
  // The code is streamed into the failure message, since the loop alone would not show which entry
  // lacks a text.
  for (DWORD code : declared) EXPECT_NE(SystemText(code), u"<none>") << code;
}

TEST(MessageTexts, UnknownCodeFailsAndFixedBufferIsChecked) {
  WCHAR buffer[8];
  // Clears the last error, so the check after the call cannot pass on a value left by earlier
  // code.
  SetLastError(0);
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 987654, 0, buffer, 8, nullptr), 0u);
  EXPECT_EQ(GetLastError(), ERROR_MR_MID_NOT_FOUND);
  // "The parameter is incorrect." with its line break is 29 characters, 30 with the terminator, so
  // it cannot fit in 8.
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_INVALID_PARAMETER, 0, buffer, 8, nullptr), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  WCHAR big[64];
  // The width mask turns the text's line break into a space: 17 characters of "Access is denied."
  // plus that space give 18, and the terminator is not counted.
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_MAX_WIDTH_MASK, nullptr, ERROR_ACCESS_DENIED,
                           0, big, 64, nullptr),
            18u);
  EXPECT_EQ(std::u16string(big), u"Access is denied. ");
}

// Turns variable arguments into the va_list pointer that FormatMessageW takes. The source must
// stay the last named parameter, because va_start begins reading right after it.
DWORD Format(WCHAR* out, DWORD size, DWORD flags, LPCWSTR source, ...) {
  va_list args;
  va_start(args, source);
  DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_STRING | flags, source, 0, 0, out, size, &args);
  va_end(args);
  return n;
}

TEST(MessageTexts, FromStringWithInsertsAndEscapes) {
  WCHAR out[64];
  // The arguments are passed in number order, -42 and then the string, although the text uses %2
  // first. %% yields one percent sign and %n a line break.
  ASSERT_GT(Format(out, 64, 0, u"%2 then %1!d!%%%n", -42, u"two"), 0u);
  // Inserts are numbered: %2 is the second argument; !d! reads a number.
  EXPECT_EQ(std::u16string(out), u"two then -42%\r\n");
  // %0 ends the message at that point without a line break, so " ignored" is dropped.
  ASSERT_GT(Format(out, 64, 0, u"%1!d! items%0 ignored", 42), 0u);
  EXPECT_EQ(std::u16string(out), u"42 items");
  // With inserts ignored, no argument is read, so none needs to be passed.
  ASSERT_GT(Format(out, 64, FORMAT_MESSAGE_IGNORE_INSERTS, u"keep %1 and %2!s!"), 0u);
  EXPECT_EQ(std::u16string(out), u"keep %1 and %2!s!");
  // Each array element is pointer-sized, which lets a string address and a number sit side by
  // side. The cast to va_list* below only satisfies the parameter type.
  DWORD_PTR array[] = {reinterpret_cast<DWORD_PTR>(u"x"), 7};
  ASSERT_GT(FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY, u"%1=%2!u!", 0, 0, out, 64,
                           reinterpret_cast<va_list*>(array)),
            0u);
  EXPECT_EQ(std::u16string(out), u"x=7");
}

TEST(LocalMemory, AllocZeroSizeGrowAndFree) {
  auto* block = static_cast<unsigned char*>(LocalAlloc(LPTR, 16));
  ASSERT_NE(block, nullptr);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(block[i], 0);
  EXPECT_EQ(LocalSize(block), 16u);
  // A non-zero pattern tells the old bytes apart from the zeroed ones that growing adds.
  std::memset(block, 0xAB, 16);
  // Growing without LMEM_MOVEABLE is refused and leaves the block alone.
  EXPECT_EQ(LocalReAlloc(block, 64, LMEM_ZEROINIT), nullptr);
  EXPECT_EQ(LocalSize(block), 16u);
  // A successful call may move the block, so from here on only grown may be used and freed.
  auto* grown = static_cast<unsigned char*>(LocalReAlloc(block, 64, LMEM_MOVEABLE | LMEM_ZEROINIT));
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(LocalSize(grown), 64u);
  // Index 15 is the last byte of the old block and 16 the first new one, so the two checks meet at
  // the boundary.
  EXPECT_EQ(grown[15], 0xAB);
  EXPECT_EQ(grown[16], 0);
  // LocalFree returns null on success, and a null argument also counts as success.
  EXPECT_EQ(LocalFree(grown), nullptr);
  EXPECT_EQ(LocalFree(nullptr), nullptr);
}

}  // namespace
