/*
 * Answers a GET by writing a whole HTTP reply straight to the socket, past gSOAP's own output, and
 * then ends the connection.
 */
#include "uploads_client_download.h"

#include "connection_limits.h"

#include "soapH.h"

#include <sys/socket.h>

#include <cstring>
#include <string>

namespace {

constexpr const char* kInstallerPath = "/wsp/bq-2003-emu.exe";
// Not a program: a marker file of the stand-in server, never run.
constexpr const char* kInstallerBody = "BQPPC installer stand-in of deskserver\r\n";

void Send(struct soap* soap, const std::string& reply) {
  size_t sent = 0;
  while (sent < reply.size()) {
    // One call may take only part of the reply, so the rest goes in the next; MSG_NOSIGNAL makes a
    // closed peer an error here, not a SIGPIPE that ends the process.
    ssize_t n = ::send(soap->socket, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
}

}  // namespace

int ServeClientDownload(struct soap* soap) {
  NoteRequestWhole(soap);
  const bool known = std::strcmp(soap->path, kInstallerPath) == 0;
  const std::string body = known ? kInstallerBody : "";
  Send(soap, std::string(known ? "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                               : "HTTP/1.1 404 Not Found\r\n") +
                 "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
  soap->keep_alive = 0;
  // The reply is out already: SOAP_STOP keeps gSOAP from adding a response or fault.
  return soap->error = SOAP_STOP;
}
