// The device folder, its identity block and the soft reset.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "temp_device.h"
#include "wince/device.h"
#include "wince/errors.h"
#include "wince/registry.h"

namespace {

// Checks the layout on the host side with stat. The device folder must be exactly 0700, while the
// folders inside it only need to carry no group or other bits.
TEST(Device, NewFolderIsLaidOutOwnerOnly) {
  TempDevice device;
  ASSERT_TRUE(device.ok());
  EXPECT_EQ(wince::DeviceFolder(), device.folder());
  struct stat st;
  ASSERT_EQ(stat(device.folder().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  for (const char* sub : {"Windows", "Windows/Start Menu/Programs", "Temp", "My Documents", "Program Files"}) {
    ASSERT_EQ(stat(device.Host(sub).c_str(), &st), 0) << sub;
    EXPECT_TRUE(S_ISDIR(st.st_mode)) << sub;
    EXPECT_EQ(st.st_mode & 077, 0u) << sub;
  }
}

// Order matters here: the key creates the store, the store is closed, the modes are loosened, and
// only then is the folder opened again, so the tightening has to happen on reopening.
TEST(Device, AFolderAndStoreFoundOpenToOthersAreTightened) {
  TempDevice device;
  ASSERT_TRUE(device.ok());
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Open", 0, nullptr, 0, 0, nullptr, &key, nullptr),
            ERROR_SUCCESS);  // the store and its write-ahead file exist
  RegCloseKey(key);
  wince::CloseObjectStore();
  const std::string store = wince::ObjectStorePath();
  ASSERT_EQ(chmod(device.folder().c_str(), 0755), 0);
  ASSERT_EQ(chmod(store.c_str(), 0644), 0);
  ASSERT_TRUE(wince::OpenDevice(device.folder() + "/"));  // the same folder, opened again
  // Opens rather than creates the key, so it passes only if the data written before the close is
  // still there.
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Open", 0, 0, &key), ERROR_SUCCESS);
  RegCloseKey(key);
  for (const std::string& path : {device.folder(), store, store + "-wal"}) {
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0) << path;
    EXPECT_EQ(st.st_mode & 077, 0u) << path;
  }
}

// Asks twice. The 8-byte buffer is too small, but the failed call still leaves the needed size in
// dwSize, and the second call passes exactly that. EXPECT is used because ASSERT can't return from
// a function with a result.
std::vector<BYTE> DeviceIdBlock() {
  std::vector<BYTE> block(8);
  DWORD returned = 0;
  EXPECT_FALSE(KernelIoControl(IOCTL_HAL_GET_DEVICEID, nullptr, 0, block.data(), 8, &returned));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  DWORD size = reinterpret_cast<DEVICE_ID*>(block.data())->dwSize;
  block.assign(size, 0);
  EXPECT_TRUE(KernelIoControl(IOCTL_HAL_GET_DEVICEID, nullptr, 0, block.data(), size, &returned));
  EXPECT_EQ(returned, size);
  return block;
}

// The block must be packed without gaps: header, preset ID, platform ID, ending at dwSize.
TEST(Device, IdentityBlockIsKeptPerDevice) {
  EXPECT_EQ(IOCTL_HAL_REBOOT, 0x0101003Cu);
  TempDevice first;
  std::vector<BYTE> block = DeviceIdBlock();
  ASSERT_GE(block.size(), 38u);  // the log-on reads the bytes up to offset 37
  auto* header = reinterpret_cast<DEVICE_ID*>(block.data());
  EXPECT_EQ(header->dwPresetIDOffset, sizeof(DEVICE_ID));
  EXPECT_EQ(header->dwPlatformIDOffset, header->dwPresetIDOffset + header->dwPresetIDBytes);
  EXPECT_EQ(header->dwPlatformIDOffset + header->dwPlatformIDBytes, header->dwSize);

  ASSERT_TRUE(wince::OpenDevice(first.folder()));  // opening again keeps the identity
  EXPECT_EQ(DeviceIdBlock(), block);
  // The control call names no device, so from here it answers for the second one although the
  // first still exists.
  TempDevice second;
  EXPECT_NE(DeviceIdBlock(), block);
}

TEST(Device, SoftResetRunsTheInstalledHandler) {
  int resets = 0;
  wince::SetSoftResetHandler([&] { ++resets; });
  EXPECT_TRUE(KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, nullptr));
  EXPECT_EQ(resets, 1);
  // The handler holds a reference to the local counter, so it must be removed before the test
  // returns.
  wince::SetSoftResetHandler(nullptr);
}

TEST(DeviceDeathTest, SoftResetWithoutHandlerEndsTheProgramWithoutExitHandlers) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The empty stderr pattern rules out both messages: the first would show that exit handlers ran,
  // the second that the call returned.
  EXPECT_EXIT(
      {
        std::atexit([] { std::fputs("exit handler ran", stderr); });
        KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, nullptr);
        std::fputs("still running", stderr);
      },
      ::testing::ExitedWithCode(0), "^$");
}

TEST(Device, UnknownControlCodeIsRefused) {
  // Clears the error so that a stale value can't satisfy the check below.
  SetLastError(0);
  EXPECT_FALSE(KernelIoControl(0x12345678, nullptr, 0, nullptr, 0, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
}

TEST(Device, TestModeFollowsTheSetting) {
  bool before = wince::TestMode();
  wince::SetTestMode(false);
  EXPECT_FALSE(wince::TestMode());
  wince::SetTestMode(true);
  EXPECT_TRUE(wince::TestMode());
  // Puts back the process-wide setting for later tests.
  wince::SetTestMode(before);
}

}  // namespace
