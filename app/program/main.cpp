// The handheld program: its one application object, built before main, and
// the framework's entry.
#include "app/frame/client_app.h"

CClientApp theApp;

BQ_IMPLEMENT_APP_MAIN()
