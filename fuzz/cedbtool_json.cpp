// The rows document that cedbtool's add reads: checked as add checks it,
// then, when it is sound, its database made with its sort orders and its
// rows written, read back in each sort order and dumped as dump writes
// them; every written value must come back as it went in. The writes are
// abandoned at the end, so the device stays empty.
#include "fuzz_support.h"

#include "rows_json.h"

#include "wince/dbase.h"
#include "wince/device.h"

#include <QJsonDocument>

#include <algorithm>
#include <map>
#include <vector>

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// Every row of the database in the given sort order, as dump writes it.
QJsonArray DumpRows(CEOID oid, CEPROPID sort) {
  QJsonArray rows;
  HANDLE h = CeOpenDatabase(&oid, nullptr, sort, 0, nullptr);
  Check(h != INVALID_HANDLE_VALUE);
  LPBYTE buffer = nullptr;
  DWORD size = 0;
  for (CEOID row = CeSeekDatabase(h, CEDB_SEEK_BEGINNING, 0, nullptr); row;
       row = CeSeekDatabase(h, CEDB_SEEK_CURRENT, 1, nullptr)) {
    WORD count = 0;
    Check(CeReadRecordProps(h, CEDB_ALLOWREALLOC, &count, nullptr, &buffer, &size));
    QJsonArray props;
    auto* values = reinterpret_cast<CEPROPVAL*>(buffer);
    for (WORD i = 0; i < count; ++i)
      props.append(QJsonObject{{"id", HIWORD(values[i].propid)},
                               {"kind", KindText(TypeFromPropID(values[i].propid))},
                               {"value", ValueJson(values[i])}});
    rows.append(props);
  }
  if (buffer) LocalFree(buffer);
  CloseHandle(h);
  return rows;
}

// The row's values as dump would write them: a property written twice
// (same id and kind) keeps its place and its last value.
QJsonArray WrittenRow(const RowData& row) {
  std::vector<CEPROPID> order;
  std::map<CEPROPID, QJsonObject> last;
  for (const CEPROPVAL& v : row.values) {
    if (!last.count(v.propid)) order.push_back(v.propid);
    last[v.propid] = QJsonObject{{"id", HIWORD(v.propid)},
                                 {"kind", KindText(TypeFromPropID(v.propid))},
                                 {"value", ValueJson(v)}};
  }
  QJsonArray props;
  for (CEPROPID id : order) props.append(last[id]);
  return props;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::OpenRunDevice();
  RowsDocument doc;
  QString why;
  if (!ReadRowsDocument(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), doc, why)) return 0;
  std::vector<SORTORDERSPEC> sorts;
  if (!SortsFromJson(doc.sorts, sorts, why)) return 0;

  Check(wince::BeginObjectStoreBatch());
  CEOID oid = CeCreateDatabase(const_cast<LPWSTR>(u"Fuzz rows"), doc.type, WORD(sorts.size()), sorts.data());
  if (oid == 0) {
    // Sort orders the store cannot keep (on a blob, say): add says it
    // cannot create the database.
    wince::AbandonObjectStoreBatch();
    return 0;
  }
  HANDLE h = CeOpenDatabase(&oid, nullptr, 0, 0, nullptr);
  Check(h != INVALID_HANDLE_VALUE);
  std::vector<QJsonArray> written;
  for (RowData& row : doc.rows) {
    if (CeWriteRecordProps(h, 0, WORD(row.values.size()), row.values.data()) != 0) written.push_back(WrittenRow(row));
  }
  CloseHandle(h);

  // Every row comes back as it was written, in whatever order the
  // database keeps them.
  auto texts = [](const std::vector<QJsonArray>& rows) {
    std::vector<QByteArray> out;
    for (const QJsonArray& row : rows) out.push_back(QJsonDocument(row).toJson(QJsonDocument::Compact));
    std::sort(out.begin(), out.end());
    return out;
  };
  QJsonArray read = DumpRows(oid, 0);
  std::vector<QJsonArray> readRows;
  for (const auto& row : read) readRows.push_back(row.toArray());
  Check(texts(readRows) == texts(written));
  for (const SORTORDERSPEC& sort : sorts) Check(size_t(DumpRows(oid, sort.propid).size()) == written.size());

  wince::AbandonObjectStoreBatch();
  return 0;
}
