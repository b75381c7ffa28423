/*
 * Builds the device in a fixed order, first the folder and object store, then the server link and
 * timeouts, then the program's state, and takes it down with the state first and the folder last.
 */
#include "bench_handheld.h"

#include <filesystem>

#include "app/appdata.h"
#include "app/services.h"
#include "server/call_executor.h"
#include "server/wiring.h"
#include "wince/device.h"
#include "wince/msgbox.h"

#include "../bench_folder.h"
#include "../child_runs.h"

BenchHandheld::BenchHandheld(const char* folderPrefix, int port) : m_folder(NewBenchFolder(folderPrefix)) {
  wince::SetTestMode(true);
  HoldFolder(m_folder);
  // Leaving here keeps m_app null, which IsOpen() reports as failure; App() would dereference
  // null, so callers must check first.
  if (m_folder.empty() || !wince::OpenDevice(m_folder)) return;
  wince::SetMessageBoxPresenter(nullptr);
  WireServerLink(Services());
  Services().autoConfigNetwork.Wire([](CAppData&) -> BOOL { return FALSE; });
  // A loaded server answers late; a hang still shows past this.
  ServerTimeouts timeouts;
  timeouts.receive = 60;
  SetServerTimeouts(timeouts);
  m_app = std::make_unique<CAppData>();
  m_app->m_strServerAddress = u"127.0.0.1";
  m_app->m_strServerPort.Format(u"%d", port);
}

BenchHandheld::~BenchHandheld() {
  m_app.reset();
  wince::CloseObjectStore();
  std::error_code ignored;
  if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
  ReleaseFolder(m_folder);
}
