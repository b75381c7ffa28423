/*
 * Builds a whole HTTP reply as text and pushes it through the socket, past gSOAP's own sending.
 * The soap variant then tells gSOAP to end the connection.
 */
#include "raw_reply.h"

#include "soapH.h"

#include <sys/socket.h>

namespace {

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 413: return "Payload Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

}  // namespace

void WriteRawReply(int socket, int status, const std::string& body) {
  std::string reply = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) +
                      "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + body;
  size_t sent = 0;
  while (sent < reply.size()) {
    // send may take only part of the data, so the loop goes on from there. MSG_NOSIGNAL turns a
    // closed peer into an error instead of a SIGPIPE.
    ssize_t n = ::send(socket, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
}

int SendRawReply(struct soap* soap, int status, const std::string& body) {
  WriteRawReply(soap->socket, status, body);
  soap->keep_alive = 0;
  return soap->error = SOAP_STOP;
}
