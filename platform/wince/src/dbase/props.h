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

// Bytes a read of every value of a stored row needs (CEPROPVAL array plus
// texts and blobs), and the filling of such a buffer, straight from its
// stored form: false for a damaged row.
bool MeasureRow(const std::string& blob, WORD& count, DWORD& size);
void FillReadBufferFromRow(const std::string& blob, WORD count, BYTE* buffer);

// The same for the wanted values only: at gets, for each, where the row's
// first value of that property id and kind is stored (kNotStored when the
// row has none; it is read flagged not-found). The other values are
// stepped over, not decoded.
constexpr size_t kNotStored = static_cast<size_t>(-1);
bool MeasureWanted(const std::string& blob, const CEPROPID* wanted, WORD count, std::vector<size_t>& at,
                   DWORD& size);
void FillReadBufferWanted(const std::string& blob, const CEPROPID* wanted, const std::vector<size_t>& at,
                          BYTE* buffer);

// The stored ids of the last row a walk projected, in stored order, with
// what its checks found of each. Rows written from one layout have the same
// ids in the same order, so the next row is stepped over by comparing its
// ids with these, not by decoding each kind again. Empty: not known yet.
struct RowShape {
  struct Value {
    CEPROPID stored;  // the id as stored (an empty text's is marked)
    uint8_t fixed;    // bytes the value takes with its id; 0: a count and its text or blob follow
    uint8_t unit;     // bytes per counted unit: 2 for a text, 1 for a blob
    bool wanted;
  };
  std::vector<Value> values;
  size_t least_size = 0;  // of a row of these values, its texts and blobs empty
};

// The stored values of a row whose ids are wanted, in stored order, as a
// stored row of their own: a measure and fill of those ids give from it
// what they give from the whole row, and at and size get that measure.
// Every value of the row is checked on the way: false for a damaged row.
// shape holds the row's ids afterwards; it must be emptied when the wanted
// ids change.
bool ProjectRow(const char* data, size_t size, const CEPROPID* wanted, WORD count, std::string& out,
                std::vector<size_t>& at, DWORD& read_size, RowShape& shape);

// Sort keys: a byte string whose memcmp order is the sort order, ending in
// the row's object id so that equal values keep their written order. Rows
// with the value come first (0x01 ...), rows without it after (0x02 ...), or
// before them (0x00 ...) with CEDB_SORT_UNKNOWNFIRST.
bool CanSortOn(WORD kind);
std::string SortKey(const std::vector<StoredProp>& props, const SORTORDERSPEC& order, int64_t oid);
std::string UnsortedKey(int64_t oid);
// The key prefix shared by every row whose value equals this one.
std::string ValuePrefix(const StoredProp& value, const SORTORDERSPEC& order);
// Whether the row of this key holds the order's value (not one sorted apart for lacking it).
inline bool HoldsValue(const std::string& key) { return !key.empty() && key[0] == '\x01'; }

// A seek value of one numeric kind turned into another numeric kind.
bool ConvertNumeric(const StoredProp& value, WORD kind, StoredProp& out);

}  // namespace wince::dbase
