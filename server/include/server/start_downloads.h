// The downloads of the program's start.
#pragma once

class CAppData;

// The items of every company, each behind its own progress dialog.
int DownloadItemsAtStart(CAppData& app);
// A start by the desktop server on an empty item table: the missing lists
// without a question.
int RunServerStartDownloads(CAppData& app);
