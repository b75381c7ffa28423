// cedbtool: the device's property databases seen from the host.
//
//   cedbtool --device DIR list
//   cedbtool --device DIR dump NAME
//   cedbtool --device DIR add NAME [FILE] [--create]
//
// dump writes {"name", "type", "sorts": [{"id", "kind", "flags"}], "rows":
// [{"oid", "props": [{"id", "kind", "value"}]}]}; add reads the same form (or
// a bare array of rows) and writes each row as a new row. With --create a
// missing database is made with the JSON's type and sort orders.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <sys/stat.h>

#include "wince/dbase.h"
#include "wince/device.h"
#include "wince/errors.h"

#include "tool_command_line.h"

namespace {

struct KindName {
  WORD kind;
  const char* name;
};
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

QString KindText(WORD kind) {
  for (const auto& k : kKinds)
    if (k.kind == kind) return QString::fromLatin1(k.name);
  return QString::number(kind);
}

bool KindFromText(const QString& text, WORD& kind) {
  for (const auto& k : kKinds)
    if (text == QLatin1String(k.name)) { kind = k.kind; return true; }
  return false;
}

QString FromWide(const WCHAR* s) { return QString::fromUtf16(s); }
std::u16string ToWide(const QString& s) {
  return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
}

[[noreturn]] void Fail(const QString& message) {
  std::fprintf(stderr, "cedbtool: %s\n", message.toUtf8().constData());
  std::exit(1);
}

QString ErrorText(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND: return QStringLiteral("no such database");
    case ERROR_DUP_NAME: return QStringLiteral("a database of that name exists");
    case ERROR_INVALID_PARAMETER: return QStringLiteral("invalid value");
    case ERROR_DISK_FULL: return QStringLiteral("disk full");
    case ERROR_INVALID_DATA: return QStringLiteral("the object store file is damaged or not an object store");
    case ERROR_SHARING_VIOLATION: return QStringLiteral("the object store is busy");
    default: return QStringLiteral("system error %1").arg(code);
  }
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
      return QString::number((quint64{v.val.filetime.dwHighDateTime} << 32) | v.val.filetime.dwLowDateTime);
    case CEVT_LPWSTR: return FromWide(v.val.lpwstr);
    case CEVT_BLOB:
      return QString::fromLatin1(
          QByteArray(reinterpret_cast<const char*>(v.val.blob.lpb), static_cast<qsizetype>(v.val.blob.dwCount))
              .toBase64());
    default: return QJsonValue();
  }
}

// Keeps the texts and bytes that the values of one row point at.
struct RowData {
  std::vector<CEPROPVAL> values;
  std::vector<std::unique_ptr<std::u16string>> texts;
  std::vector<std::unique_ptr<QByteArray>> blobs;
};

bool IntegerIn(const QJsonValue& v, double low, double high, qint64& out) {
  if (!v.isDouble()) return false;
  double d = v.toDouble();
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
  v.propid = PROPID_FROM(id, kind);
  QJsonValue value = o.value(QLatin1String("value"));
  qint64 n = 0;
  bool ok = true;
  switch (kind) {
    case CEVT_I2: ok = IntegerIn(value, -32768, 32767, n); v.val.iVal = static_cast<SHORT>(n); break;
    case CEVT_UI2: ok = IntegerIn(value, 0, 65535, n); v.val.uiVal = static_cast<USHORT>(n); break;
    case CEVT_I4: ok = IntegerIn(value, -2147483648.0, 2147483647.0, n); v.val.lVal = static_cast<LONG>(n); break;
    case CEVT_UI4: ok = IntegerIn(value, 0, 4294967295.0, n); v.val.ulVal = static_cast<ULONG>(n); break;
    case CEVT_BOOL: ok = value.isBool(); v.val.boolVal = value.toBool() ? TRUE : FALSE; break;
    case CEVT_R8:
      if (value.isDouble()) v.val.dblVal = value.toDouble();
      else if (value.toString() == QLatin1String("nan")) v.val.dblVal = NAN;
      else if (value.toString() == QLatin1String("inf")) v.val.dblVal = INFINITY;
      else if (value.toString() == QLatin1String("-inf")) v.val.dblVal = -INFINITY;
      else ok = false;
      break;
    case CEVT_FILETIME: {
      quint64 t = value.toString().toULongLong(&ok);
      v.val.filetime.dwLowDateTime = static_cast<DWORD>(t);
      v.val.filetime.dwHighDateTime = static_cast<DWORD>(t >> 32);
      break;
    }
    case CEVT_LPWSTR:
      ok = value.isString();
      row.texts.push_back(std::make_unique<std::u16string>(ToWide(value.toString())));
      v.val.lpwstr = row.texts.back()->data();
      break;
    case CEVT_BLOB: {
      ok = value.isString();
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

void OpenDeviceOrFail(const QString& dir, bool must_exist) {
  struct stat st;
  if (must_exist && (stat(dir.toLocal8Bit().constData(), &st) != 0 || !S_ISDIR(st.st_mode)))
    Fail(QStringLiteral("no device folder %1").arg(dir));
  if (!wince::OpenDevice(dir.toStdString())) Fail(QStringLiteral("cannot open the device folder %1").arg(dir));
}

QJsonArray SortsJson(const CEDBASEINFO& info) {
  QJsonArray sorts;
  for (int i = 0; i < info.wNumSortOrder; ++i) {
    QJsonArray flags;
    for (const auto& f : kFlags)
      if (info.rgSortSpecs[i].dwFlags & f.flag) flags.append(QString::fromLatin1(f.name));
    sorts.append(QJsonObject{{"id", HIWORD(info.rgSortSpecs[i].propid)},
                             {"kind", KindText(TypeFromPropID(info.rgSortSpecs[i].propid))},
                             {"flags", flags}});
  }
  return sorts;
}

int List() {
  HANDLE find = CeFindFirstDatabase(0);
  if (find == INVALID_HANDLE_VALUE) Fail(ErrorText(GetLastError()));
  QTextStream out(stdout);
  while (CEOID oid = CeFindNextDatabase(find)) {
    CEOIDINFO info;
    if (!CeOidGetInfo(oid, &info)) continue;
    const CEDBASEINFO& db = info.infDatabase;
    QStringList sorts;
    for (int i = 0; i < db.wNumSortOrder; ++i) {
      QString s = QStringLiteral("0x%1:%2").arg(HIWORD(db.rgSortSpecs[i].propid), 4, 16, QLatin1Char('0'))
                      .arg(KindText(TypeFromPropID(db.rgSortSpecs[i].propid)));
      for (const auto& f : kFlags)
        if (db.rgSortSpecs[i].dwFlags & f.flag) s += QLatin1Char(':') + QLatin1String(f.name);
      sorts << s;
    }
    out << FromWide(db.szDbaseName) << "\ttype=" << db.dwDbaseType << "\trows=" << db.wNumRecords
        << (db.wNumRecords == 0xFFFF ? "+" : "") << "\tsorts=" << sorts.join(QLatin1Char(',')) << "\n";
  }
  DWORD why = GetLastError();
  CloseHandle(find);
  if (why != ERROR_NO_MORE_ITEMS) Fail(ErrorText(why));
  return 0;
}

int Dump(const QString& name) {
  CEOID oid = 0;
  std::u16string wide = ToWide(name);
  HANDLE h = CeOpenDatabase(&oid, wide.data(), 0, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) Fail(QStringLiteral("%1: %2").arg(name, ErrorText(GetLastError())));
  CEOIDINFO info;
  if (!CeOidGetInfo(oid, &info)) Fail(ErrorText(GetLastError()));
  QJsonArray rows;
  LPBYTE buffer = nullptr;
  DWORD size = 0;
  for (CEOID row = CeSeekDatabase(h, CEDB_SEEK_BEGINNING, 0, nullptr); row;
       row = CeSeekDatabase(h, CEDB_SEEK_CURRENT, 1, nullptr)) {
    WORD count = 0;
    if (!CeReadRecordProps(h, CEDB_ALLOWREALLOC, &count, nullptr, &buffer, &size))
      Fail(QStringLiteral("row %1: %2").arg(row).arg(ErrorText(GetLastError())));
    QJsonArray props;
    auto* values = reinterpret_cast<CEPROPVAL*>(buffer);
    for (WORD i = 0; i < count; ++i)
      props.append(QJsonObject{{"id", HIWORD(values[i].propid)},
                               {"kind", KindText(TypeFromPropID(values[i].propid))},
                               {"value", ValueJson(values[i])}});
    rows.append(QJsonObject{{"oid", static_cast<qint64>(row)}, {"props", props}});
  }
  if (buffer) LocalFree(buffer);
  CloseHandle(h);
  QJsonObject doc{{"name", FromWide(info.infDatabase.szDbaseName)},
                  {"type", static_cast<qint64>(info.infDatabase.dwDbaseType)},
                  {"sorts", SortsJson(info.infDatabase)},
                  {"rows", rows}};
  std::fputs(QJsonDocument(doc).toJson(QJsonDocument::Indented).constData(), stdout);
  return 0;
}

// Sort orders from JSON, for a database made by add --create.
std::vector<SORTORDERSPEC> SortsFromJson(const QJsonArray& sorts) {
  std::vector<SORTORDERSPEC> out;
  for (const auto& entry : sorts) {
    QJsonObject o = entry.toObject();
    qint64 id = 0;
    WORD kind;
    if (!IntegerIn(o.value(QLatin1String("id")), 0, 0xFFFF, id) ||
        !KindFromText(o.value(QLatin1String("kind")).toString(), kind))
      Fail(QStringLiteral("each sort order needs an \"id\" and a \"kind\""));
    DWORD flags = 0;
    for (const auto& f : o.value(QLatin1String("flags")).toArray()) {
      bool known = false;
      for (const auto& k : kFlags)
        if (f.toString() == QLatin1String(k.name)) { flags |= k.flag; known = true; }
      if (!known) Fail(QStringLiteral("unknown sort flag \"%1\"").arg(f.toString()));
    }
    out.push_back({static_cast<CEPROPID>(PROPID_FROM(id, kind)), flags});
  }
  if (out.size() > CEDB_MAXSORTORDER) Fail(QStringLiteral("at most 4 sort orders"));
  return out;
}

int Add(const QString& name, const QString& file, bool create) {
  QFile in;
  if (file.isEmpty() || file == QLatin1String("-")) {
    if (!in.open(stdin, QIODevice::ReadOnly)) Fail(QStringLiteral("cannot read standard input"));
  } else {
    in.setFileName(file);
    if (!in.open(QIODevice::ReadOnly)) Fail(QStringLiteral("cannot read %1").arg(file));
  }
  QJsonParseError error;
  QJsonDocument doc = QJsonDocument::fromJson(in.readAll(), &error);
  if (doc.isNull()) Fail(QStringLiteral("bad JSON at offset %1: %2").arg(error.offset).arg(error.errorString()));
  QJsonObject top = doc.object();
  QJsonArray rows = doc.isArray() ? doc.array() : top.value(QLatin1String("rows")).toArray();
  if (!doc.isArray() && !top.value(QLatin1String("rows")).isArray()) Fail(QStringLiteral("no \"rows\" array"));

  // Every row is checked before anything is written.
  std::vector<RowData> data(static_cast<size_t>(rows.size()));
  for (qsizetype r = 0; r < rows.size(); ++r) {
    QJsonArray props = rows[r].toObject().value(QLatin1String("props")).toArray();
    if (props.isEmpty()) Fail(QStringLiteral("row %1: no \"props\"").arg(r));
    for (const auto& p : props) {
      QString why;
      if (!PropFromJson(p.toObject(), data[static_cast<size_t>(r)], why)) Fail(QStringLiteral("row %1: %2").arg(r).arg(why));
    }
  }

  // All rows of one call land together or none does, even when the tool is
  // stopped part-way.
  if (!wince::BeginObjectStoreBatch()) Fail(ErrorText(GetLastError()));
  std::u16string wide = ToWide(name);
  CEOID oid = 0;
  HANDLE h = CeOpenDatabase(&oid, wide.data(), 0, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND && create) {
    std::vector<SORTORDERSPEC> sorts = SortsFromJson(top.value(QLatin1String("sorts")).toArray());
    qint64 type = 0;
    IntegerIn(top.value(QLatin1String("type")), 0, 4294967295.0, type);
    if (!CeCreateDatabase(wide.data(), static_cast<DWORD>(type), static_cast<WORD>(sorts.size()), sorts.data()))
      Fail(QStringLiteral("cannot create %1: %2").arg(name, ErrorText(GetLastError())));
    h = CeOpenDatabase(&oid, wide.data(), 0, 0, nullptr);
  }
  if (h == INVALID_HANDLE_VALUE)
    Fail(QStringLiteral("%1: %2%3").arg(name, ErrorText(GetLastError()),
                                        create ? QString() : QStringLiteral(" (--create makes it)")));
  int written = 0;
  for (auto& row : data) {
    if (!CeWriteRecordProps(h, 0, static_cast<WORD>(row.values.size()), row.values.data())) {
      DWORD why = GetLastError();
      CloseHandle(h);
      wince::AbandonObjectStoreBatch();
      Fail(QStringLiteral("row %1: %2; no row was added").arg(written).arg(ErrorText(why)));
    }
    ++written;
  }
  CloseHandle(h);
  if (!wince::CommitObjectStoreBatch())
    Fail(QStringLiteral("%1; no row was added").arg(ErrorText(GetLastError())));
  std::printf("%d rows added to %s\n", written, name.toUtf8().constData());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("cedbtool"));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Lists, dumps and fills the property databases of a device."));
  QCommandLineOption device(QStringLiteral("device"), QStringLiteral("The device folder."), QStringLiteral("DIR"));
  QCommandLineOption create(QStringLiteral("create"), QStringLiteral("add: make a missing database."));
  parser.addOption(device);
  parser.addOption(create);
  parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("list | dump NAME | add NAME [FILE]"));
  ParseToolCommandLine(parser, app);
  QStringList args = parser.positionalArguments();
  if (!parser.isSet(device)) RefuseToolUsage(parser, QStringLiteral("--device DIR is required"));
  if (args.isEmpty()) RefuseToolUsage(parser, QStringLiteral("no command (list, dump NAME, add NAME [FILE])"));
  QString command = args.takeFirst();
  if (command == QLatin1String("list") && args.isEmpty()) {
    OpenDeviceOrFail(parser.value(device), true);
    return List();
  }
  if (command == QLatin1String("dump") && args.size() == 1) {
    OpenDeviceOrFail(parser.value(device), true);
    return Dump(args[0]);
  }
  if (command == QLatin1String("add") && (args.size() == 1 || args.size() == 2)) {
    OpenDeviceOrFail(parser.value(device), false);
    return Add(args[0], args.value(1), parser.isSet(create));
  }
  RefuseToolUsage(parser, QStringLiteral("unknown command or wrong arguments: %1").arg(command));
}
