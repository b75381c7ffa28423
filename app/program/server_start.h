// Start-up downloads over the server link, handed to the application.
#pragma once

class CAppData;

int DownloadItemsAtStart(CAppData& app);
int RunServerStartDownloads(CAppData& app);
