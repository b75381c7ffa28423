// The framework's socket start-up.
#include "mfc/socket.h"

BOOL AfxSocketInit(WSADATA* lpwsaData) {
  WSADATA data = {};
  // Requests Winsock 1.1; on failure the caller's structure is left untouched.
  if (WSAStartup(MAKEWORD(1, 1), &data) != 0) return FALSE;
  if (lpwsaData) *lpwsaData = data;
  return TRUE;
}
