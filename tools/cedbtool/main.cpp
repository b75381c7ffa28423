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

#include "rows_json.h"
#include "tool_command_line.h"

namespace {

// Ends the process on the spot, so callers write no code for the case after it, and local objects
// are not destroyed. Messages go to stderr and leave stdout to the listing or JSON.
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
    // Codes without a text of their own are shown as numbers.
    default: return QStringLiteral("system error %1").arg(code);
  }
}

void OpenDeviceOrFail(const QString& dir, bool must_exist) {
  struct stat st;
  // list and dump demand an existing folder, so a mistyped path is refused here. add skips this
  // test and leaves a missing folder to OpenDevice.
  if (must_exist && (stat(dir.toLocal8Bit().constData(), &st) != 0 || !S_ISDIR(st.st_mode)))
    Fail(QStringLiteral("no device folder %1").arg(dir));
  if (!wince::OpenDevice(dir.toStdString())) Fail(QStringLiteral("cannot open the device folder %1").arg(dir));
}

int List() {
  HANDLE find = CeFindFirstDatabase(0);
  if (find == INVALID_HANDLE_VALUE) Fail(ErrorText(GetLastError()));
  QTextStream out(stdout);
  // Zero ends the loop both at the last database and on an error; the last error, read after the
  // loop, tells the two apart.
  while (CEOID oid = CeFindNextDatabase(find)) {
    CEOIDINFO info;
    // A database whose details cannot be read is left out, and the listing goes on.
    if (!CeOidGetInfo(oid, &info)) continue;
    const CEDBASEINFO& db = info.infDatabase;
    QStringList sorts;
    for (int i = 0; i < db.wNumSortOrder; ++i) {
      // A property id holds the identifier in its high word and the value type in its low word.
      // For 0x0012001F the text starts with 0x0012, followed by a colon and the name of type
      // 0x001F, then one more colon and name per sort flag.
      QString s = QStringLiteral("0x%1:%2").arg(HIWORD(db.rgSortSpecs[i].propid), 4, 16, QLatin1Char('0'))
                      .arg(KindText(TypeFromPropID(db.rgSortSpecs[i].propid)));
      for (const QString& flag : SortFlagNames(db.rgSortSpecs[i].dwFlags)) s += QLatin1Char(':') + flag;
      sorts << s;
    }
    // The record count is a WORD, so at its ceiling it is printed as 65535+ and not as an exact
    // number.
    out << FromWide(db.szDbaseName) << "\ttype=" << db.dwDbaseType << "\trows=" << db.wNumRecords
        << (db.wNumRecords == 0xFFFF ? "+" : "") << "\tsorts=" << sorts.join(QLatin1Char(',')) << "\n";
  }
  // Fetched before CloseHandle, which could replace the last error.
  DWORD why = GetLastError();
  CloseHandle(find);
  if (why != ERROR_NO_MORE_ITEMS) Fail(ErrorText(why));
  return 0;
}

int Dump(const QString& name) {
  CEOID oid = 0;
  std::u16string wide = ToWide(name);
  // With an object id of 0 the database is found by name, and the call fills in the id that
  // CeOidGetInfo needs next. No auto-increment flag is passed, so reading a row does not move the
  // position.
  HANDLE h = CeOpenDatabase(&oid, wide.data(), 0, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) Fail(QStringLiteral("%1: %2").arg(name, ErrorText(GetLastError())));
  CEOIDINFO info;
  if (!CeOidGetInfo(oid, &info)) Fail(ErrorText(GetLastError()));
  QJsonArray rows;
  LPBYTE buffer = nullptr;
  DWORD size = 0;
  // Starts at the first row and then moves one row on from the current position each time. A seek
  // past the last row returns 0 and ends the loop; an empty database ends it at once.
  for (CEOID row = CeSeekDatabase(h, CEDB_SEEK_BEGINNING, 0, nullptr); row;
       row = CeSeekDatabase(h, CEDB_SEEK_CURRENT, 1, nullptr)) {
    WORD count = 0;
    // A null property list asks for all properties of the row. The call may enlarge the buffer,
    // and the same buffer and size serve every row. Strings and blobs point into it, so each value
    // has to become JSON before the next read overwrites it.
    if (!CeReadRecordProps(h, CEDB_ALLOWREALLOC, &count, nullptr, &buffer, &size))
      Fail(QStringLiteral("row %1: %2").arg(row).arg(ErrorText(GetLastError())));
    QJsonArray props;
    auto* values = reinterpret_cast<CEPROPVAL*>(buffer);
    for (WORD i = 0; i < count; ++i)
      props.append(QJsonObject{{"id", HIWORD(values[i].propid)},
                               {"kind", KindText(TypeFromPropID(values[i].propid))},
                               {"value", ValueJson(values[i])}});
    // An object id is an unsigned 32-bit number, so it is widened to keep large ids from turning
    // negative.
    rows.append(QJsonObject{{"oid", static_cast<qint64>(row)}, {"props", props}});
  }
  // Still null when the database had no rows.
  if (buffer) LocalFree(buffer);
  CloseHandle(h);
  QJsonObject doc{{"name", FromWide(info.infDatabase.szDbaseName)},
                  {"type", static_cast<qint64>(info.infDatabase.dwDbaseType)},
                  {"sorts", SortsJson(info.infDatabase)},
                  {"rows", rows}};
  std::fputs(QJsonDocument(doc).toJson(QJsonDocument::Indented).constData(), stdout);
  return 0;
}

int Add(const QString& name, const QString& file, bool create) {
  QFile in;
  // No file name and "-" both mean standard input.
  if (file.isEmpty() || file == QLatin1String("-")) {
    if (!in.open(stdin, QIODevice::ReadOnly)) Fail(QStringLiteral("cannot read standard input"));
  } else {
    in.setFileName(file);
    if (!in.open(QIODevice::ReadOnly)) Fail(QStringLiteral("cannot read %1").arg(file));
  }
  RowsDocument doc;
  QString why;
  // Every row is checked before anything is written.
  if (!ReadRowsDocument(in.readAll(), doc, why)) Fail(why);

  // All rows of one call land together or none does, even when the tool is
  // stopped part-way.
  if (!wince::BeginObjectStoreBatch()) Fail(ErrorText(GetLastError()));
  std::u16string wide = ToWide(name);
  CEOID oid = 0;
  // The open and any creation come after the batch has begun, ahead of the commit that ends it.
  HANDLE h = CeOpenDatabase(&oid, wide.data(), 0, 0, nullptr);
  // Only a missing database is created. Any other open error, such as a busy store, goes on to the
  // check below even with --create.
  if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND && create) {
    std::vector<SORTORDERSPEC> sorts;
    // The document's sort orders and type matter only here; an existing database keeps its own.
    if (!SortsFromJson(doc.sorts, sorts, why)) Fail(why);
    if (!CeCreateDatabase(wide.data(), doc.type, static_cast<WORD>(sorts.size()), sorts.data()))
      Fail(QStringLiteral("cannot create %1: %2").arg(name, ErrorText(GetLastError())));
    h = CeOpenDatabase(&oid, wide.data(), 0, 0, nullptr);
  }
  // Catches a failure of the first open as well as of the one after creation.
  if (h == INVALID_HANDLE_VALUE)
    Fail(QStringLiteral("%1: %2%3").arg(name, ErrorText(GetLastError()),
                                        create ? QString() : QStringLiteral(" (--create makes it)")));
  int written = 0;
  for (auto& row : doc.rows) {
    // Object id 0 asks for a new record, so no existing row is overwritten and adding the same
    // file twice gives each row twice.
    if (!CeWriteRecordProps(h, 0, static_cast<WORD>(row.values.size()), row.values.data())) {
      // Saved first, because closing the handle and abandoning the batch could change the last
      // error.
      DWORD why = GetLastError();
      CloseHandle(h);
      wince::AbandonObjectStoreBatch();
      // Rows are counted from zero: if the third row fails, two were written and the message says
      // row 2.
      Fail(QStringLiteral("row %1: %2; no row was added").arg(written).arg(ErrorText(why)));
    }
    ++written;
  }
  CloseHandle(h);
  // Until this succeeds the rows do not count as added, which is why the total is printed only
  // afterwards.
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
  // A usage refusal must not return: takeFirst below needs at least one argument.
  if (!parser.isSet(device)) RefuseToolUsage(parser, QStringLiteral("--device DIR is required"));
  if (args.isEmpty()) RefuseToolUsage(parser, QStringLiteral("no command (list, dump NAME, add NAME [FILE])"));
  // Taking the command off leaves only its operands to count, so "add NAME FILE" leaves two. A
  // known command with the wrong number of operands matches no branch and ends in the refusal at
  // the bottom.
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
    // value(1) gives an empty string when no file was named, which Add reads as standard input.
    return Add(args[0], args.value(1), parser.isSet(create));
  }
  RefuseToolUsage(parser, QStringLiteral("unknown command or wrong arguments: %1").arg(command));
}
