#include "props.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "../objectstore/textfold.h"
#include "wince/errors.h"

namespace wince::dbase {
namespace {

constexpr size_t FixedSize(WORD kind) {
  switch (kind) {
    case CEVT_I2:
    case CEVT_UI2: return 2;
    case CEVT_I4:
    case CEVT_UI4:
    case CEVT_BOOL: return 4;
    case CEVT_R8:
    case CEVT_FILETIME: return 8;
    default: return 0;
  }
}

// An empty text is stored as its id alone, this kind in place of the text
// kind: most of a row's texts are empty, and each so takes half the room.
// Rows stored before keep their empty texts as a count of 0, read as ever.
constexpr WORD kStoredEmptyText = 30;
constexpr CEPROPID TextIdOf(CEPROPID stored) { return (stored & 0xffff0000u) | CEVT_LPWSTR; }

void Put32(std::string& out, uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }
bool Get32(const std::string& in, size_t& pos, uint32_t& v) {
  if (in.size() - pos < 4) return false;
  std::memcpy(&v, in.data() + pos, 4);
  pos += 4;
  return true;
}

void PutBigEndian(std::string& out, uint64_t v, size_t bytes) {
  for (size_t i = bytes; i > 0; --i) out += static_cast<char>((v >> ((i - 1) * 8)) & 0xff);
}

double ToDouble(const StoredProp& p) {
  switch (p.kind()) {
    case CEVT_I2: return static_cast<int16_t>(p.bits);
    case CEVT_UI2: return static_cast<uint16_t>(p.bits);
    case CEVT_I4:
    case CEVT_BOOL: return static_cast<int32_t>(p.bits);
    case CEVT_UI4: return static_cast<uint32_t>(p.bits);
    case CEVT_R8: {
      double d;
      std::memcpy(&d, &p.bits, 8);
      return d;
    }
    default: return 0;
  }
}

template <class T> T Clamp(double d) {
  if (std::isnan(d)) return 0;
  if (d <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (d >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(d);
}

}  // namespace

bool IsKnownKind(WORD kind) { return FixedSize(kind) > 0 || kind == CEVT_LPWSTR || kind == CEVT_BLOB; }

bool IsNumericKind(WORD kind) {
  return kind == CEVT_I2 || kind == CEVT_UI2 || kind == CEVT_I4 || kind == CEVT_UI4 || kind == CEVT_BOOL ||
         kind == CEVT_R8;
}

bool FromPropVal(const CEPROPVAL& value, StoredProp& out) {
  out = StoredProp();
  out.propid = value.propid;
  switch (value.propid & 0xffff) {
    case CEVT_I2: out.bits = static_cast<uint16_t>(value.val.iVal); return true;
    case CEVT_UI2: out.bits = value.val.uiVal; return true;
    case CEVT_I4: out.bits = static_cast<uint32_t>(value.val.lVal); return true;
    case CEVT_UI4: out.bits = value.val.ulVal; return true;
    case CEVT_BOOL: out.bits = static_cast<uint32_t>(value.val.boolVal); return true;
    case CEVT_R8: std::memcpy(&out.bits, &value.val.dblVal, 8); return true;
    case CEVT_FILETIME:
      out.bits = (static_cast<uint64_t>(value.val.filetime.dwHighDateTime) << 32) | value.val.filetime.dwLowDateTime;
      return true;
    case CEVT_LPWSTR: {
      if (!value.val.lpwstr) break;
      out.text = value.val.lpwstr;
      if ((out.text.size() + 1) * 2 > CEDB_MAXPROPDATASIZE) break;
      return true;
    }
    case CEVT_BLOB:
      if (value.val.blob.dwCount > CEDB_MAXPROPDATASIZE) break;
      if (value.val.blob.dwCount && !value.val.blob.lpb) break;
      out.bytes.assign(reinterpret_cast<const char*>(value.val.blob.lpb), value.val.blob.dwCount);
      return true;
    default: break;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return false;
}

std::string EncodeRow(const std::vector<StoredProp>& props) {
  std::string out;
  for (const auto& p : props) {
    WORD kind = p.kind();
    if (kind == CEVT_LPWSTR && p.text.empty()) {
      Put32(out, (p.propid & 0xffff0000u) | kStoredEmptyText);
      continue;
    }
    Put32(out, p.propid);
    if (size_t n = FixedSize(kind)) {
      out.append(reinterpret_cast<const char*>(&p.bits), n);  // little-endian host
    } else if (kind == CEVT_LPWSTR) {
      Put32(out, static_cast<uint32_t>(p.text.size()));
      out.append(reinterpret_cast<const char*>(p.text.data()), p.text.size() * 2);
    } else {
      Put32(out, static_cast<uint32_t>(p.bytes.size()));
      out.append(p.bytes);
    }
  }
  return out;
}

bool DecodeRow(const std::string& blob, std::vector<StoredProp>& props) {
  props.clear();
  size_t pos = 0;
  while (pos < blob.size()) {
    StoredProp p;
    if (!Get32(blob, pos, p.propid)) return false;
    WORD kind = p.kind();
    if (kind == kStoredEmptyText) {
      p.propid = TextIdOf(p.propid);
    } else if (size_t n = FixedSize(kind)) {
      if (blob.size() - pos < n) return false;
      std::memcpy(&p.bits, blob.data() + pos, n);
      pos += n;
    } else if (kind == CEVT_LPWSTR || kind == CEVT_BLOB) {
      uint32_t count;
      if (!Get32(blob, pos, count)) return false;
      size_t bytes = kind == CEVT_LPWSTR ? size_t{count} * 2 : count;
      if (blob.size() - pos < bytes) return false;
      if (kind == CEVT_LPWSTR) {
        p.text.resize(count);
        std::memcpy(p.text.data(), blob.data() + pos, bytes);
      } else {
        p.bytes.assign(blob.data() + pos, bytes);
      }
      pos += bytes;
    } else {
      return false;
    }
    props.push_back(std::move(p));
  }
  return true;
}

namespace {

// Bytes a value of this kind and stored length takes after the CEPROPVAL
// array of a read buffer (texts end in a null, blobs keep texts aligned).
size_t BufferData(WORD kind, size_t bytes) {
  if (kind == CEVT_LPWSTR) return bytes + 2;
  if (kind == CEVT_BLOB) return (bytes + 1) & ~size_t{1};
  return 0;
}

// How each kind is stored after its id: the size of a fixed value, or a
// count of characters or bytes followed by them; 0 for an unknown kind.
constexpr uint8_t kEmptyTextShape = 0x20, kTextShape = 0x40, kBlobShape = 0x80;
constexpr std::array<uint8_t, 66> kStoredShape = [] {
  std::array<uint8_t, 66> shape{};
  for (WORD kind : {CEVT_I2, CEVT_UI2, CEVT_I4, CEVT_UI4, CEVT_BOOL, CEVT_R8, CEVT_FILETIME})
    shape[kind] = static_cast<uint8_t>(FixedSize(kind));
  shape[kStoredEmptyText] = kEmptyTextShape;
  shape[CEVT_LPWSTR] = kTextShape;
  shape[CEVT_BLOB] = kBlobShape;
  return shape;
}();

// Moves p past the stored value that starts there, giving its property id
// (an empty text's as any text's) and the length of its text or blob:
// nullptr for a damaged row. Every read
// steps over every value of its row this way, so it is kept to a few steps.
inline const char* StepOver(const char* p, const char* end, CEPROPID& propid, size_t& bytes) {
  const size_t left = static_cast<size_t>(end - p);
  if (left < 4) return nullptr;
  std::memcpy(&propid, p, 4);
  const WORD kind = propid & 0xffff;
  const uint8_t shape = kind < kStoredShape.size() ? kStoredShape[kind] : 0;
  if (shape == 0) return nullptr;
  size_t size;
  if (shape == kEmptyTextShape) {
    propid = TextIdOf(propid);
    bytes = 0;
    size = 4;
  } else if (shape < kTextShape) {
    bytes = 0;
    size = 4 + size_t{shape};
  } else {
    if (left < 8) return nullptr;
    uint32_t n;
    std::memcpy(&n, p + 4, 4);
    bytes = shape == kTextShape ? size_t{n} * 2 : n;
    size = 8 + bytes;
  }
  return size > left ? nullptr : p + size;
}

// One bit per id modulo 64: most stored values are passed over on it
// without a look at the wanted list.
uint64_t WantedBits(const CEPROPID* wanted, WORD count) {
  uint64_t bits = 0;
  for (WORD i = 0; i < count; ++i) bits |= uint64_t{1} << ((wanted[i] >> 16) & 63);
  return bits;
}

bool IsWanted(CEPROPID propid, uint64_t bits, const CEPROPID* wanted, WORD count) {
  if (!((bits >> ((propid >> 16) & 63)) & 1)) return false;
  for (WORD i = 0; i < count; ++i)
    if (wanted[i] == propid) return true;
  return false;
}

}  // namespace

bool MeasureRow(const std::string& blob, WORD& count, DWORD& size) {
  const char* p = blob.data();
  const char* const end = p + blob.size();
  size_t props = 0, data = 0;
  while (p != end) {
    CEPROPID propid;
    size_t bytes;
    if (!(p = StepOver(p, end, propid, bytes))) return false;
    data += BufferData(propid & 0xffff, bytes);
    ++props;
  }
  if (props > 0xFFFF) return false;
  count = static_cast<WORD>(props);
  size = static_cast<DWORD>(props * sizeof(CEPROPVAL) + data);
  return true;
}

namespace {

// Where a wanted value lies in the stored row.
struct Span {
  const char* at;
  size_t size;
  CEPROPID propid;
  size_t bytes;  // of its text or blob
};
constexpr size_t kSpans = 16;

struct Spans {
  std::array<Span, kSpans> spans;
  size_t found = 0, bytes_found = 0;
  bool all_spanned = true;
  void Add(const char* start, const char* after, CEPROPID propid, size_t bytes) {
    if (found == spans.size()) all_spanned = false;
    if (all_spanned) spans[found++] = {start, static_cast<size_t>(after - start), propid, bytes};
    bytes_found += static_cast<size_t>(after - start);
  }
};

// The row's values read on the last row's shape: false, with nothing
// decided, when the row has other ids or another length than that shape
// allows. The row is at least the shape's least size, so every fixed value
// lies inside it; only texts and blobs can take it past its end.
bool FollowShape(const char* p, size_t size, const RowShape& shape, Spans& out) {
  const char* const end = p + size;
  size_t slack = size - shape.least_size;  // bytes the row has for its texts and blobs
  for (const RowShape::Value& v : shape.values) {
    CEPROPID stored;
    std::memcpy(&stored, p, 4);
    if (stored != v.stored) return false;
    const char* const start = p;
    size_t bytes = 0;
    if (v.fixed) {
      p += v.fixed;
    } else {
      uint32_t n;
      std::memcpy(&n, p + 4, 4);
      bytes = size_t{n} * v.unit;
      if (bytes > slack) return false;
      slack -= bytes;
      p += 8 + bytes;
    }
    if (v.wanted) out.Add(start, p, (stored & 0xffff) == kStoredEmptyText ? TextIdOf(stored) : stored, bytes);
  }
  return p == end;
}

// What the shape keeps of a value found whole at p.
RowShape::Value ShapeValue(const char* p, bool wanted) {
  RowShape::Value v{};
  std::memcpy(&v.stored, p, 4);
  const uint8_t kind_shape = kStoredShape[v.stored & 0xffff];
  v.fixed = kind_shape >= kTextShape ? 0 : kind_shape == kEmptyTextShape ? 4 : static_cast<uint8_t>(4 + kind_shape);
  v.unit = kind_shape == kTextShape ? 2 : 1;
  v.wanted = wanted;
  return v;
}

}  // namespace

bool ProjectRow(const char* data, size_t size, const CEPROPID* wanted, WORD count, std::string& out,
                std::vector<size_t>& at, DWORD& read_size, RowShape& shape) {
  // Where the wanted values lie, gathered first so that out is sized once.
  Spans found;
  const uint64_t bits = WantedBits(wanted, count);
  const char* const end = data + size;
  if (shape.values.empty() || size < shape.least_size || !FollowShape(data, size, shape, found)) {
    // Stepped over value by value, the row's shape taken on the way.
    found = Spans{};
    shape.values.clear();
    shape.least_size = 0;
    const char* p = data;
    while (p != end) {
      const char* const start = p;
      CEPROPID propid;
      size_t bytes;
      if (!(p = StepOver(p, end, propid, bytes))) {
        shape.values.clear();
        return false;
      }
      const bool is_wanted = IsWanted(propid, bits, wanted, count);
      if (is_wanted) found.Add(start, p, propid, bytes);
      shape.values.push_back(ShapeValue(start, is_wanted));
      shape.least_size += shape.values.back().fixed ? shape.values.back().fixed : 8;
    }
  }
  const std::array<Span, kSpans>& spans = found.spans;
  const bool all_spanned = found.all_spanned;
  const size_t bytes_found = found.bytes_found;
  out.clear();
  if (!all_spanned) {  // more wanted values than spans: gathered and measured again
    out.reserve(bytes_found);
    const char* p = data;
    while (p != end) {
      const char* const start = p;
      CEPROPID propid = 0;
      size_t bytes = 0;
      p = StepOver(p, end, propid, bytes);
      if (IsWanted(propid, bits, wanted, count)) out.append(start, static_cast<size_t>(p - start));
    }
    return MeasureWanted(out, wanted, count, at, read_size);
  }
  out.resize(bytes_found);
  char* to = out.data();
  // As MeasureWanted would: each wanted id takes the first value of its own.
  at.assign(count, kNotStored);
  size_t buffer_data = 0;
  for (size_t i = 0; i < found.found; ++i) {
    const Span& span = spans[i];
    for (WORD w = 0; w < count; ++w) {
      if (wanted[w] != span.propid || at[w] != kNotStored) continue;
      at[w] = static_cast<size_t>(to - out.data());
      buffer_data += BufferData(span.propid & 0xffff, span.bytes);
    }
    std::memcpy(to, span.at, span.size);
    to += span.size;
  }
  read_size = static_cast<DWORD>(size_t{count} * sizeof(CEPROPVAL) + buffer_data);
  return true;
}

namespace {

// Fills v (and data, moved on) from the stored value at p, which a measure
// has found whole; the position after it.
inline const char* FillValue(const char* p, CEPROPVAL& v, BYTE*& data) {
  CEPROPID propid;
  std::memcpy(&propid, p, 4);
  p += 4;
  std::memset(&v, 0, sizeof v);
  v.propid = propid;
  switch (propid & 0xffff) {
    case kStoredEmptyText:
      v.propid = TextIdOf(propid);
      data[0] = data[1] = 0;
      v.val.lpwstr = reinterpret_cast<LPWSTR>(data);
      v.wLenData = 2;
      data += 2;
      return p;
    case CEVT_I2: std::memcpy(&v.val.iVal, p, 2); return p + 2;
    case CEVT_UI2: std::memcpy(&v.val.uiVal, p, 2); return p + 2;
    case CEVT_I4: std::memcpy(&v.val.lVal, p, 4); return p + 4;
    case CEVT_UI4: std::memcpy(&v.val.ulVal, p, 4); return p + 4;
    case CEVT_BOOL: std::memcpy(&v.val.boolVal, p, 4); return p + 4;
    case CEVT_R8: std::memcpy(&v.val.dblVal, p, 8); return p + 8;
    case CEVT_FILETIME: {
      uint64_t t;
      std::memcpy(&t, p, 8);
      v.val.filetime.dwLowDateTime = static_cast<DWORD>(t);
      v.val.filetime.dwHighDateTime = static_cast<DWORD>(t >> 32);
      return p + 8;
    }
    case CEVT_LPWSTR: {
      uint32_t n;
      std::memcpy(&n, p, 4);
      const size_t bytes = size_t{n} * 2;
      std::memcpy(data, p + 4, bytes);
      data[bytes] = data[bytes + 1] = 0;
      v.val.lpwstr = reinterpret_cast<LPWSTR>(data);
      v.wLenData = static_cast<WORD>(bytes + 2);
      data += bytes + 2;
      return p + 4 + bytes;
    }
    case CEVT_BLOB: {
      uint32_t n;
      std::memcpy(&n, p, 4);
      if (n) std::memcpy(data, p + 4, n);
      v.val.blob.dwCount = n;
      v.val.blob.lpb = data;
      v.wLenData = static_cast<WORD>(n);
      data += (size_t{n} + 1) & ~size_t{1};
      return p + 4 + n;
    }
    default: return p;
  }
}

}  // namespace

void FillReadBufferFromRow(const std::string& blob, WORD count, BYTE* buffer) {
  auto* values = reinterpret_cast<CEPROPVAL*>(buffer);
  BYTE* data = buffer + size_t{count} * sizeof(CEPROPVAL);
  const char* p = blob.data();
  for (WORD i = 0; i < count; ++i) p = FillValue(p, values[i], data);
}

bool MeasureWanted(const std::string& blob, const CEPROPID* wanted, WORD count, std::vector<size_t>& at,
                   DWORD& size) {
  at.assign(count, kNotStored);
  const uint64_t bits = WantedBits(wanted, count);
  const char* p = blob.data();
  const char* const end = p + blob.size();
  size_t data = 0;
  while (p != end) {
    const size_t start = static_cast<size_t>(p - blob.data());
    CEPROPID propid;
    size_t bytes;
    if (!(p = StepOver(p, end, propid, bytes))) return false;
    if (!((bits >> ((propid >> 16) & 63)) & 1)) continue;
    for (WORD i = 0; i < count; ++i) {
      if (wanted[i] != propid || at[i] != kNotStored) continue;
      at[i] = start;
      data += BufferData(propid & 0xffff, bytes);
    }
  }
  size = static_cast<DWORD>(size_t{count} * sizeof(CEPROPVAL) + data);
  return true;
}

void FillReadBufferWanted(const std::string& blob, const CEPROPID* wanted, const std::vector<size_t>& at,
                          BYTE* buffer) {
  auto* values = reinterpret_cast<CEPROPVAL*>(buffer);
  BYTE* data = buffer + at.size() * sizeof(CEPROPVAL);
  for (size_t i = 0; i < at.size(); ++i) {
    CEPROPVAL& v = values[i];
    if (at[i] == kNotStored) {
      std::memset(&v, 0, sizeof v);
      v.propid = wanted[i];
      v.wFlags = CEDB_PROPNOTFOUND;
      continue;
    }
    FillValue(blob.data() + at[i], v, data);
  }
}

bool CanSortOn(WORD kind) { return FixedSize(kind) > 0 || kind == CEVT_LPWSTR; }

std::string ValuePrefix(const StoredProp& p, const SORTORDERSPEC& order) {
  std::string key(1, '\x01');
  switch (p.kind()) {
    case CEVT_I2: PutBigEndian(key, static_cast<uint16_t>(p.bits) ^ 0x8000u, 2); break;
    case CEVT_UI2: PutBigEndian(key, static_cast<uint16_t>(p.bits), 2); break;
    case CEVT_I4:
    case CEVT_BOOL: PutBigEndian(key, static_cast<uint32_t>(p.bits) ^ 0x80000000u, 4); break;
    case CEVT_UI4: PutBigEndian(key, static_cast<uint32_t>(p.bits), 4); break;
    case CEVT_FILETIME: PutBigEndian(key, p.bits, 8); break;
    case CEVT_R8: {
      uint64_t bits = p.bits;
      double d;
      std::memcpy(&d, &bits, 8);
      if (d == 0) bits = 0;                              // -0 sorts and compares as 0
      if (std::isnan(d)) bits = 0x7FF8000000000000ULL;   // one place for every NaN
      bits = (bits >> 63) ? ~bits : (bits ^ 0x8000000000000000ULL);
      PutBigEndian(key, bits, 8);
      break;
    }
    case CEVT_LPWSTR: {
      bool fold = order.dwFlags & CEDB_SORT_CASEINSENSITIVE;
      for (char16_t c : p.text) {
        if (c == 0) break;  // a text ends at its first zero, as on the device
        PutBigEndian(key, fold ? objectstore::FoldChar(c) : c, 2);
      }
      key.append(2, '\0');  // no character encodes as 00 00, so keys stay prefix-free
      break;
    }
    default: break;
  }
  if (order.dwFlags & CEDB_SORT_DESCENDING)
    for (size_t i = 1; i < key.size(); ++i) key[i] = static_cast<char>(~key[i]);
  return key;
}

std::string UnsortedKey(int64_t oid) {
  std::string key;
  PutBigEndian(key, static_cast<uint64_t>(oid), 8);
  return key;
}

std::string SortKey(const std::vector<StoredProp>& props, const SORTORDERSPEC& order, int64_t oid) {
  std::string key;
  for (const auto& p : props) {
    if (p.propid == order.propid) {
      key = ValuePrefix(p, order);
      break;
    }
  }
  if (key.empty()) key.assign(1, (order.dwFlags & CEDB_SORT_UNKNOWNFIRST) ? '\x00' : '\x02');
  PutBigEndian(key, static_cast<uint64_t>(oid), 8);
  return key;
}

bool ConvertNumeric(const StoredProp& value, WORD kind, StoredProp& out) {
  if (!IsNumericKind(value.kind()) || !IsNumericKind(kind)) return false;
  out = StoredProp();
  out.propid = (value.propid & 0xffff0000u) | kind;
  if (value.kind() == kind) {
    out.bits = value.bits;
    return true;
  }
  double d = ToDouble(value);
  switch (kind) {
    case CEVT_I2: out.bits = static_cast<uint16_t>(Clamp<int16_t>(d)); break;
    case CEVT_UI2: out.bits = Clamp<uint16_t>(d); break;
    case CEVT_I4:
    case CEVT_BOOL: out.bits = static_cast<uint32_t>(Clamp<int32_t>(d)); break;
    case CEVT_UI4: out.bits = Clamp<uint32_t>(d); break;
    case CEVT_R8: std::memcpy(&out.bits, &d, 8); break;
  }
  return true;
}

}  // namespace wince::dbase
