// CPlainListBox: the platform's list box as it is, for the lists of the
// search and server dialogs.
#pragma once

#include "mfc/listctrls.h"

class CPlainListBox : public CListBox {
  DECLARE_DYNAMIC(CPlainListBox)
 public:
  CPlainListBox() = default;
};
