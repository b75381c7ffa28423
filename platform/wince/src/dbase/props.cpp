#include "props.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "../objectstore/textfold.h"
#include "wince/errors.h"

namespace wince::dbase {
namespace {

size_t FixedSize(WORD kind) {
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

const char kPresentFirst[] = "\x01";
const char kPresentEnd[] = "\x02";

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
    Put32(out, p.propid);
    WORD kind = p.kind();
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
    if (size_t n = FixedSize(kind)) {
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

DWORD ReadBufferSize(const std::vector<const StoredProp*>& props) {
  size_t size = props.size() * sizeof(CEPROPVAL);
  for (const StoredProp* p : props) {
    if (!p) continue;
    if (p->kind() == CEVT_LPWSTR) size += (p->text.size() + 1) * 2;
    if (p->kind() == CEVT_BLOB) size += (p->bytes.size() + 1) & ~size_t{1};  // keep texts aligned
  }
  return static_cast<DWORD>(size);
}

void FillReadBuffer(const std::vector<const StoredProp*>& props, const std::vector<CEPROPID>& wanted,
                    BYTE* buffer) {
  auto* values = reinterpret_cast<CEPROPVAL*>(buffer);
  BYTE* data = buffer + props.size() * sizeof(CEPROPVAL);
  for (size_t i = 0; i < props.size(); ++i) {
    CEPROPVAL& v = values[i];
    std::memset(&v, 0, sizeof v);
    const StoredProp* p = props[i];
    if (!p) {
      v.propid = wanted[i];
      v.wFlags = CEDB_PROPNOTFOUND;
      continue;
    }
    v.propid = p->propid;
    switch (p->kind()) {
      case CEVT_I2: v.val.iVal = static_cast<int16_t>(p->bits); break;
      case CEVT_UI2: v.val.uiVal = static_cast<uint16_t>(p->bits); break;
      case CEVT_I4: v.val.lVal = static_cast<int32_t>(p->bits); break;
      case CEVT_UI4: v.val.ulVal = static_cast<uint32_t>(p->bits); break;
      case CEVT_BOOL: v.val.boolVal = static_cast<int32_t>(p->bits); break;
      case CEVT_R8: std::memcpy(&v.val.dblVal, &p->bits, 8); break;
      case CEVT_FILETIME:
        v.val.filetime.dwLowDateTime = static_cast<DWORD>(p->bits);
        v.val.filetime.dwHighDateTime = static_cast<DWORD>(p->bits >> 32);
        break;
      case CEVT_LPWSTR: {
        size_t bytes = (p->text.size() + 1) * 2;
        std::memcpy(data, p->text.data(), p->text.size() * 2);
        data[bytes - 2] = data[bytes - 1] = 0;
        v.val.lpwstr = reinterpret_cast<LPWSTR>(data);
        v.wLenData = static_cast<WORD>(bytes);
        data += bytes;
        break;
      }
      case CEVT_BLOB: {
        if (!p->bytes.empty()) std::memcpy(data, p->bytes.data(), p->bytes.size());
        v.val.blob.dwCount = static_cast<DWORD>(p->bytes.size());
        v.val.blob.lpb = data;
        v.wLenData = static_cast<WORD>(p->bytes.size());
        data += (p->bytes.size() + 1) & ~size_t{1};
        break;
      }
      default: break;
    }
  }
}

bool MeasureRow(const std::string& blob, WORD& count, DWORD& size) {
  size_t pos = 0, props = 0, data = 0;
  while (pos < blob.size()) {
    uint32_t propid, n;
    if (!Get32(blob, pos, propid)) return false;
    WORD kind = propid & 0xffff;
    if (size_t fixed = FixedSize(kind)) {
      if (blob.size() - pos < fixed) return false;
      pos += fixed;
    } else if (kind == CEVT_LPWSTR || kind == CEVT_BLOB) {
      if (!Get32(blob, pos, n)) return false;
      size_t bytes = kind == CEVT_LPWSTR ? size_t{n} * 2 : n;
      if (blob.size() - pos < bytes) return false;
      pos += bytes;
      data += kind == CEVT_LPWSTR ? bytes + 2 : (bytes + 1) & ~size_t{1};
    } else {
      return false;
    }
    ++props;
  }
  if (props > 0xFFFF) return false;
  count = static_cast<WORD>(props);
  size = static_cast<DWORD>(props * sizeof(CEPROPVAL) + data);
  return true;
}

void FillReadBufferFromRow(const std::string& blob, WORD count, BYTE* buffer) {
  auto* values = reinterpret_cast<CEPROPVAL*>(buffer);
  BYTE* data = buffer + size_t{count} * sizeof(CEPROPVAL);
  size_t pos = 0;
  for (WORD i = 0; i < count; ++i) {
    CEPROPVAL& v = values[i];
    std::memset(&v, 0, sizeof v);
    Get32(blob, pos, v.propid);
    WORD kind = v.propid & 0xffff;
    const char* at = blob.data() + pos;
    switch (kind) {
      case CEVT_I2: std::memcpy(&v.val.iVal, at, 2); pos += 2; break;
      case CEVT_UI2: std::memcpy(&v.val.uiVal, at, 2); pos += 2; break;
      case CEVT_I4: std::memcpy(&v.val.lVal, at, 4); pos += 4; break;
      case CEVT_UI4: std::memcpy(&v.val.ulVal, at, 4); pos += 4; break;
      case CEVT_BOOL: std::memcpy(&v.val.boolVal, at, 4); pos += 4; break;
      case CEVT_R8: std::memcpy(&v.val.dblVal, at, 8); pos += 8; break;
      case CEVT_FILETIME: {
        uint64_t t;
        std::memcpy(&t, at, 8);
        v.val.filetime.dwLowDateTime = static_cast<DWORD>(t);
        v.val.filetime.dwHighDateTime = static_cast<DWORD>(t >> 32);
        pos += 8;
        break;
      }
      case CEVT_LPWSTR: {
        uint32_t n = 0;
        Get32(blob, pos, n);
        size_t bytes = size_t{n} * 2;
        std::memcpy(data, blob.data() + pos, bytes);
        data[bytes] = data[bytes + 1] = 0;
        v.val.lpwstr = reinterpret_cast<LPWSTR>(data);
        v.wLenData = static_cast<WORD>(bytes + 2);
        data += bytes + 2;
        pos += bytes;
        break;
      }
      case CEVT_BLOB: {
        uint32_t n = 0;
        Get32(blob, pos, n);
        if (n) std::memcpy(data, blob.data() + pos, n);
        v.val.blob.dwCount = n;
        v.val.blob.lpb = data;
        v.wLenData = static_cast<WORD>(n);
        data += (size_t{n} + 1) & ~size_t{1};
        pos += n;
        break;
      }
    }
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

std::string PrefixEnd(std::string prefix) {
  while (!prefix.empty() && static_cast<unsigned char>(prefix.back()) == 0xff) prefix.pop_back();
  if (!prefix.empty()) prefix.back() = static_cast<char>(prefix.back() + 1);
  return prefix;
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
