// The Customer centre page's screens: the lists each needs are offered for
// download first, then the document's header and its line screen open.
#pragma once

// Opens the screen of a Customer page zone (customer check 9, invoice 10,
// estimate 14); other zones open nothing yet.
void OpenCustomerCenterScreen(int nScreenId);
