// The registry: keys and values round trip, enumerate in creation order,
// compare names without case, and report the platform's codes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "wince/device.h"
#include "wince/errors.h"
#include "wince/registry.h"

namespace {

// Each test gets a new temporary folder opened as the device, so keys set in one test are never
// seen by another.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = std::filesystem::temp_directory_path().string() + "/registry_test_XXXXXX";
    // mkdtemp replaces the six X characters in place, which is why it gets the string's own buffer
    // and folder_ is copied only afterwards.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    folder_ = tmpl;
    ASSERT_TRUE(wince::OpenDevice(folder_));
  }
  void TearDown() override {
    // The store is closed before its folder is deleted, so that no file in it is still in use when
    // it goes.
    wince::CloseObjectStore();
    std::filesystem::remove_all(folder_);
  }
  // Creates or opens a key, including missing levels of the path. A failure is recorded with
  // EXPECT, because ASSERT cannot be used in a function that returns a value; the test then goes
  // on with whatever handle came back. The caller closes the key.
  HKEY Create(HKEY root, const char16_t* path, DWORD* disposition = nullptr) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyEx(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, disposition), ERROR_SUCCESS);
    return key;
  }
  std::string folder_;
};

LONG SetDword(HKEY key, const char16_t* name, DWORD value) {
  return RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}
LONG SetText(HKEY key, const char16_t* name, const std::u16string& text, DWORD type = REG_SZ) {
  return RegSetValueEx(key, name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * 2));
}

TEST_F(RegistryTest, ValuesOfEveryTypeRoundTrip) {
  DWORD disposition = 0;
  HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Brookmere\\BQPPC\\config", &disposition);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  ASSERT_EQ(SetDword(key, u"lastMainMenu", 3), ERROR_SUCCESS);
  ASSERT_EQ(SetText(key, u"pcserveraddress", u"127.0.0.1"), ERROR_SUCCESS);
  const BYTE bytes[] = {0, 1, 2, 0xff};
  ASSERT_EQ(RegSetValueEx(key, u"blob", 0, REG_BINARY, bytes, sizeof bytes), ERROR_SUCCESS);
  // The explicit length keeps the zeros inside the list: 3 + 1 + 3 + 1 = 8 characters. Without it
  // the string would end after "one".
  std::u16string multi(u"one\0two\0", 8);
  // One character more than the string's size is passed, so its own terminator becomes the second
  // zero that ends the list: 9 characters, 18 bytes.
  ASSERT_EQ(RegSetValueEx(key, u"list", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(multi.data()),
                          static_cast<DWORD>((multi.size() + 1) * 2)),
            ERROR_SUCCESS);
  RegCloseKey(key);

  // Names compare without case, at every level.
  HKEY again = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"SOFTWARE\\brookmere\\bqppc\\CONFIG", 0, KEY_READ, &again),
            ERROR_SUCCESS);
  DWORD type = 0, value = 0, size = sizeof value;
  ASSERT_EQ(RegQueryValueEx(again, u"LASTMAINMENU", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(value, 3u);

  // Size first, then a buffer too small, then the text.
  size = 0;
  // With no buffer the call succeeds and only reports the size, even though the size passed in is
  // 0.
  ASSERT_EQ(RegQueryValueEx(again, u"pcserveraddress", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 20u);
  WCHAR text[16] = {};
  size = 4;
  // Four bytes cannot hold the 20 of the text. The call fails but still sets size to what is
  // needed, so a caller can allocate and try again.
  EXPECT_EQ(RegQueryValueEx(again, u"pcserveraddress", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size),
            ERROR_MORE_DATA);
  EXPECT_EQ(size, 20u);
  // The failed call changed size, so it has to be set to the real capacity again, here 32 bytes.
  size = sizeof text;
  ASSERT_EQ(RegQueryValueEx(again, u"pcserveraddress", nullptr, &type, reinterpret_cast<BYTE*>(text), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(std::u16string(text), u"127.0.0.1");

  BYTE got[8] = {};
  size = sizeof got;
  ASSERT_EQ(RegQueryValueEx(again, u"blob", nullptr, &type, got, &size), ERROR_SUCCESS);
  // On success size is the length of the data, 4, and no longer the capacity of 8 that went in.
  EXPECT_EQ(size, sizeof bytes);
  EXPECT_EQ(std::memcmp(got, bytes, sizeof bytes), 0);
  WCHAR list[16];
  size = sizeof list;
  ASSERT_EQ(RegQueryValueEx(again, u"list", nullptr, &type, reinterpret_cast<BYTE*>(list), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_MULTI_SZ));
  // The length is given as 18 / 2 = 9, since building the string from the pointer alone would stop
  // at the first zero and compare only "one".
  EXPECT_EQ(std::u16string(list, size / 2), std::u16string(u"one\0two\0\0", 9));

  EXPECT_EQ(RegQueryValueEx(again, u"missing", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
  // A REG_DWORD must bring four bytes; two are refused.
  EXPECT_EQ(RegSetValueEx(again, u"short", 0, REG_DWORD, bytes, 2), ERROR_INVALID_PARAMETER);
  RegCloseKey(again);

  // Opening an existing key through create says so.
  key = Create(HKEY_CURRENT_USER, u"software\\BROOKMERE", &disposition);
  // Nothing created this key by name: it came into being as a level on the way to the config key
  // above.
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  RegCloseKey(key);
}

TEST_F(RegistryTest, EnumerationFollowsCreationOrder) {
  HKEY root = Create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Today\\Items");
  // Each handle is closed at once; the key itself stays.
  for (const char16_t* name : {u"\"Corvane BQ\"", u"Alpha", u"zeta"}) RegCloseKey(Create(root, name));
  ASSERT_EQ(SetDword(root, u"Type", 4), ERROR_SUCCESS);
  ASSERT_EQ(SetText(root, u"DLL", u"BQToday.dll"), ERROR_SUCCESS);
  ASSERT_EQ(SetDword(root, u"Enabled", 1), ERROR_SUCCESS);
  ASSERT_EQ(SetDword(root, u"TYPE", 5), ERROR_SUCCESS);  // overwrites in place

  std::vector<std::u16string> keys;
  WCHAR name[64];
  for (DWORD i = 0;; ++i) {
    // The length is the buffer's capacity in characters on the way in and the name's length
    // without its zero on the way out, so it must be set anew for each index.
    DWORD length = 64;
    LONG rc = RegEnumKeyEx(root, i, name, &length, nullptr, nullptr, nullptr, nullptr);
    // An index past the last key is the normal end of the loop; any other failure stops the test.
    if (rc == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(rc, ERROR_SUCCESS);
    EXPECT_EQ(length, std::u16string(name).size());
    keys.push_back(name);
  }
  EXPECT_EQ(keys, (std::vector<std::u16string>{u"\"Corvane BQ\"", u"Alpha", u"zeta"}));
  DWORD tiny = 3;
  // Three characters cannot hold the first key's 12-character name.
  EXPECT_EQ(RegEnumKeyEx(root, 0, name, &tiny, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

  std::vector<std::u16string> values;
  for (DWORD i = 0;; ++i) {
    DWORD length = 64, type = 0;
    LONG rc = RegEnumValue(root, i, name, &length, nullptr, &type, nullptr, nullptr);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(rc, ERROR_SUCCESS);
    values.push_back(name);
  }
  // Sorted by name the list would be DLL, Enabled, Type, so this order shows creation order.
  // Writing TYPE added no fourth entry, moved nothing and kept the first spelling.
  EXPECT_EQ(values, (std::vector<std::u16string>{u"Type", u"DLL", u"Enabled"}));
  DWORD value = 0, size = 4;
  ASSERT_EQ(RegQueryValueEx(root, u"type", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(value, 5u);

  DWORD subkeys = 0, max_key = 0, count = 0, max_name = 0, max_data = 0;
  ASSERT_EQ(RegQueryInfoKey(root, nullptr, nullptr, nullptr, &subkeys, &max_key, nullptr, &count, &max_name,
                            &max_data, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subkeys, 3u);
  // The longest key name is "Corvane BQ" with its quotation marks: 10 + 2 = 12 characters, the
  // closing zero not counted.
  EXPECT_EQ(max_key, 12u);
  EXPECT_EQ(count, 3u);
  // "Enabled" is the longest value name, 7 characters.
  EXPECT_EQ(max_name, 7u);
  // Data is measured in bytes with its zero: "BQToday.dll" takes (11 + 1) * 2 = 24.
  EXPECT_EQ(max_data, 24u);
  RegCloseKey(root);
}

TEST_F(RegistryTest, DeletingValuesAndKeys) {
  HKEY parent = Create(HKEY_CURRENT_USER, u"ControlPanel");
  HKEY sip = Create(parent, u"Sip");
  // One call makes both levels, and the handle refers to the lower one, two levels beneath Sip.
  HKEY deep = Create(sip, u"Deeper\\Deepest");
  ASSERT_EQ(SetDword(sip, u"DragStyle", 1), ERROR_SUCCESS);
  ASSERT_EQ(SetDword(deep, u"x", 1), ERROR_SUCCESS);

  EXPECT_EQ(RegDeleteValue(sip, u"dragstyle"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValue(sip, u"DragStyle"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegQueryValueEx(sip, u"DragStyle", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);

  // A key goes with everything below it; handles into it see it gone.
  EXPECT_EQ(RegDeleteKey(parent, u"SIP"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(parent, u"Sip"), ERROR_FILE_NOT_FOUND);
  // The handle is still open but its key is gone, which has a code of its own; a handle already
  // closed gives ERROR_INVALID_HANDLE, as at the end of this test.
  EXPECT_EQ(SetDword(deep, u"y", 2), ERROR_KEY_DELETED);
  HKEY gone = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"ControlPanel\\Sip\\Deeper", 0, 0, &gone), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(gone, nullptr);
  // Starts at a wrong count, so that the 0 expected below can only come from the call.
  DWORD subkeys = 9;
  ASSERT_EQ(RegQueryInfoKey(parent, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subkeys, 0u);

  // Handles to deleted keys still have to be closed, and closing one a second time is an error.
  RegCloseKey(deep);
  RegCloseKey(sip);
  EXPECT_EQ(RegCloseKey(sip), ERROR_INVALID_HANDLE);
  EXPECT_EQ(SetDword(sip, u"z", 1), ERROR_INVALID_HANDLE);
  RegCloseKey(parent);
}

TEST_F(RegistryTest, RootsAreSeparateAndPersist) {
  HKEY user = Create(HKEY_CURRENT_USER, u"Software\\Brookmere");
  ASSERT_EQ(SetDword(user, u"v", 1), ERROR_SUCCESS);
  RegCloseKey(user);
  HKEY other = nullptr;
  // The same path under the other root finds nothing.
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Software\\Brookmere", 0, 0, &other), ERROR_FILE_NOT_FOUND);

  wince::CloseObjectStore();  // what is set is in the file
  HKEY key = nullptr;
  // No OpenDevice is needed here: the device folder stays set, and the first registry call opens
  // the store again from its file.
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"Software\\Brookmere", 0, 0, &key), ERROR_SUCCESS);
  DWORD value = 0, size = 4;
  EXPECT_EQ(RegQueryValueEx(key, u"v", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS);
  EXPECT_EQ(value, 1u);
  RegCloseKey(key);
}

}  // namespace
