// Default values of a grid's cells.
#include "gridctrl/GridDefaultCell.h"

IMPLEMENT_DYNCREATE(CGridDefaultCell, CGridCell)

CGridDefaultCell::CGridDefaultCell() : m_Size(60, 17), m_dwStyle(0) {
  m_nFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
  m_nMargin = 3;
}
