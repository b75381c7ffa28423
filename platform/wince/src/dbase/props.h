// Internal: property values as the store keeps them, their stored form (one
// blob per row) and the memcmp-ordered keys of the sort orders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wince/dbase.h"

namespace wince::dbase {

struct StoredProp {
  CEPROPID propid = 0;
  uint64_t bits = 0;        // fixed-size kinds: the value's bytes (R8 bit-exact)
  std::u16string text;      // CEVT_LPWSTR
  std::string bytes;        // CEVT_BLOB
  WORD kind() const { return TypeFromPropID(propid); }
};

bool IsKnownKind(WORD kind);
bool IsNumericKind(WORD kind);  // I2, UI2, I4, UI4, BOOL, R8

// From a caller's value; false (ERROR_INVALID_PARAMETER set) for an unknown
// kind, a null text or blob pointer, or data too large for a property.
bool FromPropVal(const CEPROPVAL& value, StoredProp& out);

std::string EncodeRow(const std::vector<StoredProp>& props);
// False for a damaged row.
bool DecodeRow(const std::string& blob, std::vector<StoredProp>& props);

// Bytes a read needs for these values (CEPROPVAL array plus texts and blobs),
// and the filling of such a buffer. Values flagged not-found take no data.
DWORD ReadBufferSize(const std::vector<const StoredProp*>& props);
void FillReadBuffer(const std::vector<const StoredProp*>& props, const std::vector<CEPROPID>& wanted,
                    BYTE* buffer);

// The same for every value of a stored row, straight from its stored form:
// false for a damaged row.
bool MeasureRow(const std::string& blob, WORD& count, DWORD& size);
void FillReadBufferFromRow(const std::string& blob, WORD count, BYTE* buffer);

// Sort keys: a byte string whose memcmp order is the sort order, ending in
// the row's object id so that equal values keep their written order. Rows
// with the value come first (0x01 ...), rows without it after (0x02 ...), or
// before them (0x00 ...) with CEDB_SORT_UNKNOWNFIRST.
bool CanSortOn(WORD kind);
std::string SortKey(const std::vector<StoredProp>& props, const SORTORDERSPEC& order, int64_t oid);
std::string UnsortedKey(int64_t oid);
// The key prefix shared by every row whose value equals this one.
std::string ValuePrefix(const StoredProp& value, const SORTORDERSPEC& order);
// The smallest byte string greater than every string that starts with prefix.
std::string PrefixEnd(std::string prefix);
extern const char kPresentFirst[];  // lower bound of rows with the value
extern const char kPresentEnd[];    // upper bound of rows with the value

// A seek value of one numeric kind turned into another numeric kind.
bool ConvertNumeric(const StoredProp& value, WORD kind, StoredProp& out);

}  // namespace wince::dbase
