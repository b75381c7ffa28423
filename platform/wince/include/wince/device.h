// The device folder, device id, soft reset and other device controls.
#pragma once

#include "wince/types.h"

#include <string>

namespace wince {

// The device is a host folder holding everything the handheld would: the
// object store, the device file system, the clock offset and the device id.
// OpenDevice selects it (creating and laying it out, owner-only, when new)
// and lets go of whatever the previous device had open. Until a device is
// opened, the default folder ($XDG_DATA_HOME/bqppc/device) is used.
bool OpenDevice(const std::string& folder);
const std::string& DeviceFolder();

// The object store file of the current device; closed when the device changes.
std::string ObjectStorePath();
void CloseObjectStore();

// Opens the current device's object store now, so that a program can refuse
// to start on one it cannot use: false, with the reason, when the file is
// damaged (every page is read), not an object store, or cannot be opened. A
// store that exists is never rebuilt, and checking one changes none of its
// files.
bool CheckObjectStore(std::string& why);

// Whether a page of the open store was found unreadable since it was opened;
// why then says so in CheckObjectStore's words.
bool ObjectStoreFoundDamaged(std::string& why);

// What a program says of a device whose store it cannot use, naming the
// device folder.
std::string UnusableStoreText(const std::string& why);

// The object store writes between Begin and Commit land together or not at
// all, so that a kill never leaves half of them (a document's header
// without its lines). Abandon, or a failed Commit, keeps none of them. A
// batch belongs to the thread that began it: other threads' store calls
// wait for its end, and fail with ERROR_SHARING_VIOLATION after 10 seconds;
// a thread that waited that long fails its further calls at once while the
// same batch lasts.
// Batches nest; the outermost Commit decides, and an inner Abandon makes it
// keep nothing.
bool BeginObjectStoreBatch();
bool CommitObjectStoreBatch();
void AbandonObjectStoreBatch();

// For crash tests: ends the process with kCutExitStatus right after the
// object store's commits-th commit from now, as a kill between two writes
// would. 0 turns it off.
constexpr int kCutExitStatus = 86;
void EndAfterCommitsForTest(int commits);

// True when the program runs under its tests: sockets refuse destinations
// outside 127.0.0.0/8, the shell opens nothing on the host and the window
// system answers boxes itself. Read once from BQ_TEST_MODE (on for any value
// but empty or "0") unless SetTestMode decided it; this is the only place
// that reads the setting, and child programs inherit it.
bool TestMode();

}  // namespace wince

// ---- Device controls ------------------------------------------------------

#include <functional>

namespace wince {

// Test mode can also be switched by the tests themselves (their entry point
// turns it on).
void SetTestMode(bool on);

// What a soft reset does. The default ends the program at once, as the
// device's warm restart does: nothing is saved, exit handlers do not run
// (the object store has committed everything already). The window layer may
// install a handler that takes the screen down first; a test installs one
// that only records the request. KernelIoControl returns when the handler does.
void SetSoftResetHandler(std::function<void()> handler);

// The 26 identity bytes of the current device (10 preset, 16 platform),
// made at random when the device is first opened and kept in its folder.
std::string DeviceIdBytes();

// A file of the device's own bookkeeping (clock offset, attributes,
// run-at-event registrations), kept in the hidden ".device" folder.
std::string DeviceStateFile(const std::string& name);

}  // namespace wince

// The identity block that IOCTL_HAL_GET_DEVICEID returns: this header,
// followed by the preset and platform id bytes at the offsets it names.
struct DEVICE_ID {
  DWORD dwSize;
  DWORD dwPresetIDOffset;
  DWORD dwPresetIDBytes;
  DWORD dwPlatformIDOffset;
  DWORD dwPlatformIDBytes;
};
typedef DEVICE_ID* PDEVICE_ID;

#define FILE_DEVICE_HAL 0x00000101
#define METHOD_BUFFERED 0
#define FILE_ANY_ACCESS 0
#define CTL_CODE(DeviceType, Function, Method, Access) \
  (((DeviceType) << 16) | ((Access) << 14) | ((Function) << 2) | (Method))
#define IOCTL_HAL_REBOOT CTL_CODE(FILE_DEVICE_HAL, 15, METHOD_BUFFERED, FILE_ANY_ACCESS)
#define IOCTL_HAL_GET_DEVICEID CTL_CODE(FILE_DEVICE_HAL, 21, METHOD_BUFFERED, FILE_ANY_ACCESS)

// IOCTL_HAL_GET_DEVICEID fills a DEVICE_ID block; a buffer that is too small
// fails with ERROR_INSUFFICIENT_BUFFER and, when it holds at least a DWORD,
// gets the size needed in dwSize. IOCTL_HAL_REBOOT runs the soft reset.
BOOL KernelIoControl(DWORD dwIoControlCode, LPVOID lpInBuf, DWORD nInBufSize, LPVOID lpOutBuf,
                     DWORD nOutBufSize, LPDWORD lpBytesReturned);

// Keeps the device from suspending; nothing suspends here.
void SystemIdleTimerReset();
