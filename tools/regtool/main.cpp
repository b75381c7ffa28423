// regtool: the device's registry seen from the host.
//
//   regtool --device DIR dump
//   regtool --device DIR get KEY VALUE
//   regtool --device DIR set KEY VALUE (--dword N | --sz TEXT)
//   regtool --device DIR delete KEY [VALUE]
//
// KEY is a path below a root: HKEY_CURRENT_USER (HKCU), HKEY_LOCAL_MACHINE
// (HKLM) or HKEY_CLASSES_ROOT (HKCR), e.g. "HKCU\Software\Brookmere\BQPPC\config".
// An empty VALUE ("") names the key's default value.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "wince/device.h"
#include "wince/errors.h"
#include "wince/registry.h"

#include "tool_command_line.h"

namespace {

// Both names are accepted on the command line; dump prints the long one.
struct Root {
  HKEY key;
  const char* name;
  const char* shortName;
};
const Root kRoots[] = {{HKEY_CURRENT_USER, "HKEY_CURRENT_USER", "HKCU"},
                       {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE", "HKLM"},
                       {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT", "HKCR"}};

// Exits with status 1 without unwinding, so destructors of the callers' locals do not run. Being
// noreturn, it lets callers go on as if the check had passed.
[[noreturn]] void Fail(const QString& message) {
  std::fprintf(stderr, "regtool: %s\n", message.toUtf8().constData());
  std::exit(1);
}

QString ErrorText(LONG code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND: return QStringLiteral("not found");
    case ERROR_INVALID_PARAMETER: return QStringLiteral("invalid name or value");
    case ERROR_DISK_FULL: return QStringLiteral("disk full");
    case ERROR_INVALID_DATA: return QStringLiteral("the object store file is damaged or not an object store");
    case ERROR_SHARING_VIOLATION: return QStringLiteral("the object store is busy");
    default: return QStringLiteral("system error %1").arg(code);
  }
}

// QString already holds UTF-16 and size() counts its units, so surrogate pairs are copied
// unchanged.
std::u16string ToWide(const QString& s) {
  return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
}

// "HKCU\A\B" -> the root and "A\B".
void SplitKey(const QString& path, HKEY& root, std::u16string& sub) {
  QString head = path.section(QLatin1Char('\\'), 0, 0);
  for (const auto& r : kRoots) {
    if (head.compare(QLatin1String(r.name), Qt::CaseInsensitive) == 0 ||
        head.compare(QLatin1String(r.shortName), Qt::CaseInsensitive) == 0) {
      root = r.key;
      // Everything after the first backslash. For a path that is just a root this is empty, and
      // the root itself is meant.
      sub = ToWide(path.section(QLatin1Char('\\'), 1));
      return;
    }
  }
  Fail(QStringLiteral("%1: a key starts with HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE or HKEY_CLASSES_ROOT").arg(path));
}

// Returns an open key that the caller must close; a failure ends the program here, so the result
// needs no check. With create set a missing key is made, which only Set asks for.
HKEY OpenKey(const QString& path, bool create) {
  HKEY root;
  std::u16string sub;
  SplitKey(path, root, sub);
  HKEY key = nullptr;
  LONG rc = create ? RegCreateKeyEx(root, sub.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr)
                   : RegOpenKeyEx(root, sub.c_str(), 0, KEY_ALL_ACCESS, &key);
  if (rc != ERROR_SUCCESS) Fail(QStringLiteral("key %1: %2").arg(path, ErrorText(rc)));
  return key;
}

QString Quoted(const QString& s) {
  QString out = s;
  // Backslashes are doubled first. In the other order the backslash put before a quote would be
  // doubled as well, and a"b would come out as a\\"b.
  out.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
  return QLatin1Char('"') + out + QLatin1Char('"');
}

QString Hex(const std::vector<BYTE>& data) {
  QStringList bytes;
  // Two digits with a leading zero, in lower case: the bytes 10 and 255 give 0a,ff.
  for (BYTE b : data) bytes << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0'));
  return bytes.join(QLatin1Char(','));
}

QString TextOf(const std::vector<BYTE>& data) {
  // The size is in bytes and the text in 16-bit units, so an odd last byte is left out. Zeros at
  // the end are then chopped, but those inside stay; Get depends on them to split a list of
  // strings.
  QString s = QString::fromUtf16(reinterpret_cast<const char16_t*>(data.data()), static_cast<qsizetype>(data.size() / 2));
  while (s.endsWith(QChar(0))) s.chop(1);
  return s;
}

// A value as regtool dump writes it, after the "name"= part.
QString DumpForm(DWORD type, const std::vector<BYTE>& data) {
  // A DWORD value of another size falls through to the last form, which shows its raw bytes with
  // the type number.
  if (type == REG_DWORD && data.size() == 4) {
    DWORD v;
    std::memcpy(&v, data.data(), 4);
    // Eight hexadecimal digits, so 26 is written dword:0000001a.
    return QStringLiteral("dword:%1").arg(v, 8, 16, QLatin1Char('0'));
  }
  if (type == REG_SZ) return Quoted(TextOf(data));
  if (type == REG_BINARY) return QStringLiteral("hex:") + Hex(data);
  return QStringLiteral("hex(%1):").arg(type) + Hex(data);
}

// Writes the key's own values first, then a blank line, then each subkey by recursion. The key
// passed in stays open for the caller; only the children opened here are closed here.
void DumpKey(QTextStream& out, HKEY key, const QString& path) {
  out << "[" << path << "]\n";
  for (DWORD i = 0;; ++i) {
    WCHAR name[16384];
    DWORD length = 16384, type = 0, size = 0;
    // Each value is read twice: this call has no data buffer and learns the size, the second one
    // fetches the bytes.
    LONG rc = RegEnumValue(key, i, name, &length, nullptr, &type, nullptr, &size);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc != ERROR_SUCCESS) Fail(QStringLiteral("%1: %2").arg(path, ErrorText(rc)));
    std::vector<BYTE> data(size);
    // The first call replaced the buffer's capacity with the length of the name, so it has to be
    // set again.
    length = 16384;
    rc = RegEnumValue(key, i, name, &length, nullptr, &type, data.data(), &size);
    if (rc != ERROR_SUCCESS) Fail(QStringLiteral("%1: %2").arg(path, ErrorText(rc)));
    // An empty name is the key's default value, written as @ without quotes.
    QString shown = length ? Quoted(QString::fromUtf16(name, length)) : QStringLiteral("@");
    out << shown << "=" << DumpForm(type, data) << "\n";
  }
  out << "\n";
  for (DWORD i = 0;; ++i) {
    WCHAR name[MAX_REG_KEY_NAME + 1];
    DWORD length = MAX_REG_KEY_NAME + 1;
    LONG rc = RegEnumKeyEx(key, i, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc != ERROR_SUCCESS) Fail(QStringLiteral("%1: %2").arg(path, ErrorText(rc)));
    HKEY child = nullptr;
    // A subkey that cannot be opened is left out with everything below it and the dump goes on,
    // while a failed enumeration ends the program.
    if (RegOpenKeyEx(key, name, 0, KEY_READ, &child) != ERROR_SUCCESS) continue;
    DumpKey(out, child, path + QLatin1Char('\\') + QString::fromUtf16(name, length));
    RegCloseKey(child);
  }
}

int Dump() {
  // The stream writes out its buffer when it is destroyed at the return.
  QTextStream out(stdout);
  for (const auto& r : kRoots) DumpKey(out, r.key, QLatin1String(r.name));
  return 0;
}

int Get(const QString& keyPath, const QString& valueName) {
  HKEY key = OpenKey(keyPath, false);
  std::u16string name = ToWide(valueName);
  DWORD type = 0, size = 0;
  LONG rc = RegQueryValueEx(key, name.c_str(), nullptr, &type, nullptr, &size);
  std::vector<BYTE> data(size);
  // Runs only if the size was learned. rc keeps whichever error came first, so one check after
  // closing the key covers both calls.
  if (rc == ERROR_SUCCESS) rc = RegQueryValueEx(key, name.c_str(), nullptr, &type, data.data(), &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS) Fail(QStringLiteral("value %1 of %2: %3").arg(valueName, keyPath, ErrorText(rc)));
  QTextStream out(stdout);
  // Printed in decimal, unlike in dump. A DWORD of another size is shown as bytes by the last
  // branch.
  if (type == REG_DWORD && size == 4) {
    DWORD v;
    std::memcpy(&v, data.data(), 4);
    out << v << "\n";
  } else if (type == REG_SZ || type == REG_EXPAND_SZ) {
    out << TextOf(data) << "\n";
  } else if (type == REG_MULTI_SZ) {
    // The strings are separated by zeros, so a, 0, b, 0, 0 prints a and b on two lines.
    for (const QString& s : TextOf(data).split(QChar(0), Qt::SkipEmptyParts)) out << s << "\n";
  } else {
    out << Hex(data) << "\n";
  }
  return 0;
}

int Set(const QString& keyPath, const QString& valueName, const QCommandLineParser& parser,
        const QCommandLineOption& dword, const QCommandLineOption& sz) {
  // Equal answers mean that both options were given or neither.
  if (parser.isSet(dword) == parser.isSet(sz)) Fail(QStringLiteral("set needs one of --dword N or --sz TEXT"));
  std::vector<BYTE> data;
  DWORD type;
  if (parser.isSet(dword)) {
    bool ok = false;
    QString text = parser.value(dword);
    // Only the 0x prefix selects base 16; 010 is ten.
    qulonglong v = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? text.mid(2).toULongLong(&ok, 16)
                                                                             : text.toULongLong(&ok, 10);
    if (!ok || v > 0xFFFFFFFFull) {
      qlonglong s = text.toLongLong(&ok, 10);  // a negative number is taken as its 32 bits
      // Getting here means the text was no unsigned 32-bit number. -1 is accepted and becomes
      // 4294967295, while 5000000000 parses but is refused for being above zero.
      if (!ok || s < -2147483648LL || s > 0) Fail(QStringLiteral("--dword %1 is not a 32-bit number").arg(text));
      v = static_cast<DWORD>(static_cast<LONG>(s));
    }
    DWORD d = static_cast<DWORD>(v);
    data.assign(reinterpret_cast<BYTE*>(&d), reinterpret_cast<BYTE*>(&d) + 4);
    type = REG_DWORD;
  } else {
    std::u16string text = ToWide(parser.value(sz));
    // The extra unit stores the terminating zero with the text: "ab" takes 6 bytes and an empty
    // text 2.
    data.assign(reinterpret_cast<const BYTE*>(text.c_str()), reinterpret_cast<const BYTE*>(text.c_str() + text.size() + 1));
    type = REG_SZ;
  }
  // Opened only after the value was understood, so a bad --dword does not leave a new key behind.
  HKEY key = OpenKey(keyPath, true);
  LONG rc = RegSetValueEx(key, ToWide(valueName).c_str(), 0, type, data.data(), static_cast<DWORD>(data.size()));
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS) Fail(QStringLiteral("value %1 of %2: %3").arg(valueName, keyPath, ErrorText(rc)));
  return 0;
}

int Delete(const QString& keyPath, const QStringList& rest) {
  // The test is for an argument, not for text in it: delete KEY "" removes the default value,
  // while delete KEY removes the key.
  if (!rest.isEmpty()) {
    HKEY key = OpenKey(keyPath, false);
    LONG rc = RegDeleteValue(key, ToWide(rest[0]).c_str());
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS) Fail(QStringLiteral("value %1 of %2: %3").arg(rest[0], keyPath, ErrorText(rc)));
    return 0;
  }
  QString trimmed = keyPath;
  while (trimmed.endsWith(QLatin1Char('\\'))) trimmed.chop(1);
  int cut = trimmed.lastIndexOf(QLatin1Char('\\'));
  // No backslash left means that the path named just a root, which has no parent to delete it
  // from.
  if (cut < 0) Fail(QStringLiteral("a root key cannot be deleted"));
  HKEY parent = OpenKey(trimmed.left(cut), false);
  LONG rc = RegDeleteKey(parent, ToWide(trimmed.mid(cut + 1)).c_str());
  RegCloseKey(parent);
  if (rc != ERROR_SUCCESS) Fail(QStringLiteral("key %1: %2").arg(keyPath, ErrorText(rc)));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("regtool"));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Dumps and edits the registry of a device."));
  QCommandLineOption device(QStringLiteral("device"), QStringLiteral("The device folder."), QStringLiteral("DIR"));
  QCommandLineOption dword(QStringLiteral("dword"), QStringLiteral("set: a DWORD value."), QStringLiteral("N"));
  QCommandLineOption sz(QStringLiteral("sz"), QStringLiteral("set: a text value."), QStringLiteral("TEXT"));
  parser.addOptions({device, dword, sz});
  parser.addPositionalArgument(QStringLiteral("command"),
                               QStringLiteral("dump | get KEY VALUE | set KEY VALUE | delete KEY [VALUE]"));
  ParseToolCommandLine(parser, app);
  if (!parser.isSet(device)) RefuseToolUsage(parser, QStringLiteral("--device DIR is required"));
  QStringList args = parser.positionalArguments();
  // The command is taken out of args, so the counts below cover its own arguments alone.
  QString command = args.isEmpty() ? QString() : args.takeFirst();
  // The counts are settled here because the calls at the end index args without checking again.
  const bool known = (command == QLatin1String("dump") && args.isEmpty()) ||
                     ((command == QLatin1String("get") || command == QLatin1String("set")) && args.size() == 2) ||
                     (command == QLatin1String("delete") && (args.size() == 1 || args.size() == 2));
  if (!known)
    RefuseToolUsage(parser, QStringLiteral("unknown command or wrong arguments (dump, get KEY VALUE, "
                                           "set KEY VALUE --dword N|--sz TEXT, delete KEY [VALUE])"));
  bool writes = command == QLatin1String("set") || command == QLatin1String("delete");
  QString dir = parser.value(device);
  struct stat st;
  // The commands that only read are refused when the folder does not exist. The writing ones skip
  // this test and leave the matter to OpenDevice.
  if (!writes && (stat(dir.toLocal8Bit().constData(), &st) != 0 || !S_ISDIR(st.st_mode)))
    Fail(QStringLiteral("no device folder %1").arg(dir));
  // Comes before any command because the registry calls do not say which device they mean.
  if (!wince::OpenDevice(dir.toStdString())) Fail(QStringLiteral("cannot open the device folder %1").arg(dir));

  if (command == QLatin1String("dump")) return Dump();
  if (command == QLatin1String("get")) return Get(args[0], args[1]);
  if (command == QLatin1String("set")) return Set(args[0], args[1], parser, dword, sz);
  // Only delete is left. The list passed on is empty or holds the one value name.
  return Delete(args[0], args.mid(1));
}
