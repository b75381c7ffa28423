// The printing library: turns one document into a PDF in the device's
// "Printed" folder or hands it to a host printer, and remembers why the last
// job was refused.
#include "mprint/mprint.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>
#include <QTextDocument>

#include <atomic>
#include <cstring>
#include <mutex>
#include <new>
#include <string>

#include "wince/codepage.h"
#include "wince/device.h"
#include "wince/errors.h"
#include "wince/files.h"
#include "wince/registry.h"

namespace {

// Both PrintJob overloads wrap their work in a lambda for RunJob, which takes the job lock without
// waiting, asks for a simulated failure, runs the lambda and stores the outcome in last_result.
// The lambdas turn bytes into text, choose a Kind and call Print, which builds a QTextDocument and
// picks WritePdf or SendToPrinter by the registry's printer name. Inner functions return
// MPRINT_RESULT codes as int; callers see true or false and fetch the reason with GetLastError.
// The result is shared by the whole process, so a later job, even one refused as busy, replaces
// it.
std::atomic<int> last_result{MPRINT_SUCCESS};
std::mutex job_lock;  // one job at a time; a second one is told the library is busy

enum class Kind { None, Html, Text };

// Takes a copy so that it can fold A to Z in place: "HTM" becomes "htm" and gives Html. A kind
// with a leading dot matches nothing.
Kind KindOf(std::u16string kind) {
  for (char16_t& c : kind)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  if (kind == u"html" || kind == u"htm") return Kind::Html;
  if (kind == u"text" || kind == u"txt") return Kind::Text;
  return Kind::None;
}

// A value of the library's settings key; false when absent.
bool ReadSetting(LPCWSTR name, DWORD* type, std::u16string* text, DWORD* number) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, MPRINT_SETTINGS_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  WCHAR buffer[260] = {0};
  // One character less than the buffer is offered, so the zeroed last element always ends the
  // string, even if the stored value has no terminator.
  DWORD size = sizeof(buffer) - sizeof(WCHAR);
  const LONG rc = RegQueryValueExW(key, name, nullptr, type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS) return false;
  if (*type == REG_DWORD && number) std::memcpy(number, buffer, sizeof(DWORD));
  if (*type == REG_SZ && text) *text = buffer;
  return true;
}

int SimulatedFailure() {
  if (!wince::TestMode()) return MPRINT_SUCCESS;
  DWORD type = 0, code = 0;
  // A stored 0 equals MPRINT_SUCCESS, so the job then runs normally; a value that is not a DWORD
  // is ignored.
  if (!ReadSetting(MPRINT_SIMULATE_VALUE, &type, nullptr, &code) || type != REG_DWORD) return MPRINT_SUCCESS;
  return static_cast<int>(code);
}

std::u16string HostPrinter() {
  DWORD type = 0;
  std::u16string name;
  // An empty name, whether from a missing value, another type or an empty string, makes Print
  // choose PDF output.
  if (!ReadSetting(MPRINT_PRINTER_VALUE, &type, &name, nullptr) || type != REG_SZ) return std::u16string();
  return name;
}

QString ToQString(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

bool FileExists(const std::u16string& devicePath) {
  return GetFileAttributesW(devicePath.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The first free name "<stem>.pdf", "<stem> (2).pdf", ... in the output folder.
std::u16string OutputPath(const std::u16string& stem) {
  const std::u16string folder = std::u16string(MPRINT_OUTPUT_FOLDER) + u"\\";
  std::u16string path = folder + stem + u".pdf";
  // The plain name counts as the first, so numbering starts at 2: with "Job.pdf" and "Job (2).pdf"
  // present the result is "Job (3).pdf".
  for (int n = 2; FileExists(path); ++n) path = folder + stem + u" (" + wince::FromAnsi(std::to_string(n)) + u").pdf";
  return path;
}

int WritePdf(QTextDocument& document, const std::u16string& stem) {
  // The parent comes first because CreateDirectoryW makes a single level. The results are ignored,
  // as the folders may already exist; if one is really missing, opening the part file fails below.
  CreateDirectoryW(u"\\My Documents", nullptr);
  CreateDirectoryW(MPRINT_OUTPUT_FOLDER, nullptr);
  const std::u16string target = OutputPath(stem);
  const std::string host = wince::HostPath(target);
  if (host.empty()) return MPRINT_OUTPUT_FAILED;
  // Written beside its final name first, so a failed job leaves no half file.
  const QString part = QString::fromStdString(host + ".part");
  QFile file(part);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return MPRINT_OUTPUT_FAILED;
  {
    // The block destroys the writer before the file is checked and closed, since the writer holds
    // a pointer to it.
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setResolution(300);
    writer.setCreator(QStringLiteral("mPrint"));
    document.print(&writer);
  }
  const bool written = file.error() == QFileDevice::NoError && file.size() > 0 && file.flush();
  file.close();
  // QFile::rename does not overwrite, so a file that took the target name in the meantime makes
  // the job fail instead of being replaced.
  if (!written || !QFile::rename(part, QString::fromStdString(host))) {
    QFile::remove(part);
    return MPRINT_OUTPUT_FAILED;
  }
  return MPRINT_SUCCESS;
}

int SendToPrinter(QTextDocument& document, const std::u16string& printerName) {
  const QPrinterInfo info = QPrinterInfo::printerInfo(ToQString(printerName));
  if (info.isNull()) return MPRINT_NO_PRINTER;
  QPrinter printer(info, QPrinter::HighResolution);
  document.print(&printer);
  switch (printer.printerState()) {
    case QPrinter::Aborted:
      return MPRINT_CANCELLED;
    case QPrinter::Error:
      return MPRINT_OUTPUT_FAILED;
    default:
      return MPRINT_SUCCESS;
  }
}

// Lays the content out and sends it where the settings say.
int Print(const QString& content, Kind kind, const std::u16string& stem) {
  // The kind is checked before the content, so empty data of an unknown kind reports
  // MPRINT_NO_TRANSFORM.
  if (kind == Kind::None) return MPRINT_NO_TRANSFORM;
  if (content.isEmpty()) return MPRINT_BAD_DOCUMENT;
  // Fonts and layout need the program's GUI application object.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return MPRINT_OUTPUT_FAILED;
  QTextDocument document;
  if (kind == Kind::Html)
    document.setHtml(content);
  else
    document.setPlainText(content);
  // Read for each job, so a changed setting applies to the next one. The stem matters for PDF
  // output alone.
  const std::u16string printer = HostPrinter();
  return printer.empty() ? WritePdf(document, stem) : SendToPrinter(document, printer);
}

// Runs one job under the lock and records its outcome.
template <typename Job>
bool RunJob(Job job) {
  // Trying instead of waiting lets a second caller return at once with MPRINT_BUSY.
  std::unique_lock<std::mutex> lock(job_lock, std::try_to_lock);
  if (!lock.owns_lock()) {
    last_result = MPRINT_BUSY;
    return false;
  }
  int result = SimulatedFailure();
  if (result == MPRINT_SUCCESS) {
    try {
      result = job();
    } catch (const std::bad_alloc&) {
      result = MPRINT_OUT_OF_MEMORY;
    }
  }
  last_result = result;
  return result == MPRINT_SUCCESS;
}

}  // namespace

bool mPrint::PrintJob(const BYTE* data, DWORD length, LPCWSTR kind) {
  return RunJob([&]() -> int {
    // Must come before KindOf, whose string parameter cannot be built from a null pointer.
    if (!kind) return MPRINT_NO_TRANSFORM;
    if (!data) return MPRINT_BAD_DOCUMENT;
    const std::u16string text = wince::FromAnsi(std::string_view(reinterpret_cast<const char*>(data), length));
    return Print(ToQString(text), KindOf(kind), u"Job");
  });
}

bool mPrint::PrintJob(LPCWSTR path) {
  return RunJob([&]() -> int {
    if (!path || !*path) return MPRINT_FILE_NOT_FOUND;
    const std::u16string device(path);
    const size_t slash = device.find_last_of(u"\\/");
    // Cutting off the folder first keeps a dot in a folder name from being taken for the
    // extension: "\A.b\Report.HTML" gives the name "Report.HTML", the kind Html and the stem
    // "Report".
    const std::u16string name = slash == std::u16string::npos ? device : device.substr(slash + 1);
    const size_t dot = name.rfind(u'.');
    if (dot == std::u16string::npos) return MPRINT_NO_TRANSFORM;
    const Kind kind = KindOf(name.substr(dot + 1));
    // Decided before the file is looked for, so a missing "x.doc" reports MPRINT_NO_TRANSFORM, not
    // MPRINT_FILE_NOT_FOUND.
    if (kind == Kind::None) return MPRINT_NO_TRANSFORM;
    const std::string host = wince::HostPath(device);
    if (host.empty() || !FileExists(device)) return MPRINT_FILE_NOT_FOUND;
    QFile file(QString::fromStdString(host));
    if (!file.open(QIODevice::ReadOnly)) return MPRINT_BAD_DOCUMENT;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return MPRINT_BAD_DOCUMENT;
    const std::u16string text = wince::FromAnsi(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    return Print(ToQString(text), kind, name.substr(0, dot));
  });
}

MPRINT_RESULT mPrint::GetLastError() { return static_cast<MPRINT_RESULT>(last_result.load()); }
