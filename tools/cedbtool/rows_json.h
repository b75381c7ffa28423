// The JSON form of a property database's rows and sort orders: written by
// dump, read by add. Reading checks everything before anything is written.
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

#include "wince/dbase.h"

// Value kinds by their JSON names ("i2", "lpwstr", ...).
QString KindText(WORD kind);
bool KindFromText(const QString& text, WORD& kind);
// The names of a sort order's flags ("descending", ...).
QStringList SortFlagNames(DWORD flags);

QString FromWide(const WCHAR* s);
std::u16string ToWide(const QString& s);

// One property's value as JSON.
QJsonValue ValueJson(const CEPROPVAL& v);
// The sort orders of a database as JSON.
QJsonArray SortsJson(const CEDBASEINFO& info);

// The values of one row, with the texts and bytes they point at.
struct RowData {
  std::vector<CEPROPVAL> values;
  std::vector<std::unique_ptr<std::u16string>> texts;
  std::vector<std::unique_ptr<QByteArray>> blobs;
};

// What an add reads: the rows, and for a database it makes, its type and
// sort orders (read only then).
struct RowsDocument {
  std::vector<RowData> rows;
  DWORD type = 0;
  QJsonArray sorts;
};

// Reads the document (an object with "rows", or a bare array of rows);
// false with the reason ("row 2: ...").
bool ReadRowsDocument(const QByteArray& text, RowsDocument& out, QString& why);
// The sort orders of a database to make; false with the reason.
bool SortsFromJson(const QJsonArray& sorts, std::vector<SORTORDERSPEC>& out, QString& why);
