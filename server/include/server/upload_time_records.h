// The time records' upload: each finished record not sent yet goes to the
// server in a call of its own, on the caller's thread.
#pragma once

class CAppData;

// Sends the due records and marks each one the server took. Stops at the
// first call that finds the server out of reach; the records left stay due.
// Returns how many records were left out because their timer still runs;
// pWaiting, when given, gets how many wait for a customer made here to
// reach the server.
int UploadFinishedTimeRecords(CAppData& app, int* pWaiting = nullptr);
