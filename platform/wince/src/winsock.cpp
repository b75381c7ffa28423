// Winsock calls over BSD sockets: error codes, the loopback guard of test
// mode and the broadcast redirect.
#include "wince/winsock.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "wince/device.h"
#include "wince/errors.h"
#include "wince/trace.h"

namespace {

// Turns Winsock calls into host socket calls: a SOCKET becomes a descriptor through Fd, and a
// failure is translated from errno or given directly as a WSA code, then stored per thread for
// WSAGetLastError. In test mode connect and sendto refuse destinations outside the local machine,
// and gethostbyname answers without a resolver. Two process-wide settings, the broadcast target
// and the table of host names, each have their own lock and may be changed while other threads
// make calls.
std::mutex& TargetLock() {
  static std::mutex m;
  return m;
}

// Allocated once and not destroyed, so it can still be read while static destructors run. Access
// it only with TargetLock held.
std::string& TargetSetting() {
  static auto* target = new std::string;
  return *target;
}

// The descriptor matters only for EAGAIN, where its blocking mode decides the code; with -1 the
// flags count as 0 and the result is WSAETIMEDOUT.
int WsaErrorOf(int error, int fd) {
  switch (error) {
    case EINTR: return WSAEINTR;
    case EBADF: return WSAENOTSOCK;
    case EACCES: case EPERM: return WSAEACCES;
    case EFAULT: return WSAEFAULT;
    case EINVAL: return WSAEINVAL;
    case EMFILE: case ENFILE: return WSAEMFILE;
    case EAGAIN: {
      // A blocking socket whose receive or send timeout ran out.
      int flags = fd >= 0 ? fcntl(fd, F_GETFL) : 0;
      return flags >= 0 && !(flags & O_NONBLOCK) ? WSAETIMEDOUT : WSAEWOULDBLOCK;
    }
    // A non-blocking connect that has started reports EINPROGRESS on the host, while Winsock
    // callers look for WSAEWOULDBLOCK.
    case EINPROGRESS: return WSAEWOULDBLOCK;
    case EALREADY: return WSAEALREADY;
    case ENOTSOCK: return WSAENOTSOCK;
    case EDESTADDRREQ: return WSAEDESTADDRREQ;
    case EMSGSIZE: return WSAEMSGSIZE;
    case EPROTOTYPE: return WSAEPROTOTYPE;
    case ENOPROTOOPT: return WSAENOPROTOOPT;
    case EPROTONOSUPPORT: return WSAEPROTONOSUPPORT;
    case ESOCKTNOSUPPORT: return WSAESOCKTNOSUPPORT;
    case EOPNOTSUPP: return WSAEOPNOTSUPP;
    case EAFNOSUPPORT: return WSAEAFNOSUPPORT;
    case EADDRINUSE: return WSAEADDRINUSE;
    case EADDRNOTAVAIL: return WSAEADDRNOTAVAIL;
    case ENETDOWN: return WSAENETDOWN;
    case ENETUNREACH: return WSAENETUNREACH;
    case ENETRESET: return WSAENETRESET;
    case ECONNABORTED: return WSAECONNABORTED;
    case ECONNRESET: case EPIPE: return WSAECONNRESET;
    case ENOBUFS: case ENOMEM: return WSAENOBUFS;
    case EISCONN: return WSAEISCONN;
    case ENOTCONN: return WSAENOTCONN;
    case ESHUTDOWN: return WSAESHUTDOWN;
    case ETIMEDOUT: return WSAETIMEDOUT;
    case ECONNREFUSED: return WSAECONNREFUSED;
    case EHOSTDOWN: return WSAEHOSTDOWN;
    case EHOSTUNREACH: return WSAEHOSTUNREACH;
    default: return WSAEINVAL;
  }
}

// Records the failure of the last host call and returns SOCKET_ERROR.
int Fail(int fd) {
  WSASetLastError(WsaErrorOf(errno, fd));
  return SOCKET_ERROR;
}

// For failures found before any host call is made, when errno says nothing about them.
int FailWith(int code) {
  WSASetLastError(code);
  return SOCKET_ERROR;
}

// A SOCKET as a host descriptor, or -1 for a value that cannot be one.
int Fd(SOCKET s) { return s > static_cast<SOCKET>(0x7FFFFFFF) ? -1 : static_cast<int>(s); }

bool IsLoopback(const sockaddr* address) {
  if (address->sa_family == AF_INET) {
    auto* in = reinterpret_cast<const sockaddr_in*>(address);
    return (ntohl(in->sin_addr.s_addr) >> 24) == 127;
  }
  if (address->sa_family == AF_INET6) {
    auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
    if (IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr)) return true;
    // An IPv4 address mapped into IPv6 keeps its four bytes at 12 to 15, so byte 12 is the one to
    // compare with 127.
    return IN6_IS_ADDR_V4MAPPED(&in6->sin6_addr) && in6->sin6_addr.s6_addr[12] == 127;
  }
  return address->sa_family == AF_UNIX;
}

}  // namespace

namespace wince {

void SetBroadcastTarget(const std::string& address) {
  std::lock_guard<std::mutex> guard(TargetLock());
  TargetSetting() = address;
}

// A target that was set wins over the environment variable. The result is a copy, so it stays
// valid after the lock is released.
std::string BroadcastTarget() {
  {
    std::lock_guard<std::mutex> guard(TargetLock());
    if (!TargetSetting().empty()) return TargetSetting();
  }
  const char* env = std::getenv("BQ_BROADCAST_TARGET");
  return env ? env : "";
}

bool CheckDestinationAllowed(const struct sockaddr* address) {
  // No address means the socket's connected peer is used, and connect has its own check for that
  // one.
  if (!address) return true;
  return !TestMode() || IsLoopback(address);
}

}  // namespace wince

namespace {
// One value per thread, so a failure on one thread does not replace the code another is about to
// read. Successful calls leave the old value in place.
thread_local int wsa_last_error = 0;

const wince::TraceChannel kTrace("winsock");

void TraceConnect(const struct sockaddr* name, bool allowed) {
  if (!kTrace.On()) return;
  // Families other than IPv4 and IPv6 are traced with this placeholder and port 0.
  char host[INET6_ADDRSTRLEN] = "?";
  int port = 0;
  if (name->sa_family == AF_INET) {
    auto* in = reinterpret_cast<const sockaddr_in*>(name);
    inet_ntop(AF_INET, &in->sin_addr, host, sizeof host);
    port = ntohs(in->sin_port);
  } else if (name->sa_family == AF_INET6) {
    auto* in6 = reinterpret_cast<const sockaddr_in6*>(name);
    inet_ntop(AF_INET6, &in6->sin6_addr, host, sizeof host);
    port = ntohs(in6->sin6_port);
  }
  kTrace.Print("connect to %s port %d%s", host, port, allowed ? "" : ": refused outside loopback in test mode");
}
}

int WSAStartup(WORD wVersionRequested, LPWSADATA lpWSAData) {
  // The low byte is the major version. The error is returned directly and not stored as the last
  // error.
  if (LOBYTE(wVersionRequested) < 1) return WSAVERNOTSUPPORTED;
  if (lpWSAData) {
    std::memset(lpWSAData, 0, sizeof *lpWSAData);
    // A request for a higher major version is answered with 1.1: asking for 2.2 succeeds and gets
    // 1.1 back, and the caller decides whether that will do.
    lpWSAData->wVersion = LOBYTE(wVersionRequested) > 1 ? MAKEWORD(1, 1) : wVersionRequested;
    lpWSAData->wHighVersion = MAKEWORD(1, 1);
    std::strcpy(lpWSAData->szDescription, "Sockets over the host's BSD sockets");
    std::strcpy(lpWSAData->szSystemStatus, "Running");
    lpWSAData->iMaxSockets = 256;
    lpWSAData->iMaxUdpDg = 65467;
  }
  return 0;
}

int WSACleanup() { return 0; }

int WSAGetLastError() { return wsa_last_error; }

void WSASetLastError(int iError) {
  wsa_last_error = iError;
  // Keeps the general last error in step, for callers that ask GetLastError after a socket call.
  SetLastError(static_cast<DWORD>(iError));
}

int closesocket(SOCKET s) {
  int fd = Fd(s);
  if (fd < 0) return FailWith(WSAENOTSOCK);
  return close(fd) == 0 ? 0 : Fail(fd);
}

int ioctlsocket(SOCKET s, long cmd, u_long* argp) {
  int fd = Fd(s);
  if (fd < 0) return FailWith(WSAENOTSOCK);
  if (!argp) return FailWith(WSAEFAULT);
  if (cmd == static_cast<long>(FIONBIO)) {
    // The current flags are read first so that only the non-blocking bit changes.
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0) return Fail(fd);
    flags = *argp ? flags | O_NONBLOCK : flags & ~O_NONBLOCK;
    return fcntl(fd, F_SETFL, flags) == 0 ? 0 : Fail(fd);
  }
  if (cmd == static_cast<long>(FIONREAD)) {
    // The host writes an int, which may be narrower than u_long, so the count goes through a local
    // of the right size.
    int available = 0;
    if (ioctl(fd, FIONREAD, &available) != 0) return Fail(fd);
    *argp = static_cast<u_long>(available);
    return 0;
  }
  return FailWith(WSAEINVAL);
}

int bind(SOCKET s, const struct sockaddr* name, int namelen) {
  int fd = Fd(s);
  if (fd < 0) return FailWith(WSAENOTSOCK);
  // The int descriptor and the socklen_t length pick the host's overload; arguments of this
  // function's own types would call it again.
  return ::bind(fd, name, static_cast<socklen_t>(namelen)) == 0 ? 0 : Fail(fd);
}

int connect(SOCKET s, const struct sockaddr* name, int namelen) {
  int fd = Fd(s);
  if (fd < 0) return FailWith(WSAENOTSOCK);
  if (!name) return FailWith(WSAEFAULT);
  const bool allowed = wince::CheckDestinationAllowed(name);
  // Traced before the refusal, so a blocked attempt shows up in the trace too.
  TraceConnect(name, allowed);
  if (!allowed) return FailWith(WSAEACCES);
  return ::connect(fd, name, static_cast<socklen_t>(namelen)) == 0 ? 0 : Fail(fd);
}

int listen(SOCKET s, int backlog) {
  int fd = Fd(s);
  if (fd < 0) return FailWith(WSAENOTSOCK);
  return ::listen(fd, backlog) == 0 ? 0 : Fail(fd);
}

SOCKET accept(SOCKET s, struct sockaddr* addr, int* addrlen) {
  int fd = Fd(s);
  if (fd < 0) {
    FailWith(WSAENOTSOCK);
    return INVALID_SOCKET;
  }
  // The host wants a socklen_t, so the length passes through a local and is written back only on
  // success.
  socklen_t length = addrlen ? static_cast<socklen_t>(*addrlen) : 0;
  int client = ::accept(fd, addr, addrlen ? &length : nullptr);
  if (client < 0) {
    Fail(fd);
    return INVALID_SOCKET;
  }
  if (addrlen) *addrlen = static_cast<int>(length);
  return static_cast<SOCKET>(client);
}

int send(SOCKET s, const char* buf, size_t len, int flags) {
  int fd = Fd(s);
  if (fd < 0) return FailWith(WSAENOTSOCK);
  // The number of bytes is returned as an int, so a longer request could not be reported
  // correctly.
  if (len > static_cast<size_t>(INT_MAX)) return FailWith(WSAEINVAL);
  // Without MSG_NOSIGNAL, writing to a broken connection would raise SIGPIPE and could end the
  // process; with it the caller gets WSAECONNRESET. The result may be less than len.
  ssize_t n = ::send(fd, static_cast<const void*>(buf), len, flags | MSG_NOSIGNAL);
  return n < 0 ? Fail(fd) : static_cast<int>(n);
}

int recv(SOCKET s, char* buf, size_t len, int flags) {
  int fd = Fd(s);
  if (fd < 0) return FailWith(WSAENOTSOCK);
  if (len > static_cast<size_t>(INT_MAX)) return FailWith(WSAEINVAL);
  ssize_t n = ::recv(fd, static_cast<void*>(buf), len, flags);
  // On a stream socket 0 means the peer has closed its side, and is passed on as a success.
  return n < 0 ? Fail(fd) : static_cast<int>(n);
}

int sendto(SOCKET s, const char* buf, size_t len, int flags, const struct sockaddr* to, int tolen) {
  int fd = Fd(s);
  if (fd < 0) return FailWith(WSAENOTSOCK);
  if (len > static_cast<size_t>(INT_MAX)) return FailWith(WSAEINVAL);
  // Declared outside the block below because to may point at it until the host call is made.
  sockaddr_in redirected;
  if (to && to->sa_family == AF_INET && tolen >= static_cast<int>(sizeof(sockaddr_in)) &&
      reinterpret_cast<const sockaddr_in*>(to)->sin_addr.s_addr == htonl(INADDR_BROADCAST)) {
    std::string target = wince::BroadcastTarget();
    if (!target.empty()) {
      // Copies the whole address first so that the port is kept and only the IP address is
      // replaced.
      std::memcpy(&redirected, to, sizeof redirected);
      if (inet_pton(AF_INET, target.c_str(), &redirected.sin_addr) != 1) return FailWith(WSAEADDRNOTAVAIL);
      to = reinterpret_cast<const sockaddr*>(&redirected);
    }
  }
  if (to && !wince::CheckDestinationAllowed(to)) return FailWith(WSAEACCES);
  ssize_t n = ::sendto(fd, static_cast<const void*>(buf), len, flags | MSG_NOSIGNAL, to, static_cast<socklen_t>(tolen));
  return n < 0 ? Fail(fd) : static_cast<int>(n);
}

int recvfrom(SOCKET s, char* buf, size_t len, int flags, struct sockaddr* from, int* fromlen) {
  int fd = Fd(s);
  if (fd < 0) return FailWith(WSAENOTSOCK);
  if (len > static_cast<size_t>(INT_MAX)) return FailWith(WSAEINVAL);
  socklen_t length = fromlen ? static_cast<socklen_t>(*fromlen) : 0;
  ssize_t n = ::recvfrom(fd, static_cast<void*>(buf), len, flags, from, fromlen ? &length : nullptr);
  if (n < 0) return Fail(fd);
  if (fromlen) *fromlen = static_cast<int>(length);
  return static_cast<int>(n);
}

int setsockopt(SOCKET s, int level, int optname, const char* optval, int optlen) {
  int fd = Fd(s);
  if (fd < 0) return FailWith(WSAENOTSOCK);
  // Winsock gives timeouts as a DWORD of milliseconds, the host as a timeval. The option's size
  // tells them apart, so a caller passing a timeval reaches the plain call below.
  if (level == SOL_SOCKET && (optname == SO_RCVTIMEO || optname == SO_SNDTIMEO) &&
      optlen == static_cast<int>(sizeof(DWORD)) && optval) {
    DWORD ms;
    std::memcpy(&ms, optval, sizeof ms);
    timeval tv;
    tv.tv_sec = ms / 1000;
    // For 1500 ms the seconds are 1 and the remainder 500 becomes 500000 microseconds.
    tv.tv_usec = (ms % 1000) * 1000;
    return ::setsockopt(fd, level, optname, &tv, sizeof tv) == 0 ? 0 : Fail(fd);
  }
  return ::setsockopt(fd, level, optname, static_cast<const void*>(optval), static_cast<socklen_t>(optlen)) == 0 ? 0 : Fail(fd);
}

int getsockopt(SOCKET s, int level, int optname, char* optval, int* optlen) {
  int fd = Fd(s);
  if (fd < 0) return FailWith(WSAENOTSOCK);
  if (!optlen) return FailWith(WSAEFAULT);
  if (level == SOL_SOCKET && (optname == SO_RCVTIMEO || optname == SO_SNDTIMEO) &&
      *optlen == static_cast<int>(sizeof(DWORD)) && optval) {
    timeval tv;
    socklen_t length = sizeof tv;
    if (::getsockopt(fd, level, optname, &tv, &length) != 0) return Fail(fd);
    // The reverse of the conversion in setsockopt: 1 s and 500000 microseconds give 1500.
    // Fractions of a millisecond are dropped.
    DWORD ms = static_cast<DWORD>(tv.tv_sec * 1000 + tv.tv_usec / 1000);
    std::memcpy(optval, &ms, sizeof ms);
    *optlen = sizeof ms;
    return 0;
  }
  socklen_t length = static_cast<socklen_t>(*optlen);
  if (::getsockopt(fd, level, optname, static_cast<void*>(optval), &length) != 0) return Fail(fd);
  *optlen = static_cast<int>(length);
  return 0;
}

int shutdown(SOCKET s, int how) {
  int fd = Fd(s);
  if (fd < 0) return FailWith(WSAENOTSOCK);
  // Values other than SD_RECEIVE and SD_SEND close both directions. The descriptor itself stays
  // open until closesocket.
  int host_how = how == SD_RECEIVE ? SHUT_RD : how == SD_SEND ? SHUT_WR : SHUT_RDWR;
  return ::shutdown(fd, host_how) == 0 ? 0 : Fail(fd);
}

int getsockname(SOCKET s, struct sockaddr* name, int* namelen) {
  int fd = Fd(s);
  if (fd < 0) return FailWith(WSAENOTSOCK);
  if (!namelen) return FailWith(WSAEFAULT);
  // On entry namelen holds the size of the caller's buffer, on success the length of the address.
  socklen_t length = static_cast<socklen_t>(*namelen);
  if (::getsockname(fd, name, &length) != 0) return Fail(fd);
  *namelen = static_cast<int>(length);
  return 0;
}

int getpeername(SOCKET s, struct sockaddr* name, int* namelen) {
  int fd = Fd(s);
  if (fd < 0) return FailWith(WSAENOTSOCK);
  if (!namelen) return FailWith(WSAEFAULT);
  socklen_t length = static_cast<socklen_t>(*namelen);
  if (::getpeername(fd, name, &length) != 0) return Fail(fd);
  *namelen = static_cast<int>(length);
  return 0;
}

// select for Winsock callers, who pass 0 (or any count) as the first
// argument: the count is then taken from the sets. Host callers that pass
// the count the BSD way are served exactly as before. The timeout is not
// changed, as on the device.
extern "C" int select(int nfds, fd_set* readfds, fd_set* writefds, fd_set* exceptfds, struct timeval* timeout) {
  if (nfds <= 0) {
    // Searches from the top, and the first descriptor found ends the loop: if 5 is the highest in
    // any set, nfds becomes 6. With no descriptors it stays 0 and the call just waits for the
    // timeout.
    for (int fd = FD_SETSIZE - 1; fd >= 0 && nfds <= 0; --fd) {
      if ((readfds && FD_ISSET(fd, readfds)) || (writefds && FD_ISSET(fd, writefds)) ||
          (exceptfds && FD_ISSET(fd, exceptfds)))
        nfds = fd + 1;
    }
    if (nfds <= 0) nfds = 0;
  }
  timespec wait;
  if (timeout) {
    wait.tv_sec = timeout->tv_sec;
    // Microseconds to nanoseconds: 250000 becomes 250000000.
    wait.tv_nsec = timeout->tv_usec * 1000;
  }
  int result = pselect(nfds, readfds, writefds, exceptfds, timeout ? &wait : nullptr, nullptr);
  if (result < 0) {
    // Saved because recording the Winsock code may change errno, which host callers of select
    // still read.
    int error = errno;
    WSASetLastError(WsaErrorOf(error, -1));
    errno = error;
  }
  return result;
}

namespace {

struct HostTable {
  std::mutex lock;
  // Addresses are kept in network byte order, ready to be handed out. Hold lock for any access.
  std::map<std::string, std::vector<in_addr_t>> names;  // by lower-case name
};

HostTable& Hosts() {
  static auto* table = new HostTable;
  return *table;
}

// Changes only A to Z, whatever the locale. Names are stored and looked up through it, so both
// sides must keep using the same folding.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return text;
}

// The answer gethostbyname hands out: one per thread, as the device's is
// one per caller until the next call.
struct HostAnswer {
  // Points into the other members, so it is valid only as long as they are unchanged.
  hostent entry;
  std::string name;
  std::vector<in_addr_t> addresses;
  std::vector<char*> list;
  char* no_aliases[1] = {nullptr};
};

// Copies its arguments into the thread's own answer, so the result outlives the table lock and
// later changes to the table. The next answer on the same thread overwrites it.
hostent* Answer(const std::string& name, const std::vector<in_addr_t>& addresses) {
  thread_local HostAnswer answer;
  answer.name = name;
  answer.addresses = addresses;
  answer.list.clear();
  // The pointers are taken after the addresses are in place, since assigning the vector may move
  // its storage.
  for (in_addr_t& a : answer.addresses) answer.list.push_back(reinterpret_cast<char*>(&a));
  answer.list.push_back(nullptr);
  answer.entry.h_name = answer.name.data();
  answer.entry.h_aliases = answer.no_aliases;
  answer.entry.h_addrtype = AF_INET;
  answer.entry.h_length = sizeof(in_addr_t);
  answer.entry.h_addr_list = answer.list.data();
  return &answer.entry;
}

}  // namespace

namespace wince {

// Replaces what was stored for the name. Text that is not a dotted IPv4 address is left out.
void SetHostAddresses(const std::string& name, const std::vector<std::string>& addresses) {
  std::vector<in_addr_t> parsed;
  for (const auto& a : addresses) {
    in_addr address;
    if (inet_pton(AF_INET, a.c_str(), &address) == 1) parsed.push_back(address.s_addr);
  }
  std::lock_guard<std::mutex> guard(Hosts().lock);
  Hosts().names[Lower(name)] = parsed;
}

void ClearHostAddresses() {
  std::lock_guard<std::mutex> guard(Hosts().lock);
  Hosts().names.clear();
}

}  // namespace wince

// Host names: the table first; in test mode nothing but local answers, so a
// test never sends a name query anywhere; otherwise the host's resolver.
extern "C" struct hostent* gethostbyname(const char* name) {
  if (!name) {
    WSASetLastError(WSAEFAULT);
    return nullptr;
  }
  std::string key = Lower(name);
  {
    std::lock_guard<std::mutex> guard(Hosts().lock);
    auto it = Hosts().names.find(key);
    if (it != Hosts().names.end()) return Answer(name, it->second);
  }
  in_addr numeric;
  // A dotted address needs no lookup, so it is answered before the test mode check and works there
  // too.
  if (inet_pton(AF_INET, name, &numeric) == 1) return Answer(name, {numeric.s_addr});
  if (wince::TestMode()) {
    // Zero-filled and passed one byte short, so the name stays terminated even if it is cut off.
    char own[256] = {};
    ::gethostname(own, sizeof own - 1);
    if (key == "localhost" || key == Lower(own)) return Answer(name, {htonl(INADDR_LOOPBACK)});
    WSASetLastError(WSAHOST_NOT_FOUND);
    return nullptr;
  }
  using Resolver = struct hostent* (*)(const char*);
  // This function has the same name as the host's, so a direct call would come back here;
  // RTLD_NEXT finds the next definition in load order. The lookup is done once.
  static auto resolve = reinterpret_cast<Resolver>(dlsym(RTLD_NEXT, "gethostbyname"));
  struct hostent* found = resolve ? resolve(name) : nullptr;
  if (!found) WSASetLastError(h_errno == TRY_AGAIN ? WSATRY_AGAIN : h_errno == NO_DATA ? WSANO_DATA : WSAHOST_NOT_FOUND);
  return found;
}
