// Libraries loaded by name: where they are found, DllMain, exports by name
// and by ordinal, module handles.
#include <gtest/gtest.h>

#include <cstdlib>

#include "temp_device.h"
#include "wince/errors.h"
#include "wince/files.h"
#include "wince/library.h"

namespace {

typedef int (*AddProc)(int, int);
typedef int (*TwiceProc)(int);
typedef int (*CountProc)();
typedef HINSTANCE (*InstanceProc)();
typedef void (*ReportProc)(int*);

TEST(Libraries, LoadByNameCallsDllMainOnceAndFindsExports) {
  TempDevice device;
  HMODULE module = LoadLibraryW(u"WinceFixture.dll");
  ASSERT_NE(module, nullptr) << GetLastError();
  auto attaches = reinterpret_cast<CountProc>(GetProcAddressW(module, u"FixtureAttaches"));
  ASSERT_NE(attaches, nullptr);
  EXPECT_EQ(attaches(), 1);
  // The instance handed to DllMain is the module handle, and the module's
  // code maps back to it.
  auto instance = reinterpret_cast<InstanceProc>(GetProcAddressW(module, u"FixtureInstance"));
  EXPECT_EQ(instance(), module);
  EXPECT_EQ(wince::ModuleFromAddress(reinterpret_cast<void*>(instance)), module);
  EXPECT_NE(wince::ModuleFromAddress(reinterpret_cast<void*>(&LoadLibraryW)), module);
  EXPECT_EQ(wince::ModuleFromAddress(reinterpret_cast<void*>(&LoadLibraryW)), GetModuleHandleW(nullptr));

  // By ordinal, as the shell binds the Today item's entry points.
  auto add = reinterpret_cast<AddProc>(GetProcAddressW(module, MAKEINTRESOURCE(240)));
  auto twice = reinterpret_cast<TwiceProc>(GetProcAddressW(module, MAKEINTRESOURCE(241)));
  ASSERT_NE(add, nullptr);
  ASSERT_NE(twice, nullptr);
  EXPECT_EQ(add(2, 3), 5);
  EXPECT_EQ(twice(21), 42);
  EXPECT_EQ(GetProcAddressW(module, MAKEINTRESOURCE(242)), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  EXPECT_EQ(GetProcAddressW(module, u"NoSuchExport"), nullptr);

  // A second load shares the module; DllMain is not called again.
  HMODULE again = LoadLibraryW(u"\\Program Files\\Brookmere\\wincefixture.DLL");
  EXPECT_EQ(again, module);
  EXPECT_EQ(attaches(), 1);
  EXPECT_EQ(GetModuleHandleW(u"WinceFixture.dll"), module);
  WCHAR path[MAX_PATH];
  ASSERT_GT(GetModuleFileNameW(module, path, MAX_PATH), 0u);
  EXPECT_EQ(std::u16string(path), u"\\Program Files\\Brookmere\\WinceFixture.dll");

  int detached = 0;
  reinterpret_cast<ReportProc>(GetProcAddressW(module, u"FixtureReportDetach"))(&detached);
  EXPECT_TRUE(FreeLibrary(again));
  EXPECT_EQ(detached, 0);  // still loaded once
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(detached, 1);
  EXPECT_FALSE(FreeLibrary(module));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(Libraries, CopyInTheWindowsFolderIsFoundAndHeldWhileLoaded) {
  TempDevice device;
  ASSERT_TRUE(CopyFileW(u"\\Program Files\\Brookmere\\WinceFixture.dll", u"\\Windows\\Today.dll", FALSE));
  HMODULE module = LoadLibraryW(u"Today.dll");  // not beside the program: the device's \Windows
  ASSERT_NE(module, nullptr);
  EXPECT_FALSE(DeleteFileW(u"\\Windows\\Today.dll"));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  WCHAR path[MAX_PATH];
  GetModuleFileNameW(module, path, MAX_PATH);
  EXPECT_EQ(std::u16string(path), u"\\Windows\\Today.dll");
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_TRUE(DeleteFileW(u"\\Windows\\Today.dll"));
}

TEST(Libraries, MissingLibraryAndRefusedAttach) {
  TempDevice device;
  SetLastError(0);
  EXPECT_EQ(LoadLibraryW(u"NoSuchLibrary.dll"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  setenv("WINCE_FIXTURE_REFUSE", "1", 1);
  EXPECT_EQ(LoadLibraryW(u"WinceFixture.dll"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_DLL_INIT_FAILED);
  unsetenv("WINCE_FIXTURE_REFUSE");
  HMODULE module = LoadLibraryW(u"WinceFixture");  // ".dll" is implied
  ASSERT_NE(module, nullptr);
  FreeLibrary(module);
}

}  // namespace
