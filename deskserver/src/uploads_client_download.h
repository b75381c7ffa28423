// HTTP GET on the service's port: the handheld program's installer
// ("/wsp/bq-2003-emu.exe"), a small stand-in file; any other path is 404.
#pragma once

struct soap;

int ServeClientDownload(struct soap* soap);
