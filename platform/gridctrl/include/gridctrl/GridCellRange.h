// Cell coordinates and rectangular ranges of cells.
#pragma once

#include "wince/types.h"

// A cell by row and column; -1 in either means "no cell".
class CCellID {
 public:
  int row;
  int col;

  // With no arguments this is the "no cell" value. A single number sets only the row, so
  // CCellID(3) has column -1 and is not valid.
  CCellID(int nRow = -1, int nCol = -1) : row(nRow), col(nCol) {}
  BOOL IsValid() const { return row >= 0 && col >= 0; }
  bool operator==(const CCellID& other) const { return row == other.row && col == other.col; }
  bool operator!=(const CCellID& other) const { return !(*this == other); }
};

// The cells from (minRow, minCol) to (maxRow, maxCol), both ends included.
class CCellRange {
 public:
  CCellRange(int nMinRow = -1, int nMinCol = -1, int nMaxRow = -1, int nMaxCol = -1) {
    Set(nMinRow, nMinCol, nMaxRow, nMaxCol);
  }
  // Stores the corners as given, without sorting them: Set(5, 0, 2, 3) leaves the maximum row
  // below the minimum, so IsValid fails and InRange refuses every cell.
  void Set(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol) {
    m_nMinRow = nMinRow;
    m_nMinCol = nMinCol;
    m_nMaxRow = nMaxRow;
    m_nMaxCol = nMaxCol;
  }

  int GetMinRow() const { return m_nMinRow; }
  int GetMinCol() const { return m_nMinCol; }
  int GetMaxRow() const { return m_nMaxRow; }
  int GetMaxCol() const { return m_nMaxCol; }
  // Both ends count, so rows 2 to 4 span 4 - 2 + 1 = 3. Validity is not checked: a default range
  // gives -1 - (-1) + 1 = 1, so test IsValid first.
  int GetRowSpan() const { return m_nMaxRow - m_nMinRow + 1; }
  int GetColSpan() const { return m_nMaxCol - m_nMinCol + 1; }
  CCellID GetTopLeft() const { return CCellID(m_nMinRow, m_nMinCol); }

  BOOL IsValid() const {
    return m_nMinRow >= 0 && m_nMinCol >= 0 && m_nMaxRow >= m_nMinRow && m_nMaxCol >= m_nMinCol;
  }
  BOOL InRange(int row, int col) const {
    // Without the IsValid test, the "no cell" value (-1, -1) would lie inside a default range.
    return IsValid() && row >= m_nMinRow && row <= m_nMaxRow && col >= m_nMinCol && col <= m_nMaxCol;
  }
  BOOL InRange(const CCellID& cell) const { return InRange(cell.row, cell.col); }
  bool operator==(const CCellRange& o) const {
    return m_nMinRow == o.m_nMinRow && m_nMinCol == o.m_nMinCol && m_nMaxRow == o.m_nMaxRow &&
           m_nMaxCol == o.m_nMaxCol;
  }
  bool operator!=(const CCellRange& o) const { return !(*this == o); }

 private:
  int m_nMinRow, m_nMinCol, m_nMaxRow, m_nMaxCol;
};
