// deskserver: the stand-in desktop server.
//   deskserver --listen 127.0.0.1:PORT --data DIR [--backend-name NAME]
// Port 0 takes a free port; the bound address is printed on the first line
// of standard output ("listening on 127.0.0.1:PORT"). Only loopback
// addresses are served.
#include "cradle_command.h"
#include "discovery_responder.h"
#include "server_state.h"
#include "uploads_store.h"
#include "uploads_client_download.h"
#include "sync_commands.h"

#include "soapH.h"

#include "ProductDB.nsmap"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

int Usage(const char* message) {
  std::fprintf(stderr, "deskserver: %s\nusage: deskserver --listen 127.0.0.1:PORT --data DIR [--backend-name NAME]\n",
               message);
  return 2;
}

void ServeConnection(struct soap* soap) {
  soap_serve(soap);
  soap_destroy(soap);
  soap_end(soap);
  soap_free(soap);
}

}  // namespace

int main(int argc, char** argv) {
  std::string listen = "127.0.0.1:3001";
  std::string data;
  std::vector<std::string> generated;  // KIND:COUNT of --generate-list
  if (argc > 1 && std::string(argv[1]) == "cradle") return RunCradleCommand(argc - 1, argv + 1);
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (arg == "--listen" && (v = value()) != nullptr) {
      listen = v;
    } else if (arg == "--data" && (v = value()) != nullptr) {
      data = v;
    } else if (arg == "--backend-name" && (v = value()) != nullptr) {
      State().backendName = v;
    } else if (arg == "--generate-list" && (v = value()) != nullptr) {
      generated.emplace_back(v);
    } else if (arg == "--discovery" && (v = value()) != nullptr) {
      Discovery().listen = v;
    } else if (arg == "--server-name" && (v = value()) != nullptr) {
      Discovery().name = v;
    } else if (arg == "--warehouse") {
      Discovery().warehouse = true;
    } else {
      return Usage(("unknown or incomplete argument " + arg).c_str());
    }
  }
  if (data.empty()) return Usage("--data DIR is required");

  size_t colon = listen.rfind(':');
  if (colon == std::string::npos) return Usage("--listen needs ADDRESS:PORT");
  std::string host = listen.substr(0, colon);
  int port = std::atoi(listen.c_str() + colon + 1);
  in_addr address{};
  if (inet_pton(AF_INET, host.c_str(), &address) != 1 || (ntohl(address.s_addr) >> 24) != 127 || port < 0 ||
      port > 65535)
    return Usage("--listen takes a loopback address (127.x.x.x) and a port");

  std::string error;
  if (!State().company.Open(data, error)) {
    std::fprintf(stderr, "deskserver: %s\n", error.c_str());
    return 1;
  }
  for (const std::string& request : generated) {
    size_t at = request.find(':');
    if (at == std::string::npos || !GenerateListRecords(request.substr(0, at), std::atoi(request.c_str() + at + 1)))
      return Usage(("--generate-list takes KIND:COUNT of a list kind, not " + request).c_str());
  }
  if (!OpenUploadStore(data, error)) {
    std::fprintf(stderr, "deskserver: %s\n", error.c_str());
    return 1;
  }
  State().log = std::make_unique<RequestLog>(data + "/requests.jsonl");
  State().script = std::make_unique<ReplyScript>(data + "/script.json");

  std::signal(SIGPIPE, SIG_IGN);
  struct soap* master = soap_new2(SOAP_IO_KEEPALIVE, SOAP_IO_KEEPALIVE | SOAP_XML_TREE);
  soap_set_namespaces(master, namespaces);
  master->bind_flags = SO_REUSEADDR;
  master->send_timeout = 60;
  master->recv_timeout = 120;
  master->max_keep_alive = 1000;
  master->fget = ServeClientDownload;
  if (!soap_valid_socket(soap_bind(master, host.c_str(), port, 16))) {
    std::fprintf(stderr, "deskserver: cannot listen on %s\n", listen.c_str());
    soap_print_fault(master, stderr);
    return 1;
  }
  sockaddr_in bound{};
  socklen_t length = sizeof bound;
  getsockname(master->master, reinterpret_cast<sockaddr*>(&bound), &length);
  if (!StartDiscoveryResponder(host, ntohs(bound.sin_port))) return 1;
  std::printf("listening on %s:%d\n", host.c_str(), ntohs(bound.sin_port));
  std::fflush(stdout);

  for (;;) {
    if (!soap_valid_socket(soap_accept(master))) {
      if (master->errnum == 0) continue;  // time-out
      soap_print_fault(master, stderr);
      continue;
    }
    struct soap* connection = soap_copy(master);
    if (connection == nullptr) {
      soap_force_closesock(master);
      continue;
    }
    std::thread(ServeConnection, connection).detach();
  }
}
