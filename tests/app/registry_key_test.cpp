// The registry key wrapper: default write-back and deleting whole trees.
#include "app/registry_key.h"
#include "app_test_support.h"

namespace {

// Each test opens keys through the wrapper's constructor, whose last argument says whether a
// missing key is created, and then checks the result through a second wrapper or the registry call
// itself. The inner blocks end the first wrappers before the key is opened again or deleted, so
// later reads show what the registry holds and not what an object remembers.
TEST_F(AppTest, GetDwordWritesItsDefaultBackUnlessItIsTheMarker) {
  {
    CRegistryKey key(HKEY_CURRENT_USER, u"Software\\Test", TRUE);
    ASSERT_NE(key.GetHandle(), nullptr);
    EXPECT_EQ(key.GetDisposition(), static_cast<DWORD>(REG_CREATED_NEW_KEY));
    EXPECT_EQ(key.GetDword(u"zero", 0), 0u);
    EXPECT_EQ(key.GetDword(u"marker", CRegistryKey::kNoWriteBack), CRegistryKey::kNoWriteBack);
  }
  CRegistryKey again(HKEY_CURRENT_USER, u"Software\\Test", FALSE);
  // The default is now 77, so a 0 can only be the stored value.
  EXPECT_EQ(again.GetDword(u"zero", 77), 0u);  // stored by the first read
  EXPECT_EQ(again.GetDword(u"marker", CRegistryKey::kNoWriteBack), CRegistryKey::kNoWriteBack);
  DWORD type = 0, size = 0;
  // GetDword returns the marker both for a missing value and for a stored marker, so only the
  // direct query can tell that nothing was written.
  EXPECT_NE(RegQueryValueExW(again.GetHandle(), u"marker", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_FALSE(again.SetDword(nullptr, 1));
  EXPECT_FALSE(again.SetString(u"name", nullptr));
}

TEST_F(AppTest, AMissingKeyOpenedWithoutCreateGivesDefaultsAndNoWrites) {
  CRegistryKey key(HKEY_CURRENT_USER, u"Software\\Missing", FALSE);
  EXPECT_EQ(key.GetHandle(), nullptr);
  EXPECT_EQ(key.GetDword(u"value", 5), 5u);
  EXPECT_FALSE(key.SetString(u"value", u"x"));
  // Opening again without create shows that neither the read with a default nor the refused write
  // made the key.
  CRegistryKey still(HKEY_CURRENT_USER, u"Software\\Missing", FALSE);
  EXPECT_EQ(still.GetHandle(), nullptr);
}

TEST_F(AppTest, DeleteKeyTreeRemovesNestedKeysAndFailsOnAMissingOne) {
  {
    // One call creates the whole path, so Tree ends up with a branch three levels deep beside the
    // single key D, both holding values.
    CRegistryKey deep(HKEY_CURRENT_USER, u"Software\\Tree\\A\\B\\C", TRUE);
    deep.SetDword(u"v", 1);
    CRegistryKey side(HKEY_CURRENT_USER, u"Software\\Tree\\D", TRUE);
    side.SetString(u"s", u"text");
  }
  CRegistryKey software(HKEY_CURRENT_USER, u"Software", FALSE);
  EXPECT_TRUE(software.DeleteSubKeyTree(u"Tree"));
  CRegistryKey gone(HKEY_CURRENT_USER, u"Software\\Tree", FALSE);
  EXPECT_EQ(gone.GetHandle(), nullptr);
  // The tree is already gone, so the same call now reports failure.
  EXPECT_FALSE(software.DeleteSubKeyTree(u"Tree"));
  EXPECT_FALSE(CRegistryKey::DeleteKeyTree(software.GetHandle(), nullptr));
}

}  // namespace
