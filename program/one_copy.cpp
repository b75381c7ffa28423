#include "one_copy.h"

#include "wince/device.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <string>

bool HoldDeviceForThisCopy() {
  const std::string path = wince::DeviceFolder() + "/.bqppc-running";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // A dot name, so the device's own file system does not list it. A device
  // folder that takes no file has no other copy to meet either.
  if (fd < 0) return true;
  // A record lock, not a pid file: it goes when its holder ends however it
  // ends, and the lock itself names the holder.
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  // The holder may end between the two looks; then this copy tries again.
  for (int tries = 0; tries < 3; ++tries) {
    if (::fcntl(fd, F_SETLK, &whole) == 0) return true;  // kept open for the run
    struct flock holder = whole;
    if (::fcntl(fd, F_GETLK, &holder) != 0) break;
    if (holder.l_type == F_UNLCK) continue;
    if (holder.l_pid > 0) ::kill(holder.l_pid, SIGUSR1);
    ::close(fd);
    return false;
  }
  ::close(fd);
  return true;
}
