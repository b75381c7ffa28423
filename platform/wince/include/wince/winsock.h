// Sockets with the Winsock 1.1 names over the host's BSD sockets.
//
// The address structures (sockaddr_in, hostent, fd_set, timeval) and the
// functions whose Winsock form is the BSD one (socket, gethostbyname,
// gethostname, inet_addr, inet_ntoa, htons and the rest) are the host's.
// gethostbyname is the layer's own (see SetHostAddresses below).
// The calls that take a SOCKET are overloads of their own, chosen whenever
// the first argument is a SOCKET: they report errors through WSAGetLastError,
// never raise SIGPIPE, take SO_RCVTIMEO/SO_SNDTIMEO as DWORD milliseconds,
// redirect the broadcast address and, in test mode, refuse destinations
// outside 127.0.0.0/8 with WSAEACCES. select ignores its first argument as
// Winsock does: the layer's select replaces the host's, and a count of 0
// means "as many as the sets need" (a host caller's count is used as given).
// The lengths of send/recv/sendto/recvfrom are size_t, so that both an int
// and a sizeof pick these forms; a length above INT_MAX fails (WSAEINVAL).
// Host code that calls the BSD forms with an int descriptor and a char
// buffer passes the buffer as void* to pick the host's function.
#pragma once

#include "wince/types.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <sys/socket.h>

#include <string>
#include <vector>

typedef UINT_PTR SOCKET;
#define INVALID_SOCKET ((SOCKET)(~0))
#define SOCKET_ERROR (-1)

#define WSADESCRIPTION_LEN 256
#define WSASYS_STATUS_LEN 128
struct WSADATA {
  WORD wVersion;
  WORD wHighVersion;
  char szDescription[WSADESCRIPTION_LEN + 1];
  char szSystemStatus[WSASYS_STATUS_LEN + 1];
  unsigned short iMaxSockets;
  unsigned short iMaxUdpDg;
  char* lpVendorInfo;
};
typedef WSADATA* LPWSADATA;

typedef struct sockaddr SOCKADDR;
typedef struct sockaddr* PSOCKADDR;
typedef struct sockaddr* LPSOCKADDR;
typedef struct sockaddr_in SOCKADDR_IN;
typedef struct sockaddr_in* PSOCKADDR_IN;
typedef struct sockaddr_in* LPSOCKADDR_IN;
typedef struct hostent HOSTENT;
typedef struct hostent* PHOSTENT;
typedef struct hostent* LPHOSTENT;
typedef struct in_addr IN_ADDR;
typedef struct timeval TIMEVAL;

#define WSABASEERR 10000
#define WSAEINTR 10004
#define WSAEBADF 10009
#define WSAEACCES 10013
#define WSAEFAULT 10014
#define WSAEINVAL 10022
#define WSAEMFILE 10024
#define WSAEWOULDBLOCK 10035
#define WSAEINPROGRESS 10036
#define WSAEALREADY 10037
#define WSAENOTSOCK 10038
#define WSAEDESTADDRREQ 10039
#define WSAEMSGSIZE 10040
#define WSAEPROTOTYPE 10041
#define WSAENOPROTOOPT 10042
#define WSAEPROTONOSUPPORT 10043
#define WSAESOCKTNOSUPPORT 10044
#define WSAEOPNOTSUPP 10045
#define WSAEAFNOSUPPORT 10047
#define WSAEADDRINUSE 10048
#define WSAEADDRNOTAVAIL 10049
#define WSAENETDOWN 10050
#define WSAENETUNREACH 10051
#define WSAENETRESET 10052
#define WSAECONNABORTED 10053
#define WSAECONNRESET 10054
#define WSAENOBUFS 10055
#define WSAEISCONN 10056
#define WSAENOTCONN 10057
#define WSAESHUTDOWN 10058
#define WSAETIMEDOUT 10060
#define WSAECONNREFUSED 10061
#define WSAEHOSTDOWN 10064
#define WSAEHOSTUNREACH 10065
#define WSASYSNOTREADY 10091
#define WSAVERNOTSUPPORTED 10092
#define WSANOTINITIALISED 10093
#define WSAHOST_NOT_FOUND 11001
#define WSATRY_AGAIN 11002
#define WSANO_RECOVERY 11003
#define WSANO_DATA 11004

#define SD_RECEIVE 0
#define SD_SEND 1
#define SD_BOTH 2

// Returns 0, or an error code (the requested version must be 1.0 or later).
int WSAStartup(WORD wVersionRequested, LPWSADATA lpWSAData);
int WSACleanup();
int WSAGetLastError();
void WSASetLastError(int iError);

int closesocket(SOCKET s);
int ioctlsocket(SOCKET s, long cmd, u_long* argp);  // FIONBIO, FIONREAD
int bind(SOCKET s, const struct sockaddr* name, int namelen);
int connect(SOCKET s, const struct sockaddr* name, int namelen);
int listen(SOCKET s, int backlog);
SOCKET accept(SOCKET s, struct sockaddr* addr, int* addrlen);
int send(SOCKET s, const char* buf, size_t len, int flags);
int recv(SOCKET s, char* buf, size_t len, int flags);
int sendto(SOCKET s, const char* buf, size_t len, int flags, const struct sockaddr* to, int tolen);
int recvfrom(SOCKET s, char* buf, size_t len, int flags, struct sockaddr* from, int* fromlen);
int setsockopt(SOCKET s, int level, int optname, const char* optval, int optlen);
int getsockopt(SOCKET s, int level, int optname, char* optval, int* optlen);
int shutdown(SOCKET s, int how);
int getsockname(SOCKET s, struct sockaddr* name, int* namelen);
int getpeername(SOCKET s, struct sockaddr* name, int* namelen);

namespace wince {

// Where datagrams for 255.255.255.255 go instead (a dotted address); empty
// sets it back to the environment's BQ_BROADCAST_TARGET, or to none.
void SetBroadcastTarget(const std::string& address);
std::string BroadcastTarget();

// False when test mode forbids talking to this address (anything but
// loopback). The server layer calls it from its own socket code.
bool CheckDestinationAllowed(const struct sockaddr* address);

// Names that gethostbyname answers from this table first, with their
// dotted IPv4 addresses in order (for tests, and for a device that knows
// its server by name). In test mode gethostbyname asks nothing else: a
// dotted address, "localhost" and the host's own name (127.0.0.1) resolve,
// any other name fails with WSAHOST_NOT_FOUND, so no look-up leaves the host.
void SetHostAddresses(const std::string& name, const std::vector<std::string>& addresses);
void ClearHostAddresses();

}  // namespace wince
