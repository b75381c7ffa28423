/*
 * Turns CEDB property values and sort orders into JSON and back, with two small tables giving the
 * text names for kinds and flags in both directions. ReadRowsDocument parses the text and hands
 * each property to PropFromJson, which checks its value against its kind and adds it to the row;
 * SortsFromJson is a separate step for the sort orders. Failures return false with a reason, and
 * the output may then be partly filled, so it counts only after true. Text and blob values point
 * into buffers owned by their RowData, so that row must outlive their use.
 */
#include "rows_json.h"

#include <QJsonDocument>

#include <cmath>

namespace {

struct KindName {
  WORD kind;
  const char* name;
};
// KindText and KindFromText both search this table, so a kind added here still needs its own case
// in PropFromJson and ValueJson.
const KindName kKinds[] = {{CEVT_I2, "i2"},         {CEVT_UI2, "ui2"},   {CEVT_I4, "i4"},
                           {CEVT_UI4, "ui4"},       {CEVT_BOOL, "bool"}, {CEVT_R8, "r8"},
                           {CEVT_FILETIME, "filetime"}, {CEVT_LPWSTR, "lpwstr"}, {CEVT_BLOB, "blob"}};

struct FlagName {
  DWORD flag;
  const char* name;
};
const FlagName kFlags[] = {{CEDB_SORT_DESCENDING, "descending"},
                           {CEDB_SORT_CASEINSENSITIVE, "caseinsensitive"},
                           {CEDB_SORT_UNKNOWNFIRST, "unknownfirst"},
                           {CEDB_SORT_GENERICORDER, "genericorder"}};

bool IntegerIn(const QJsonValue& v, double low, double high, qint64& out) {
  if (!v.isDouble()) return false;
  double d = v.toDouble();
  // The range is tested before the cast because converting a double that qint64 cannot hold is
  // undefined. With limits 0 and 65535, 7 passes, while 7.5 and 65536 are refused and out stays
  // untouched.
  if (d != std::floor(d) || d < low || d > high) return false;
  out = static_cast<qint64>(d);
  return true;
}

// One property of a row from JSON; false with a reason.
bool PropFromJson(const QJsonObject& o, RowData& row, QString& why) {
  qint64 id = 0;
  if (!IntegerIn(o.value(QLatin1String("id")), 0, 0xFFFF, id)) {
    why = QStringLiteral("\"id\" must be a number from 0 to 65535");
    return false;
  }
  WORD kind;
  if (!KindFromText(o.value(QLatin1String("kind")).toString(), kind)) {
    why = QStringLiteral("unknown \"kind\" (i2, ui2, i4, ui4, bool, r8, filetime, lpwstr, blob)");
    return false;
  }
  CEPROPVAL v = {};
  // The id goes in the high word and the kind in the low word; SortsJson takes the id back out
  // with HIWORD.
  v.propid = PROPID_FROM(id, kind);
  QJsonValue value = o.value(QLatin1String("value"));
  qint64 n = 0;
  bool ok = true;
  // A failed check leaves n at 0, so the casts below are harmless, and the value is dropped after
  // the switch because ok is false.
  switch (kind) {
    case CEVT_I2: ok = IntegerIn(value, -32768, 32767, n); v.val.iVal = static_cast<SHORT>(n); break;
    case CEVT_UI2: ok = IntegerIn(value, 0, 65535, n); v.val.uiVal = static_cast<USHORT>(n); break;
    case CEVT_I4: ok = IntegerIn(value, -2147483648.0, 2147483647.0, n); v.val.lVal = static_cast<LONG>(n); break;
    case CEVT_UI4: ok = IntegerIn(value, 0, 4294967295.0, n); v.val.ulVal = static_cast<ULONG>(n); break;
    case CEVT_BOOL: ok = value.isBool(); v.val.boolVal = value.toBool() ? TRUE : FALSE; break;
    case CEVT_R8:
      // JSON numbers cannot express NaN or infinity, so these travel as the same three strings
      // that ValueJson writes.
      if (value.isDouble()) v.val.dblVal = value.toDouble();
      else if (value.toString() == QLatin1String("nan")) v.val.dblVal = NAN;
      else if (value.toString() == QLatin1String("inf")) v.val.dblVal = INFINITY;
      else if (value.toString() == QLatin1String("-inf")) v.val.dblVal = -INFINITY;
      else ok = false;
      break;
    case CEVT_FILETIME: {
      // Only a string works here: a JSON number gives an empty toString(), which fails to parse
      // and clears ok.
      quint64 t = value.toString().toULongLong(&ok);
      v.val.filetime.dwLowDateTime = static_cast<DWORD>(t);
      v.val.filetime.dwHighDateTime = static_cast<DWORD>(t >> 32);
      break;
    }
    case CEVT_LPWSTR:
      // A device text ends at its first zero; what follows would be lost.
      ok = value.isString() && !value.toString().contains(QChar(u'\0'));
      // The string sits behind a unique_ptr so that its address holds when the texts vector grows;
      // lpwstr would dangle otherwise.
      row.texts.push_back(std::make_unique<std::u16string>(ToWide(value.toString())));
      v.val.lpwstr = row.texts.back()->data();
      break;
    case CEVT_BLOB: {
      ok = value.isString();
      // Characters outside Latin-1 become '?', which is not a Base64 character, so they end in a
      // decoding error instead of altered bytes.
      auto decoded = QByteArray::fromBase64Encoding(value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
      ok = ok && decoded.decodingStatus == QByteArray::Base64DecodingStatus::Ok;
      row.blobs.push_back(std::make_unique<QByteArray>(decoded.decoded));
      v.val.blob.dwCount = static_cast<DWORD>(row.blobs.back()->size());
      v.val.blob.lpb = reinterpret_cast<LPBYTE>(row.blobs.back()->data());
      break;
    }
  }
  if (!ok) {
    why = QStringLiteral("the value does not fit kind %1").arg(KindText(kind));
    return false;
  }
  row.values.push_back(v);
  return true;
}

}  // namespace

QString KindText(WORD kind) {
  for (const auto& k : kKinds)
    if (k.kind == kind) return QString::fromLatin1(k.name);
  // An unlisted kind is shown as its decimal number, which KindFromText does not accept back.
  return QString::number(kind);
}

bool KindFromText(const QString& text, WORD& kind) {
  for (const auto& k : kKinds)
    if (text == QLatin1String(k.name)) { kind = k.kind; return true; }
  return false;
}

QStringList SortFlagNames(DWORD flags) {
  QStringList names;
  // Bits without a table entry are left out of the list.
  for (const auto& f : kFlags)
    if (flags & f.flag) names << QString::fromLatin1(f.name);
  return names;
}

QString FromWide(const WCHAR* s) { return QString::fromUtf16(s); }
std::u16string ToWide(const QString& s) {
  // The explicit length keeps zeros inside the text, whereas FromWide stops at the first one.
  return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
}

QJsonValue ValueJson(const CEPROPVAL& v) {
  switch (TypeFromPropID(v.propid)) {
    case CEVT_I2: return v.val.iVal;
    case CEVT_UI2: return v.val.uiVal;
    case CEVT_I4: return static_cast<qint64>(v.val.lVal);
    case CEVT_UI4: return static_cast<qint64>(v.val.ulVal);
    case CEVT_BOOL: return v.val.boolVal != 0;
    case CEVT_R8:
      if (std::isnan(v.val.dblVal)) return QStringLiteral("nan");
      if (std::isinf(v.val.dblVal)) return v.val.dblVal > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
      return v.val.dblVal;
    case CEVT_FILETIME:  // as text: 64 bits do not fit a JSON number exactly
      // A high part of 1 and a low part of 5 give "4294967301"; widening to 64 bits before the
      // shift keeps the high part.
      return QString::number((quint64{v.val.filetime.dwHighDateTime} << 32) | v.val.filetime.dwLowDateTime);
    case CEVT_LPWSTR: return FromWide(v.val.lpwstr);
    case CEVT_BLOB:
      return QString::fromLatin1(
          QByteArray(reinterpret_cast<const char*>(v.val.blob.lpb), static_cast<qsizetype>(v.val.blob.dwCount))
              .toBase64());
    default: return QJsonValue();
  }
}

QJsonArray SortsJson(const CEDBASEINFO& info) {
  QJsonArray sorts;
  for (int i = 0; i < info.wNumSortOrder; ++i) {
    QJsonArray flags;
    for (const QString& flag : SortFlagNames(info.rgSortSpecs[i].dwFlags)) flags.append(flag);
    sorts.append(QJsonObject{{"id", HIWORD(info.rgSortSpecs[i].propid)},
                             {"kind", KindText(TypeFromPropID(info.rgSortSpecs[i].propid))},
                             {"flags", flags}});
  }
  return sorts;
}

bool SortsFromJson(const QJsonArray& sorts, std::vector<SORTORDERSPEC>& out, QString& why) {
  for (const auto& entry : sorts) {
    QJsonObject o = entry.toObject();
    qint64 id = 0;
    WORD kind;
    if (!IntegerIn(o.value(QLatin1String("id")), 0, 0xFFFF, id) ||
        !KindFromText(o.value(QLatin1String("kind")).toString(), kind)) {
      why = QStringLiteral("each sort order needs an \"id\" and a \"kind\"");
      return false;
    }
    DWORD flags = 0;
    // A missing "flags" reads as an empty array and gives flags 0, but a name that is not in the
    // table fails the whole call.
    for (const auto& f : o.value(QLatin1String("flags")).toArray()) {
      bool known = false;
      for (const auto& k : kFlags)
        if (f.toString() == QLatin1String(k.name)) { flags |= k.flag; known = true; }
      if (!known) {
        why = QStringLiteral("unknown sort flag \"%1\"").arg(f.toString());
        return false;
      }
    }
    // Entries are appended and out is not cleared first, so the limit below also counts what the
    // caller left in it.
    out.push_back({static_cast<CEPROPID>(PROPID_FROM(id, kind)), flags});
  }
  if (out.size() > CEDB_MAXSORTORDER) {
    why = QStringLiteral("at most 4 sort orders");
    return false;
  }
  return true;
}

bool ReadRowsDocument(const QByteArray& text, RowsDocument& out, QString& why) {
  QJsonParseError error;
  QJsonDocument doc = QJsonDocument::fromJson(text, &error);
  if (doc.isNull()) {
    why = QStringLiteral("bad JSON at offset %1: %2").arg(error.offset).arg(error.errorString());
    return false;
  }
  // For a bare array this object is empty, so the sorts come out empty and the type 0 further
  // down.
  QJsonObject top = doc.object();
  if (!doc.isArray() && !top.value(QLatin1String("rows")).isArray()) {
    why = QStringLiteral("no \"rows\" array");
    return false;
  }
  QJsonArray rows = doc.isArray() ? doc.array() : top.value(QLatin1String("rows")).toArray();
  out.rows.clear();
  out.rows.resize(static_cast<size_t>(rows.size()));
  for (qsizetype r = 0; r < rows.size(); ++r) {
    QJsonArray props = rows[r].toObject().value(QLatin1String("props")).toArray();
    // A row that is not an object also ends here, since it converts to an empty one. Row numbers
    // in messages count from 0.
    if (props.isEmpty()) {
      why = QStringLiteral("row %1: no \"props\"").arg(r);
      return false;
    }
    for (const auto& p : props) {
      QString reason;
      if (!PropFromJson(p.toObject(), out.rows[static_cast<size_t>(r)], reason)) {
        why = QStringLiteral("row %1: %2").arg(r).arg(reason);
        return false;
      }
    }
  }
  out.sorts = top.value(QLatin1String("sorts")).toArray();
  qint64 type = 0;
  IntegerIn(top.value(QLatin1String("type")), 0, 4294967295.0, type);
  out.type = static_cast<DWORD>(type);
  return true;
}
