// deskserver: the stand-in desktop server. Its options are in the usage
// below. Port 0 takes a free port; the bound address is printed on the first
// line of standard output ("listening on 127.0.0.1:PORT"). Only loopback
// addresses are served.
#include "connection_limits.h"
#include "cradle_command.h"
#include "discovery_responder.h"
#include "loopback_address.h"
#include "raw_reply.h"
#include "server_state.h"
#include "stock_levels.h"
#include "uploads_store.h"
#include "uploads_client_download.h"
#include "sync_commands.h"

#include "soapH.h"

#include "ProductDB.nsmap"

#include <arpa/inet.h>
#include <malloc.h>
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

constexpr int kAllocatorHeaps = 4;

constexpr char kUsage[] =
    "usage: deskserver --data DIR [options]\n"
    "       deskserver cradle --device DIR [--port PORT] [--no-sync-end]\n"
    "  --data DIR                  the server's own folder (company, request log, reply script)\n"
    "  --listen 127.0.0.1:PORT     the service address, loopback only; port 0 takes a free one\n"
    "                              (default 127.0.0.1:3001)\n"
    "  --backend-name NAME         the back end name of the company information reply\n"
    "  --generate-list KIND:COUNT  adds COUNT made-up records to a list kind (repeatable)\n"
    "  --discovery 127.0.0.1:PORT  answers the handheld's discovery broadcast there\n"
    "  --server-name NAME          the server name the discovery reply gives\n"
    "  --warehouse                 the discovery reply offers the warehouse service\n"
    "  --help                      shows this and ends\n";

int Usage(const std::string& message) {
  std::fprintf(stderr, "deskserver: %s\n%s", message.c_str(), kUsage);
  return 2;
}

void ServeConnection(struct soap* soap) {
  LimitConnection(soap);
  soap_serve(soap);
  soap_destroy(soap);
  soap_end(soap);
  const bool gaveWay = UnlimitConnection(soap);
  soap_free(soap);
  LeaveConnectionPlace(gaveWay);
}

bool ParseCount(const std::string& text, int& count) {
  if (text.empty() || text.size() > 7 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  count = std::stoi(text);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Each connection has a thread of its own, and the allocator would give
  // each of up to eight per core a heap of its own that keeps what its
  // largest request took: under many clients the server's memory then grew
  // with every new connection thread. A few shared heaps keep it flat.
  mallopt(M_ARENA_MAX, kAllocatorHeaps);
  std::string listen = "127.0.0.1:3001";
  std::string data;
  std::vector<std::string> generated;  // KIND:COUNT of --generate-list
  if (argc > 1 && std::string(argv[1]) == "cradle") return RunCradleCommand(argc - 1, argv + 1);
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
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
      return Usage("unknown or incomplete argument " + arg);
    }
  }
  if (data.empty()) return Usage("--data DIR is required");

  sockaddr_in address{};
  if (!ParseLoopbackAddress(listen, true, address))
    return Usage("--listen takes a loopback address (127.x.x.x), a colon and a port number, not " + listen);
  std::string host = listen.substr(0, listen.rfind(':'));
  int port = ntohs(address.sin_port);
  sockaddr_in discovery{};
  if (!Discovery().listen.empty() && !ParseLoopbackAddress(Discovery().listen, false, discovery))
    return Usage("--discovery takes a loopback address (127.x.x.x), a colon and a port number, not " +
                 Discovery().listen);
  for (const std::string& request : generated) {
    size_t at = request.find(':');
    int count = 0;
    if (at == std::string::npos || !ParseCount(request.substr(at + 1), count))
      return Usage("--generate-list takes KIND:COUNT, not " + request);
    if (!IsGeneratedListKind(request.substr(0, at)))
      return Usage("--generate-list takes KIND:COUNT of a list kind, not " + request);
  }

  std::string error;
  if (!State().company.Open(data, error)) {
    std::fprintf(stderr, "deskserver: %s\n", error.c_str());
    return 1;
  }
  for (const std::string& request : generated) {
    size_t at = request.find(':');
    if (!GenerateListRecords(request.substr(0, at), std::stoi(request.substr(at + 1)))) {
      std::fprintf(stderr, "deskserver: cannot add the records of %s\n", request.c_str());
      return 1;
    }
  }
  if (!OpenUploadStore(data, error) || !OpenStockLevels(data, error)) {
    std::fprintf(stderr, "deskserver: %s\n", error.c_str());
    return 1;
  }
  State().log = std::make_unique<RequestLog>(data + "/requests.jsonl");
  State().script = std::make_unique<ReplyScript>(data + "/script.json");

  std::signal(SIGPIPE, SIG_IGN);
  // Texts are UTF-8 in the runtime, so that every character travels.
  struct soap* master =
      soap_new2(SOAP_IO_KEEPALIVE | SOAP_C_UTFSTRING, SOAP_IO_KEEPALIVE | SOAP_XML_TREE | SOAP_C_UTFSTRING);
  soap_set_namespaces(master, namespaces);
  master->bind_flags = SO_REUSEADDR;
  master->send_timeout = 60;
  master->recv_timeout = 120;
  master->max_keep_alive = 1000;
  master->fget = ServeClientDownload;
  // Handhelds connect in bursts (every one at the start of a run); a short
  // queue drops their connects, and each retry costs a second of the
  // handheld's few seconds to connect.
  if (!soap_valid_socket(soap_bind(master, host.c_str(), port, SOMAXCONN))) {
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
    if (!TakeConnectionPlace()) {
      WriteRawReply(master->socket, 503);
      soap_force_closesock(master);
      continue;
    }
    struct soap* connection = soap_copy(master);
    if (connection == nullptr) {
      soap_force_closesock(master);
      LeaveConnectionPlace();
      continue;
    }
    std::thread(ServeConnection, connection).detach();
  }
}
