// Property databases: value round trips, sort orders, seeks, writes, errors,
// durability and concurrent use.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "wince/dbase.h"
#include "wince/device.h"
#include "wince/errors.h"
#include "wince/handle.h"
#include "wince/registry.h"
#include "wince/threads.h"
#include "wince/trace.h"

namespace {

// Drives the Ce* database calls, with the registry and batch calls that share their SQLite-backed
// store, from the outside: through handles, oids and last-error codes, and in places through a
// second SQLite connection that damages or measures stored rows. The fixture gives a test its own
// folder and opens a device on it, and closes the store before that folder goes. Text, Real and
// Long build values, AddRow writes them, and ReadRow, TextOf and Walk read them back at the
// handle's current position, so the order of seeks, reads and writes on a handle matters. Tests
// that fork close the store first, so that parent and child open their own.
constexpr WORD kName = 0x10, kCode = 0x11, kAmount = 0x12, kQty = 0x13, kNote = 0x14;
// A propid joins the id and the kind of its value, so one id under two kinds makes two different
// propids. Several tests use this to ask for a stored id under the wrong kind.
constexpr CEPROPID kNameProp = PROPID_FROM(kName, CEVT_LPWSTR);
constexpr CEPROPID kCodeProp = PROPID_FROM(kCode, CEVT_LPWSTR);
constexpr CEPROPID kAmountProp = PROPID_FROM(kAmount, CEVT_R8);
constexpr CEPROPID kQtyProp = PROPID_FROM(kQty, CEVT_I4);

// mkdtemp replaces the six X's in place, so it needs the string's own writable characters, not a
// constant. A failure comes back as an empty string, which UseFolder turns into a test failure.
std::string MakeFolder(const char* base) {
  std::string tmpl = std::string(base) + "/dbase_test_XXXXXX";
  char* made = mkdtemp(tmpl.data());
  return made ? std::string(made) : std::string();
}

// The store is reached through process-wide calls, not through an object held here, so tests share
// it one after another. What keeps them apart is the new folder each one gets.
class DbaseTest : public ::testing::Test {
 protected:
  void SetUp() override { UseFolder(MakeFolder(std::filesystem::temp_directory_path().c_str())); }
  void TearDown() override {
    // The store has to be closed before its folder is removed, or the database file would be
    // deleted under an open connection.
    wince::CloseObjectStore();
    std::filesystem::remove_all(folder_);
  }
  // SetUp calls this first, and a test may call it again to move to another folder; the earlier
  // store is then closed and deleted before the new one is opened. The ASSERT macros return from
  // this function alone, which is why it returns void.
  void UseFolder(const std::string& folder) {
    if (!folder_.empty()) {
      wince::CloseObjectStore();
      std::filesystem::remove_all(folder_);
    }
    folder_ = folder;
    ASSERT_FALSE(folder_.empty());
    ASSERT_TRUE(wince::OpenDevice(folder_));
  }

  // A database with a case-sensitive text key, a case-insensitive text
  // order, a descending amount and a quantity whose missing rows come first.
  CEOID CreateSample() {
    SORTORDERSPEC sorts[4] = {{kCodeProp, 0},
                              {kNameProp, CEDB_SORT_CASEINSENSITIVE},
                              {kAmountProp, CEDB_SORT_DESCENDING},
                              {kQtyProp, CEDB_SORT_UNKNOWNFIRST}};
    CEOID oid = CeCreateDatabase(const_cast<LPWSTR>(u"Sample"), 1688, 4, sorts);
    EXPECT_NE(oid, 0u) << GetLastError();
    return oid;
  }

  // Folder of the device in use, empty until the first UseFolder. Tests that open the database
  // file themselves build its path from this.
  std::string folder_;
};

// The value keeps the caller's pointer and copies nothing, so the text must stay alive until the
// write has been made. The const is cast away because the field's type has none; zeroing the
// struct first leaves flags and length at 0.
CEPROPVAL Text(WORD id, const char16_t* s) {
  CEPROPVAL v = {};
  v.propid = PROPID_FROM(id, CEVT_LPWSTR);
  v.val.lpwstr = const_cast<LPWSTR>(s);
  return v;
}
CEPROPVAL Real(WORD id, double d) {
  CEPROPVAL v = {};
  v.propid = PROPID_FROM(id, CEVT_R8);
  v.val.dblVal = d;
  return v;
}
// The kind is fixed at CEVT_I4 whatever the id usually holds. Long(kAmount, 99) therefore makes a
// propid different from kAmountProp, which ValueSeeks uses to seek an integer in an order of
// doubles.
CEPROPVAL Long(WORD id, LONG l) {
  CEPROPVAL v = {};
  v.propid = PROPID_FROM(id, CEVT_I4);
  v.val.lVal = l;
  return v;
}

// An oid of 0 makes the call look the database up by name, and the oid it fills in is dropped
// here; tests that need it call CeOpenDatabase themselves. A sort of 0 opens without an order.
// Failure is INVALID_HANDLE_VALUE, not null.
HANDLE Open(const char16_t* name, CEPROPID sort, DWORD flags = 0) {
  CEOID oid = 0;
  return CeOpenDatabase(&oid, const_cast<LPWSTR>(name), sort, flags, nullptr);
}

// Record oid 0 asks for a new row; the result is the new row's oid, or 0 on failure. The vector is
// taken by value because the call wants a pointer to non-const values.
CEOID AddRow(HANDLE h, std::vector<CEPROPVAL> props) {
  return CeWriteRecordProps(h, 0, static_cast<WORD>(props.size()), props.data());
}

// Reads the current row; the values point into *buffer (LocalFree it).
std::vector<CEPROPVAL> ReadRow(HANDLE h, LPBYTE* buffer, CEOID* oid = nullptr) {
  WORD count = 0;
  // A null buffer with size 0 and CEDB_ALLOWREALLOC leaves the allocation to the call. With no
  // list of propids, count is purely an output.
  DWORD size = 0;
  *buffer = nullptr;
  CEOID got = CeReadRecordProps(h, CEDB_ALLOWREALLOC, &count, nullptr, buffer, &size);
  if (oid) *oid = got;
  // A failed read gives an empty vector and makes no further call, so the caller can still ask
  // GetLastError for the reason.
  if (!got) return {};
  auto* values = reinterpret_cast<CEPROPVAL*>(*buffer);
  // This copies the structs but not what they point at: texts and blobs still lie in *buffer, so
  // the caller may free it only after the last use of them.
  return std::vector<CEPROPVAL>(values, values + count);
}

std::u16string TextOf(HANDLE h, CEPROPID propid) {
  LPBYTE buffer = nullptr;
  std::u16string out = u"<none>";
  for (const auto& v : ReadRow(h, &buffer))
    if (v.propid == propid) out = v.val.lpwstr;
  LocalFree(buffer);
  return out;
}

// The names of every row, walking the open order from the first.
std::vector<std::u16string> Walk(HANDLE h) {
  // An empty database fails the first seek and gives an empty list. The loop reads before it
  // steps, so it needs a handle without CEDB_AUTOINCREMENT, where the read would step as well and
  // rows would be skipped.
  std::vector<std::u16string> names;
  if (!CeSeekDatabase(h, CEDB_SEEK_BEGINNING, 0, nullptr)) return names;
  do names.push_back(TextOf(h, kNameProp));
  while (CeSeekDatabase(h, CEDB_SEEK_CURRENT, 1, nullptr));
  return names;
}

// The order of these rows is part of the expectations: where sort values are equal, tests expect
// the rows in written order. The three spellings of alpha differ in case so that a name identifies
// its row.
void AddSampleRows(HANDLE h) {
  // name, code, amount, quantity (0 = missing)
  struct Row { const char16_t* name; const char16_t* code; double amount; LONG qty; } rows[] = {
      {u"bravo", u"b1", 2.5, 7}, {u"Alpha", u"A1", 10, 0}, {u"ALPHA", u"a1", 2.5, 3},
      {u"charlie", u"C1", -1, 3}, {u"alpha", u"B1", 99, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "row " << (&r - &rows[0]));
    std::vector<CEPROPVAL> props = {Text(kName, r.name), Text(kCode, r.code), Real(kAmount, r.amount)};
    // A quantity of 0 is left out of the row altogether instead of being stored as 0, which gives
    // the quantity order two rows without a value.
    if (r.qty) props.push_back(Long(kQty, r.qty));
    ASSERT_NE(AddRow(h, props), 0u) << GetLastError();
  }
}

TEST_F(DbaseTest, EveryKindRoundTripsExactly) {
  ASSERT_NE(CeCreateDatabase(const_cast<LPWSTR>(u"Kinds"), 7, 0, nullptr), 0u);
  HANDLE h = Open(u"Kinds", 0);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);

  const char16_t text[] = u"Gr\u00fc\u00dfe \U0001F600 \u4e2d";
  // The zeros at the start and in the middle would cut the blob short if it were handled as a
  // terminated string at any point.
  BYTE bytes[] = {0, 1, 0xff, 0, 7};
  // This is the double next above 0.1, one bit away from it. Storing it through a rounded decimal
  // text would give back 0.1 itself, which the byte comparison below would notice.
  double tricky = std::nextafter(0.1, 1.0);
  std::vector<CEPROPVAL> props(11);
  for (auto& p : props) p = CEPROPVAL{};
  props[0].propid = PROPID_FROM(1, CEVT_I2), props[0].val.iVal = -32768;
  props[1].propid = PROPID_FROM(2, CEVT_UI2), props[1].val.uiVal = 65535;
  // Written as a subtraction because 2147483648 does not fit an int, so the smallest LONG has no
  // plain literal.
  props[2].propid = PROPID_FROM(3, CEVT_I4), props[2].val.lVal = -2147483647 - 1;
  props[3].propid = PROPID_FROM(4, CEVT_UI4), props[3].val.ulVal = 0xFFFFFFFF;
  // The two halves differ, so storing them swapped would show.
  props[4].propid = PROPID_FROM(5, CEVT_FILETIME), props[4].val.filetime = {0x89abcdef, 0x01234567};
  props[5] = Text(6, text);
  props[6] = Text(7, u"");
  props[7].propid = PROPID_FROM(8, CEVT_BLOB), props[7].val.blob = {sizeof bytes, bytes};
  props[8].propid = PROPID_FROM(9, CEVT_BOOL), props[8].val.boolVal = TRUE;
  props[9] = Real(10, tricky);
  // -0.0 compares equal to 0.0, so the check below looks at the sign bit instead of using
  // EXPECT_EQ.
  props[10] = Real(11, -0.0);
  CEOID oid = AddRow(h, props);
  ASSERT_NE(oid, 0u);

  LPBYTE buffer = nullptr;
  CEOID read_oid = 0;
  auto row = ReadRow(h, &buffer, &read_oid);
  ASSERT_EQ(read_oid, oid);
  ASSERT_EQ(row.size(), props.size());
  // The full read gives the values back in the order they were passed to the write, which lets the
  // checks below go by index.
  for (size_t i = 0; i < row.size(); ++i) EXPECT_EQ(row[i].propid, props[i].propid) << i;
  EXPECT_EQ(row[0].val.iVal, -32768);
  EXPECT_EQ(row[1].val.uiVal, 65535);
  EXPECT_EQ(row[2].val.lVal, -2147483647 - 1);
  EXPECT_EQ(row[3].val.ulVal, 0xFFFFFFFFu);
  EXPECT_EQ(row[4].val.filetime.dwLowDateTime, 0x89abcdefu);
  EXPECT_EQ(row[4].val.filetime.dwHighDateTime, 0x01234567u);
  EXPECT_EQ(std::u16string(row[5].val.lpwstr), text);
  EXPECT_EQ(std::u16string(row[6].val.lpwstr), u"");
  ASSERT_EQ(row[7].val.blob.dwCount, sizeof bytes);
  EXPECT_EQ(std::memcmp(row[7].val.blob.lpb, bytes, sizeof bytes), 0);
  EXPECT_EQ(row[8].val.boolVal, TRUE);
  EXPECT_EQ(std::memcmp(&row[9].val.dblVal, &tricky, 8), 0);
  EXPECT_TRUE(std::signbit(row[10].val.dblVal));
  LocalFree(buffer);

  // Asking for named properties flags the ones the row lacks.
  CEPROPID wanted[] = {PROPID_FROM(3, CEVT_I4), PROPID_FROM(42, CEVT_I4)};
  WORD count = 2;
  DWORD size = 0;
  buffer = nullptr;
  // The flags are 0 here, yet the null buffer is still allocated by the call and must be freed.
  // Without CEDB_AUTOINCREMENT the earlier full read did not move the handle, so the same oid is
  // expected.
  ASSERT_EQ(CeReadRecordProps(h, 0, &count, wanted, &buffer, &size), oid);
  auto* values = reinterpret_cast<CEPROPVAL*>(buffer);
  EXPECT_EQ(values[0].wFlags & CEDB_PROPNOTFOUND, 0);
  EXPECT_EQ(values[1].wFlags & CEDB_PROPNOTFOUND, CEDB_PROPNOTFOUND);
  EXPECT_EQ(values[1].propid, wanted[1]);
  LocalFree(buffer);
  CloseHandle(h);
}

// A read of named values gives each as the read of every value does,
// whatever the order asked, and nothing of the values not asked for.
TEST_F(DbaseTest, NamedReadsGiveTheAskedValuesAsTheFullRead) {
  ASSERT_NE(CeCreateDatabase(const_cast<LPWSTR>(u"Named"), 7, 0, nullptr), 0u);
  HANDLE h = Open(u"Named", 0);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  BYTE bytes[] = {9, 8, 7};
  CEPROPVAL small = {};
  small.propid = PROPID_FROM(1, CEVT_I2), small.val.iVal = -5;
  CEPROPVAL blob = {};
  blob.propid = PROPID_FROM(4, CEVT_BLOB), blob.val.blob = {sizeof bytes, bytes};
  ASSERT_NE(AddRow(h, {small, Text(2, u"first text"), Real(3, 0.1), blob, Text(5, u""), Long(6, 77),
                       Text(7, u"a longer text after the others")}),
            0u);

  LPBYTE full = nullptr;
  const std::vector<CEPROPVAL> every = ReadRow(h, &full);
  ASSERT_EQ(every.size(), 7u);
  // Looks a value up by its whole propid, kind included, and gives a zeroed value when there is
  // none. Id 2 asked for as CEVT_I4 therefore counts as lacking, since the row holds it as a text.
  auto stored = [&](CEPROPID propid) {
    for (const auto& v : every)
      if (v.propid == propid) return v;
    return CEPROPVAL{};
  };

  // Out of stored order, one asked twice, one the row lacks, one of a
  // stored id under another kind; the buffer given is too small to start.
  CEPROPID wanted[] = {PROPID_FROM(7, CEVT_LPWSTR), PROPID_FROM(4, CEVT_BLOB), PROPID_FROM(42, CEVT_I4),
                       PROPID_FROM(2, CEVT_LPWSTR), PROPID_FROM(3, CEVT_R8),   PROPID_FROM(2, CEVT_I4),
                       PROPID_FROM(5, CEVT_LPWSTR), PROPID_FROM(7, CEVT_LPWSTR), PROPID_FROM(1, CEVT_I2)};
  const WORD asked = sizeof wanted / sizeof wanted[0];
  WORD count = asked;
  // The size tells the call how much it may fill; 8 bytes cannot hold even the array of nine
  // values, so the call has to replace the buffer and update both pointer and size.
  DWORD size = 8;
  auto buffer = static_cast<LPBYTE>(LocalAlloc(LMEM_FIXED, size));
  ASSERT_NE(CeReadRecordProps(h, CEDB_ALLOWREALLOC, &count, wanted, &buffer, &size), 0u);
  ASSERT_EQ(count, asked);
  const auto* values = reinterpret_cast<const CEPROPVAL*>(buffer);
  for (WORD i = 0; i < asked; ++i) {
    SCOPED_TRACE(testing::Message() << "asked " << i);
    const CEPROPVAL& got = values[i];
    const CEPROPVAL expected = stored(wanted[i]);
    EXPECT_EQ(got.propid, wanted[i]);
    // A propid of 0 is the lookup's sign for a value the row lacks. Such an entry must still carry
    // the propid asked for, with the not-found flag set.
    if (expected.propid == 0) {
      EXPECT_EQ(got.wFlags & CEDB_PROPNOTFOUND, CEDB_PROPNOTFOUND);
      continue;
    }
    EXPECT_EQ(got.wFlags, 0);
    EXPECT_EQ(got.wLenData, expected.wLenData);
    switch (TypeFromPropID(wanted[i])) {
      case CEVT_LPWSTR: EXPECT_EQ(std::u16string(got.val.lpwstr), std::u16string(expected.val.lpwstr)); break;
      case CEVT_BLOB:
        ASSERT_EQ(got.val.blob.dwCount, sizeof bytes);
        EXPECT_EQ(std::memcmp(got.val.blob.lpb, bytes, sizeof bytes), 0);
        break;
      case CEVT_R8: EXPECT_EQ(std::memcmp(&got.val.dblVal, &expected.val.dblVal, 8), 0); break;
      // Among the values found, just the CEVT_I2 one gets here, because both CEVT_I4 requests are
      // for values the row lacks. That is why comparing iVal is enough.
      default: EXPECT_EQ(got.val.iVal, expected.val.iVal); break;
    }
  }
  // Texts and blobs lie within the buffer the read said it filled.
  for (WORD i : {0, 1, 3, 6, 7}) {
    const BYTE* at = i == 1 ? values[i].val.blob.lpb : reinterpret_cast<const BYTE*>(values[i].val.lpwstr);
    // Variable data must start behind the array of nine values, or a pointer would lead into the
    // structs themselves.
    EXPECT_GE(at, buffer + asked * sizeof(CEPROPVAL));
    EXPECT_LE(at + values[i].wLenData, buffer + size);
  }
  LocalFree(buffer);
  LocalFree(full);
  CloseHandle(h);
}

TEST_F(DbaseTest, ReadBufferTooSmallOrGrown) {
  ASSERT_NE(CeCreateDatabase(const_cast<LPWSTR>(u"Buf"), 0, 0, nullptr), 0u);
  HANDLE h = Open(u"Buf", 0);
  AddRow(h, {Text(kName, u"a fairly long text that does not fit in a small buffer")});
  LPBYTE buffer = static_cast<LPBYTE>(LocalAlloc(LMEM_FIXED, 8));
  DWORD size = 8;
  WORD count = 0;
  // Without CEDB_ALLOWREALLOC the given buffer is left as it is, and size is raised to tell the
  // caller how much to allocate.
  EXPECT_EQ(CeReadRecordProps(h, 0, &count, nullptr, &buffer, &size), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_GT(size, 8u);
  // The failed call overwrote size with the size needed, while the buffer still has 8 bytes.
  // Without this reset the next call would be told the buffer is large enough and would write past
  // its end.
  size = 8;
  EXPECT_NE(CeReadRecordProps(h, CEDB_ALLOWREALLOC, &count, nullptr, &buffer, &size), 0u);
  EXPECT_EQ(std::u16string(reinterpret_cast<CEPROPVAL*>(buffer)->val.lpwstr),
            u"a fairly long text that does not fit in a small buffer");
  // The call may have replaced the block, so this frees the pointer it left in buffer, not the one
  // first allocated.
  LocalFree(buffer);
  CloseHandle(h);
}

TEST_F(DbaseTest, SortOrdersFollowThePlatformRules) {
  CreateSample();
  {
    // The rows are written through a handle without an order and then read through one handle for
    // each order, so the write has to maintain the orders that no handle is using.
    HANDLE h = Open(u"Sample", 0);
    AddSampleRows(h);
    CloseHandle(h);
  }
  struct Case {
    CEPROPID sort;
    std::vector<std::u16string> names;
  } cases[] = {
      // Case-sensitive codes: "A1" < "B1" < "C1" < "a1" < "b1".
      {kCodeProp, {u"Alpha", u"alpha", u"charlie", u"ALPHA", u"bravo"}},
      // Case-insensitive names: the three alphas are equal and keep their written order.
      {kNameProp, {u"Alpha", u"ALPHA", u"alpha", u"bravo", u"charlie"}},
      // Descending amounts, equal amounts in written order.
      {kAmountProp, {u"alpha", u"Alpha", u"bravo", u"ALPHA", u"charlie"}},
      // Rows without a quantity first (flag), then 3, 3, 7.
      {kQtyProp, {u"Alpha", u"alpha", u"ALPHA", u"charlie", u"bravo"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << (&c - &cases[0]));
    HANDLE h = Open(u"Sample", c.sort);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Walk(h), c.names) << std::hex << c.sort;
    CloseHandle(h);
  }
}

// The order's flags are 0 here, where CreateSample gives the same property CEDB_SORT_UNKNOWNFIRST.
// The rows are written none1, 5, none2, -5, and the two without a quantity come after -5 and 5, in
// written order.
TEST_F(DbaseTest, RowsWithoutTheSortValueComeLast) {
  SORTORDERSPEC sort = {kQtyProp, 0};
  CeCreateDatabase(const_cast<LPWSTR>(u"Missing"), 0, 1, &sort);
  HANDLE h = Open(u"Missing", kQtyProp);
  AddRow(h, {Text(kName, u"none1")});
  AddRow(h, {Text(kName, u"five"), Long(kQty, 5)});
  AddRow(h, {Text(kName, u"none2")});
  AddRow(h, {Text(kName, u"minus"), Long(kQty, -5)});
  EXPECT_EQ(Walk(h), (std::vector<std::u16string>{u"minus", u"five", u"none1", u"none2"}));
  // A value seek never lands on a row without the value.
  CEPROPVAL big = Long(kQty, 6);
  // The largest quantity is 5, so nothing is at or above 6. The rows that follow 5 in the order
  // have no value and must not be taken as the next greater.
  EXPECT_EQ(CeSeekDatabase(h, CEDB_SEEK_VALUEGREATER, reinterpret_cast<DWORD_PTR>(&big), nullptr), 0u);
  CloseHandle(h);
}

TEST_F(DbaseTest, ValueSeeks) {
  CreateSample();
  HANDLE h = Open(u"Sample", kNameProp);
  AddSampleRows(h);
  // The value is a parameter so that it has an address to pass, as the call takes a pointer in its
  // DWORD_PTR argument. The handle is captured by reference, so the lambda follows h when it is
  // reopened with another order below.
  auto seek = [&](DWORD kind, CEPROPVAL v, DWORD* index = nullptr) {
    return CeSeekDatabase(h, kind, reinterpret_cast<DWORD_PTR>(&v), index);
  };

  // First equal ignores case in a case-insensitive order; next equal walks the equal rows.
  DWORD index = 99;
  // The index starts at 99, which no row here has, so a call that left it unset would be noticed.
  // Codes identify the rows from here on, because the three names are equal in this order.
  ASSERT_NE(seek(CEDB_SEEK_VALUEFIRSTEQUAL, Text(kName, u"aLpHa"), &index), 0u);
  EXPECT_EQ(index, 0u);
  EXPECT_EQ(TextOf(h, kCodeProp), u"A1");
  ASSERT_NE(seek(CEDB_SEEK_VALUENEXTEQUAL, Text(kName, u"alpha"), &index), 0u);
  EXPECT_EQ(index, 1u);
  EXPECT_EQ(TextOf(h, kCodeProp), u"a1");
  ASSERT_NE(seek(CEDB_SEEK_VALUENEXTEQUAL, Text(kName, u"alpha")), 0u);
  EXPECT_EQ(TextOf(h, kCodeProp), u"B1");
  EXPECT_EQ(seek(CEDB_SEEK_VALUENEXTEQUAL, Text(kName, u"alpha")), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_FOUND));
  EXPECT_EQ(TextOf(h, kCodeProp), u"B1");  // a failed seek leaves the current row
  // "delta" would sort behind the last row. An equal seek fails there instead of settling for a
  // neighbour.
  EXPECT_EQ(seek(CEDB_SEEK_VALUEFIRSTEQUAL, Text(kName, u"delta")), 0u);

  // Nearest: the first row at or after the value.
  struct Near { const char16_t* value; const char16_t* found; } nears[] = {
      {u"", u"Alpha"}, {u"b", u"bravo"}, {u"BRAVO", u"bravo"}, {u"bravp", u"charlie"}, {u"d", nullptr}};
  for (const auto& n : nears) {
    CEOID oid = seek(CEDB_SEEK_VALUEGREATER, Text(kName, n.value));
    if (!n.found) {
      EXPECT_EQ(oid, 0u);
    } else {
      ASSERT_NE(oid, 0u);
      EXPECT_EQ(TextOf(h, kNameProp), n.found);
    }
  }
  // Smaller: the last row below the value.
  ASSERT_NE(seek(CEDB_SEEK_VALUESMALLER, Text(kName, u"bravo")), 0u);
  EXPECT_EQ(TextOf(h, kCodeProp), u"B1");
  // The three alphas are the first rows of the order and are equal to the value, so nothing is
  // below it.
  EXPECT_EQ(seek(CEDB_SEEK_VALUESMALLER, Text(kName, u"alpha")), 0u);

  // A value of another property than the open order is refused.
  EXPECT_EQ(seek(CEDB_SEEK_VALUEFIRSTEQUAL, Text(kCode, u"A1")), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  CloseHandle(h);

  // Case-sensitive key: "b1" does not find "B1". Numbers seek by value, of
  // another numeric kind too.
  h = Open(u"Sample", kCodeProp);
  ASSERT_NE(seek(CEDB_SEEK_VALUEFIRSTEQUAL, Text(kCode, u"b1")), 0u);
  EXPECT_EQ(TextOf(h, kNameProp), u"bravo");
  CloseHandle(h);
  h = Open(u"Sample", kAmountProp);
  // bravo and ALPHA both have 2.5, and bravo was written first, so the first equal row is bravo.
  ASSERT_NE(seek(CEDB_SEEK_VALUEFIRSTEQUAL, Real(kAmount, 2.5)), 0u);
  EXPECT_EQ(TextOf(h, kNameProp), u"bravo");
  // The propid has kind CEVT_I4 where the order has CEVT_R8. The ids agree and both kinds are
  // numbers, so 99 is expected to find 99.0.
  ASSERT_NE(seek(CEDB_SEEK_VALUEFIRSTEQUAL, Long(kAmount, 99)), 0u);
  EXPECT_EQ(TextOf(h, kNameProp), u"alpha");
  CloseHandle(h);

  // Quantities 3, 3, 7 after two rows without one: no seek lands on those
  // two, and a first equal finds only its own value.
  h = Open(u"Sample", kQtyProp);
  // The rows without a quantity stand ahead of the first 3 in this order, where a plain step back
  // from 3 would land on one of them.
  EXPECT_EQ(seek(CEDB_SEEK_VALUESMALLER, Long(kQty, 3)), 0u);
  // Both rows with 3 lie below 4; charlie was written after ALPHA, so it is the last of them.
  ASSERT_NE(seek(CEDB_SEEK_VALUESMALLER, Long(kQty, 4)), 0u);
  EXPECT_EQ(TextOf(h, kNameProp), u"charlie");
  EXPECT_EQ(seek(CEDB_SEEK_VALUEFIRSTEQUAL, Long(kQty, 4)), 0u);
  ASSERT_NE(seek(CEDB_SEEK_VALUEGREATER, Long(kQty, 4)), 0u);
  EXPECT_EQ(TextOf(h, kNameProp), u"bravo");
  EXPECT_EQ(seek(CEDB_SEEK_VALUEGREATER, Long(kQty, 8)), 0u);
  CloseHandle(h);
}

TEST_F(DbaseTest, PositionSeeksAndObjectIds) {
  CreateSample();
  HANDLE h = Open(u"Sample", kNameProp);
  AddSampleRows(h);
  DWORD index = 99;
  // The order is Alpha, ALPHA, alpha, bravo, charlie, at indexes 0 to 4.
  ASSERT_NE(CeSeekDatabase(h, CEDB_SEEK_BEGINNING, 3, &index), 0u);
  EXPECT_EQ(index, 3u);
  EXPECT_EQ(TextOf(h, kNameProp), u"bravo");
  // An offset of 0 from the current row stays there, which makes this the way to learn its oid.
  CEOID bravo = CeSeekDatabase(h, CEDB_SEEK_CURRENT, 0, nullptr);
  // Offsets are signed but travel in a DWORD, so going back is a cast negative number: from index
  // 3, -2 leads to index 1.
  ASSERT_NE(CeSeekDatabase(h, CEDB_SEEK_CURRENT, static_cast<DWORD>(-2), &index), 0u);
  EXPECT_EQ(index, 1u);
  EXPECT_EQ(TextOf(h, kCodeProp), u"a1");
  ASSERT_NE(CeSeekDatabase(h, CEDB_SEEK_END, 0, &index), 0u);
  EXPECT_EQ(index, 4u);
  EXPECT_EQ(TextOf(h, kNameProp), u"charlie");
  EXPECT_EQ(CeSeekDatabase(h, CEDB_SEEK_CURRENT, 1, nullptr), 0u);
  // Counting starts at 0, so with five rows 4 is the last index that can be reached.
  EXPECT_EQ(CeSeekDatabase(h, CEDB_SEEK_BEGINNING, 5, nullptr), 0u);

  ASSERT_EQ(CeSeekDatabase(h, CEDB_SEEK_CEOID, bravo, &index), bravo);
  EXPECT_EQ(index, 3u);
  EXPECT_EQ(TextOf(h, kNameProp), u"bravo");
  EXPECT_EQ(CeSeekDatabase(h, CEDB_SEEK_CEOID, 0x7ffffff0, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  CEOIDINFO info;
  ASSERT_TRUE(CeOidGetInfo(bravo, &info));
  EXPECT_EQ(info.wObjType, OBJTYPE_RECORD);
  CEOID db = 0;
  // The oid goes in as 0 and comes back filled with that of the database found by name; it is then
  // compared with the parent the row reports.
  HANDLE other = CeOpenDatabase(&db, const_cast<LPWSTR>(u"sample"), 0, 0, nullptr);  // names ignore case
  EXPECT_EQ(info.infRecord.oidParent, db);
  CloseHandle(other);
  CloseHandle(h);
}

TEST_F(DbaseTest, AutoIncrementReadsWalkTheOrder) {
  CreateSample();
  // With this flag each successful read moves the handle to the next row, so the loop below needs
  // no seek. The handle is opened before the rows exist, and the first read must still give the
  // first row of the order.
  HANDLE h = Open(u"Sample", kAmountProp, CEDB_AUTOINCREMENT);
  AddSampleRows(h);
  std::vector<std::u16string> names;
  for (;;) {
    LPBYTE buffer = nullptr;
    auto row = ReadRow(h, &buffer);
    if (row.empty()) break;
    for (const auto& v : row)
      if (v.propid == kNameProp) names.push_back(v.val.lpwstr);
    LocalFree(buffer);
  }
  // Running off the end is told from a failed read by this code, so the loop makes no other call
  // between the last read and this check.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_ITEMS));
  EXPECT_EQ(names, (std::vector<std::u16string>{u"alpha", u"Alpha", u"bravo", u"ALPHA", u"charlie"}));
  CloseHandle(h);
}

TEST_F(DbaseTest, OverwriteMergesAndDeleteRemoves) {
  CEOID db = CreateSample();
  HANDLE h = Open(u"Sample", kNameProp);
  CEOID first = AddRow(h, {Text(kName, u"mike"), Text(kCode, u"M1"), Real(kAmount, 1)});
  CEOID second = AddRow(h, {Text(kName, u"zulu"), Text(kCode, u"Z1")});

  // Overwrite by oid: the given values replace or join, the others stay.
  CEPROPVAL change[] = {Text(kName, u"oscar"), Long(kQty, 4), Real(kAmount, 0)};
  change[2].wFlags = CEDB_PROPDELETE;
  ASSERT_EQ(CeWriteRecordProps(h, first, 3, change), first);
  // The write names its row by oid and need not move the handle, so the row is sought before it is
  // read.
  ASSERT_EQ(CeSeekDatabase(h, CEDB_SEEK_CEOID, first, nullptr), first);
  LPBYTE buffer = nullptr;
  auto row = ReadRow(h, &buffer);
  ASSERT_EQ(row.size(), 3u);
  EXPECT_EQ(std::u16string(row[0].val.lpwstr), u"oscar");
  EXPECT_EQ(std::u16string(row[1].val.lpwstr), u"M1");
  EXPECT_EQ(row[2].propid, kQtyProp);
  LocalFree(buffer);
  // The overwritten row must also have its place in the name order updated: it is found as oscar,
  // not as mike.
  EXPECT_EQ(Walk(h), (std::vector<std::u16string>{u"oscar", u"zulu"}));

  CEOIDINFO info;
  ASSERT_TRUE(CeOidGetInfo(db, &info));
  EXPECT_EQ(info.infDatabase.wNumRecords, 2);

  // Deleting the current row: reading it fails, the walk goes on after it.
  ASSERT_EQ(CeSeekDatabase(h, CEDB_SEEK_BEGINNING, 0, nullptr), first);
  ASSERT_TRUE(CeDeleteRecord(h, first));
  WORD count = 0;
  buffer = nullptr;
  EXPECT_EQ(CeReadRecordProps(h, CEDB_ALLOWREALLOC, &count, nullptr, &buffer, nullptr), 0u);
  // The handle keeps the place where the deleted row stood, so a step of 1 leads to its former
  // successor and does not skip it.
  EXPECT_EQ(CeSeekDatabase(h, CEDB_SEEK_CURRENT, 1, nullptr), second);
  EXPECT_FALSE(CeDeleteRecord(h, first));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // Writing to the oid of a deleted row fails and does not bring the row back; the count of 1
  // below confirms it.
  EXPECT_EQ(CeWriteRecordProps(h, first, 1, change), 0u);
  ASSERT_TRUE(CeOidGetInfo(db, &info));
  EXPECT_EQ(info.infDatabase.wNumRecords, 1);
  CloseHandle(h);
}

TEST_F(DbaseTest, DatabasesAreCreatedDescribedFoundAndDeleted) {
  SORTORDERSPEC sorts[5] = {{kCodeProp, 0}, {kNameProp, CEDB_SORT_CASEINSENSITIVE}, {kAmountProp, 0},
                            {kQtyProp, 0}, {PROPID_FROM(9, CEVT_I2), 0}};
  // The array has five orders and the call refuses to take that many. The next creation passes the
  // same array with a count of 2, so Alpha gets the code and name orders alone.
  EXPECT_EQ(CeCreateDatabase(const_cast<LPWSTR>(u"Five"), 1, 5, sorts), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  CEOID a = CeCreateDatabase(const_cast<LPWSTR>(u"Alpha"), 1613, 2, sorts);
  CEOID b = CeCreateDatabase(const_cast<LPWSTR>(u"Beta"), 1615, 0, nullptr);
  CEOID c = CeCreateDatabase(const_cast<LPWSTR>(u"Gamma"), 1613, 0, nullptr);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(CeCreateDatabase(const_cast<LPWSTR>(u"ALPHA"), 1, 0, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DUP_NAME));
  // The text is exactly 32 characters long, the shortest that breaks a limit of 31.
  EXPECT_EQ(CeCreateDatabase(const_cast<LPWSTR>(u"a name longer than thirty-one ch"), 1, 0, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  CEOIDINFO info;
  ASSERT_TRUE(CeOidGetInfo(a, &info));
  EXPECT_EQ(info.wObjType, OBJTYPE_DATABASE);
  EXPECT_EQ(std::u16string(info.infDatabase.szDbaseName), u"Alpha");
  EXPECT_EQ(info.infDatabase.dwDbaseType, 1613u);
  EXPECT_EQ(info.infDatabase.wNumSortOrder, 2);
  EXPECT_EQ(info.infDatabase.rgSortSpecs[1].propid, kNameProp);
  EXPECT_EQ(info.infDatabase.rgSortSpecs[1].dwFlags, static_cast<DWORD>(CEDB_SORT_CASEINSENSITIVE));

  // The search is limited to type 1613: it gives Alpha and Gamma in the order they were created
  // and passes over Beta, whose type is 1615.
  HANDLE find = CeFindFirstDatabase(1613);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_EQ(CeFindNextDatabase(find), a);
  EXPECT_EQ(CeFindNextDatabase(find), c);
  EXPECT_EQ(CeFindNextDatabase(find), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_ITEMS));
  CloseHandle(find);

  EXPECT_EQ(Open(u"Delta", 0), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(Open(u"Alpha", kQtyProp), INVALID_HANDLE_VALUE);  // not one of its orders
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  HANDLE h = Open(u"Alpha", kCodeProp);
  AddRow(h, {Text(kCode, u"x")});
  ASSERT_TRUE(CeDeleteDatabase(a));
  // Deleting a database does not wait for its handles to close. A handle left open stays closable,
  // but the calls on it fail as on an invalid handle.
  EXPECT_EQ(AddRow(h, {Text(kCode, u"y")}), 0u);  // its database is gone
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  CloseHandle(h);
  EXPECT_EQ(CeSeekDatabase(h, CEDB_SEEK_BEGINNING, 0, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(Open(u"Alpha", 0), INVALID_HANDLE_VALUE);
  EXPECT_FALSE(CeDeleteDatabase(a));
  EXPECT_FALSE(CeOidGetInfo(a, &info));

  // Renaming and re-sorting.
  CEDBASEINFO change = {};
  // The flags name the fields that are to take effect; the type is not among them, so it stays at
  // 0 in the struct without being applied.
  change.dwFlags = CEDB_VALIDNAME | CEDB_VALIDSORTSPEC;
  std::u16string renamed = u"Delta";
  // This copies the five letters without a terminating zero; the zeroed struct supplies it.
  std::copy(renamed.begin(), renamed.end(), change.szDbaseName);
  change.wNumSortOrder = 1;
  change.rgSortSpecs[0] = {kNameProp, CEDB_SORT_DESCENDING};
  h = Open(u"Beta", 0);
  AddRow(h, {Text(kName, u"a")});
  AddRow(h, {Text(kName, u"b")});
  EXPECT_FALSE(CeSetDatabaseInfo(b, &change));  // open
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  CloseHandle(h);
  ASSERT_TRUE(CeSetDatabaseInfo(b, &change));
  // Beta had no orders when its rows were written. Opening it by name order shows that the change
  // also placed the rows already stored: b before a, as the new order is descending.
  h = Open(u"Delta", kNameProp);
  EXPECT_EQ(Walk(h), (std::vector<std::u16string>{u"b", u"a"}));
  CloseHandle(h);
}

TEST_F(DbaseTest, AWalkSeesWritesMadeDuringIt) {
  SORTORDERSPEC sort = {kQtyProp, 0};
  CeCreateDatabase(const_cast<LPWSTR>(u"Walk"), 0, 1, &sort);
  HANDLE h = Open(u"Walk", kQtyProp);
  for (LONG q = 10; q <= 200; q += 10) AddRow(h, {Long(kQty, q), Text(kName, u"waiting")});
  // Each row is rewritten as it is visited (its order value unchanged), and a
  // new row is added ahead of the walk once: every row is seen once.
  std::vector<LONG> seen;
  for (CEOID oid = CeSeekDatabase(h, CEDB_SEEK_BEGINNING, 0, nullptr); oid;
       oid = CeSeekDatabase(h, CEDB_SEEK_CURRENT, 1, nullptr)) {
    LPBYTE buffer = nullptr;
    auto row = ReadRow(h, &buffer);
    ASSERT_FALSE(row.empty());
    // The quantity was the first value passed when the row was written and the later rewrite
    // changes just the name, so it stays at index 0.
    seen.push_back(row[0].val.lVal);
    LocalFree(buffer);
    CEPROPVAL sent = Text(kName, u"sent");
    ASSERT_EQ(CeWriteRecordProps(h, oid, 1, &sent), oid);
    // At the third visit the walk stands at 30, so 155 lands well ahead of it, between 150 and
    // 160. A walk that went on from rows fetched earlier without noticing the write would miss it.
    if (seen.size() == 3) AddRow(h, {Long(kQty, 155), Text(kName, u"waiting")});
  }
  std::vector<LONG> expected;
  for (LONG q = 10; q <= 200; q += 10) {
    expected.push_back(q);
    if (q == 150) expected.push_back(155);
  }
  EXPECT_EQ(seen, expected);
  CloseHandle(h);
}

// A walk reading values by name meets every row as a read of every value
// would: a row damaged in the store fails alone and the walk goes on, and a
// read of every value or of other names on the way gives the row's own.
TEST_F(DbaseTest, NamedReadsOfAWalkMeetEachRowAsAFullRead) {
  SORTORDERSPEC sort = {kQtyProp, 0};
  CeCreateDatabase(const_cast<LPWSTR>(u"Walk"), 0, 1, &sort);
  HANDLE h = Open(u"Walk", kQtyProp);
  constexpr WORD kFirstMore = 0x30, kMore = 20;  // a wide row's further values
  auto name = [](LONG q) { return u"name " + std::u16string(1, static_cast<char16_t>(u'A' + q)); };
  std::vector<std::u16string> names;
  CEOID damaged = 0;
  for (LONG q = 1; q <= 60; ++q) {
    names.push_back(name(q));
    std::vector<CEPROPVAL> row = {Long(kQty, q), Text(kName, names.back().c_str()), Text(kCode, u"code")};
    for (WORD i = 0; i < kMore; ++i) row.push_back(Long(kFirstMore + i, q * 100 + i));
    // The amount is written last on purpose. The damage below cuts the last 3 of its 8 bytes, so
    // the name and the quantity asked for in row 20 are themselves intact, and the read must fail
    // all the same.
    row.push_back(Real(kAmount, q / 4.0));
    CEOID oid = AddRow(h, row);
    ASSERT_NE(oid, 0u);
    if (q == 20) damaged = oid;
  }
  {  // the last value of one row cut short, behind the program's back
    sqlite3* db = nullptr;
    // A connection of its own changes the file while the store is open in the program, so no call
    // of the store can have noticed the change. It is closed before the walk so that it holds no
    // lock.
    ASSERT_EQ(sqlite3_open((folder_ + "/objectstore.db").c_str(), &db), SQLITE_OK);
    const std::string cut =
        "UPDATE cedb_records SET props = substr(props, 1, length(props) - 3) WHERE oid = " + std::to_string(damaged);
    EXPECT_EQ(sqlite3_exec(db, cut.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }

  // The names are asked in the reverse of their stored order, and the walk repeats the same
  // request from row to row until it changes at rows 30, 31 and 32.
  CEPROPID named[] = {kNameProp, kQtyProp};
  CEPROPID amountOnly[] = {kAmountProp};
  std::vector<CEPROPID> wide = {kQtyProp};  // more values than most reads name
  for (WORD i = 0; i < kMore; ++i) wide.push_back(PROPID_FROM(kFirstMore + i, CEVT_I4));
  LONG q = 0;
  for (CEOID oid = CeSeekDatabase(h, CEDB_SEEK_BEGINNING, 0, nullptr); oid;
       oid = CeSeekDatabase(h, CEDB_SEEK_CURRENT, 1, nullptr)) {
    ++q;
    SCOPED_TRACE(q);
    LPBYTE buffer = nullptr;
    DWORD size = 0;
    WORD count = 2;
    // The request changes in mid-walk, so whatever was prepared for the first two names cannot
    // serve. Row 30 must give its 24 values, the four set by name and the 20 further ones.
    if (q == 30) {  // every value
      const auto row = ReadRow(h, &buffer);
      ASSERT_EQ(row.size(), 4u + kMore);
      EXPECT_EQ(std::u16string(row[1].val.lpwstr), names[q - 1]);
      EXPECT_EQ(std::u16string(row[2].val.lpwstr), u"code");
    } else if (q == 31) {  // another name
      count = 1;
      // The amount was not among the values asked so far; row 31 must give its own, 31 / 4.0 =
      // 7.75.
      ASSERT_NE(CeReadRecordProps(h, CEDB_ALLOWREALLOC, &count, amountOnly, &buffer, &size), 0u);
      EXPECT_EQ(reinterpret_cast<CEPROPVAL*>(buffer)[0].val.dblVal, q / 4.0);
    } else if (q > 31) {  // many names, to the end
      // From row 32 on, 21 values are asked: the quantity and the 20 further ones. Each is checked
      // against q * 100 + i, so a value taken from a neighbouring row would show.
      count = static_cast<WORD>(wide.size());
      ASSERT_NE(CeReadRecordProps(h, CEDB_ALLOWREALLOC, &count, wide.data(), &buffer, &size), 0u);
      const auto* values = reinterpret_cast<CEPROPVAL*>(buffer);
      EXPECT_EQ(values[0].val.lVal, q);
      for (WORD i = 0; i < kMore; ++i) EXPECT_EQ(values[1 + i].val.lVal, q * 100 + i);
    } else if (q == 20) {
      EXPECT_EQ(CeReadRecordProps(h, CEDB_ALLOWREALLOC, &count, named, &buffer, &size), 0u);
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
    } else {
      ASSERT_NE(CeReadRecordProps(h, CEDB_ALLOWREALLOC, &count, named, &buffer, &size), 0u);
      const auto* values = reinterpret_cast<CEPROPVAL*>(buffer);
      EXPECT_EQ(std::u16string(values[0].val.lpwstr), names[q - 1]);
      EXPECT_EQ(values[1].val.lVal, q);
    }
    LocalFree(buffer);
  }
  // Row 20 is counted too: its damage fails the read, while the seeks onto it and past it succeed.
  EXPECT_EQ(q, 60);
  CloseHandle(h);
}

// Rows written alike are walked on the first one's shape; a row damaged
// among them still fails alone, whichever way it is damaged: a text's count
// longer than the row, a byte too many, an unknown kind.
TEST_F(DbaseTest, ADamagedRowAmongRowsOfOneShapeFailsAlone) {
  SORTORDERSPEC sort = {kQtyProp, 0};
  CeCreateDatabase(const_cast<LPWSTR>(u"Shape"), 0, 1, &sort);
  HANDLE h = Open(u"Shape", kQtyProp);
  std::map<LONG, CEOID> oids;
  for (LONG q = 1; q <= 12; ++q) {
    // One letter tells the names apart and keeps them all six characters long, so the stored rows
    // have the same layout byte for byte.
    const std::u16string name = u"name " + std::u16string(1, static_cast<char16_t>(u'A' + q));
    oids[q] = AddRow(h, {Long(kQty, q), Text(kName, name.c_str()), Real(kAmount, q / 4.0)});
    ASSERT_NE(oids[q], 0u);
  }
  // Stored: qty id and value (8 bytes), the name's id, count and 12 bytes, the amount's id and value.
  const std::map<LONG, std::string> damage = {
      {4, "substr(props, 1, 12) || X'07' || substr(props, 14)"},
      {7, "props || X'00'"},
      {10, "substr(props, 1, 28) || X'7F00' || substr(props, 31)"},
  };
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder_ + "/objectstore.db").c_str(), &db), SQLITE_OK);
    for (const auto& [q, value] : damage) {
      const std::string sql = "UPDATE cedb_records SET props = " + value + " WHERE oid = " + std::to_string(oids[q]);
      EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(db);
  }
  CEPROPID named[] = {kNameProp, kQtyProp};
  LONG q = 0;
  for (CEOID oid = CeSeekDatabase(h, CEDB_SEEK_BEGINNING, 0, nullptr); oid;
       oid = CeSeekDatabase(h, CEDB_SEEK_CURRENT, 1, nullptr)) {
    // The row number is raised inside this argument, so from here to the end of the pass q is the
    // quantity of the current row.
    SCOPED_TRACE(++q);
    LPBYTE buffer = nullptr;
    DWORD size = 0;
    WORD count = 2;
    // The amount is not asked for, yet row 10, damaged in the amount's id alone, must fail as
    // well: a read by name still answers for the whole row.
    if (damage.count(q)) {
      EXPECT_EQ(CeReadRecordProps(h, CEDB_ALLOWREALLOC, &count, named, &buffer, &size), 0u);
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
    } else {
      ASSERT_NE(CeReadRecordProps(h, CEDB_ALLOWREALLOC, &count, named, &buffer, &size), 0u);
      const auto* values = reinterpret_cast<CEPROPVAL*>(buffer);
      EXPECT_EQ(std::u16string(values[0].val.lpwstr), u"name " + std::u16string(1, static_cast<char16_t>(u'A' + q)));
      EXPECT_EQ(values[1].val.lVal, q);
    }
    LocalFree(buffer);
  }
  EXPECT_EQ(q, 12);
  CloseHandle(h);
}

// A walk's named reads give what the same read gives of a row sought on its
// own, for a name asked twice, a value the row lacks and one stored under
// another kind.
TEST_F(DbaseTest, NamedReadsOfAWalkMeetTheSameReadsOfARowSoughtAlone) {
  SORTORDERSPEC sort = {kQtyProp, 0};
  CeCreateDatabase(const_cast<LPWSTR>(u"Names"), 0, 1, &sort);
  HANDLE h = Open(u"Names", kQtyProp);
  for (LONG q = 1; q <= 12; ++q) {
    // Rows 3, 6, 9 and 12 have an empty name. Together with the amount that even rows lack, this
    // makes neighbouring rows differ in layout, so one row's positions do not fit the next.
    std::vector<CEPROPVAL> row = {Long(kQty, q), Text(kName, q % 3 ? u"named" : u"")};
    if (q % 2) row.push_back(Real(kAmount, q / 2.0));  // every other row lacks it
    ASSERT_NE(AddRow(h, row), 0u);
  }
  CEPROPID named[] = {kAmountProp, kNameProp, kQtyProp, kNameProp, PROPID_FROM(kQty, CEVT_I2),
                      PROPID_FROM(kNote, CEVT_I4)};
  constexpr WORD kNamed = static_cast<WORD>(std::size(named));
  // The values a read gives, as comparable text: flags, length and value.
  auto readOf = [&](std::string& out) {
    LPBYTE buffer = nullptr;
    DWORD size = 0;
    WORD count = kNamed;
    CEOID oid = CeReadRecordProps(h, CEDB_ALLOWREALLOC, &count, named, &buffer, &size);
    out = "oid " + std::to_string(oid) + " size " + std::to_string(size);
    const auto* values = reinterpret_cast<CEPROPVAL*>(buffer);
    // The oid is tested in the condition because after a failed read the buffer may hold no values
    // to look at.
    for (WORD i = 0; oid && i < count; ++i) {
      out += " | " + std::to_string(values[i].propid) + " " + std::to_string(values[i].wFlags) + " " +
             std::to_string(values[i].wLenData) + " ";
      // For a value not found, the flags and the length are compared but not the value itself.
      if (values[i].wFlags & CEDB_PROPNOTFOUND) continue;
      switch (TypeFromPropID(values[i].propid)) {
        case CEVT_LPWSTR:
          // Narrowing each character is enough because the names written here are plain ASCII.
          for (const char16_t* c = values[i].val.lpwstr; *c; ++c) out += static_cast<char>(*c);
          break;
        case CEVT_R8: out += std::to_string(values[i].val.dblVal); break;
        default: out += std::to_string(values[i].val.lVal); break;
      }
    }
    LocalFree(buffer);
  };
  int rows = 0;
  for (CEOID oid = CeSeekDatabase(h, CEDB_SEEK_BEGINNING, 0, nullptr); oid;
       oid = CeSeekDatabase(h, CEDB_SEEK_CURRENT, 1, nullptr)) {
    SCOPED_TRACE(++rows);
    std::string inWalk, alone;
    readOf(inWalk);
    // The seek goes to the row the walk is already on, so the step of 1 in the loop still leads to
    // the following row.
    ASSERT_EQ(CeSeekDatabase(h, CEDB_SEEK_CEOID, oid, nullptr), oid);  // the walk's rows ahead are dropped
    readOf(alone);
    EXPECT_EQ(inWalk, alone);
  }
  EXPECT_EQ(rows, 12);
  CloseHandle(h);
}

// Empty texts are stored short, and every read gives them back as the empty
// texts they were written as, whether a row was stored so or before, with a
// count of 0: a read of every value, by name in a walk, the sort order, and
// writes that empty a text and fill it again.
TEST_F(DbaseTest, EmptyTextsReadBackAsWrittenWhicheverWayTheyWereStored) {
  SORTORDERSPEC sort = {kNameProp, 0};
  CeCreateDatabase(const_cast<LPWSTR>(u"Empties"), 0, 1, &sort);
  HANDLE h = Open(u"Empties", kNameProp);
  const CEOID empty = AddRow(h, {Text(kName, u""), Text(kCode, u""), Long(kQty, 1), Text(kNote, u"")});
  const CEOID full = AddRow(h, {Text(kName, u"b"), Text(kCode, u"code"), Long(kQty, 2), Text(kNote, u"")});
  ASSERT_NE(empty, 0u);
  ASSERT_NE(full, 0u);
  ASSERT_NE(AddRow(h, {Text(kName, u"c"), Text(kCode, u""), Long(kQty, 3)}), 0u);
  // Asks the database file for the stored size of a row over a connection of its own, as the Ce
  // calls report sizes in the caller's layout, not the stored one. It gives -1 when there is no
  // such row.
  auto length = [&](CEOID oid) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open((folder_ + "/objectstore.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = "SELECT length(props) FROM cedb_records WHERE oid = " + std::to_string(oid);
    sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    const int size = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return size;
  };
  // Name, code and note are empty and take 4 bytes each, and the quantity takes 8: 20 in total.
  // With a count of 0 after each empty text it would be 32.
  EXPECT_EQ(length(empty), 3 * 4 + 8);  // three ids alone and the number
  {  // the first row's texts as rows stored before have them: a count of 0
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder_ + "/objectstore.db").c_str(), &db), SQLITE_OK);
    CEPROPID ids[] = {kNameProp, kCodeProp, kQtyProp, PROPID_FROM(kNote, CEVT_LPWSTR)};
    std::string older;
    for (CEPROPID id : ids) {
      older.append(reinterpret_cast<const char*>(&id), 4);
      // The four bytes after an id are the number itself for the quantity and the character count
      // for a text. Each of the four values thus takes 8 bytes, 32 for the row.
      const uint32_t value = id == kQtyProp ? 1 : 0;
      older.append(reinterpret_cast<const char*>(&value), 4);
    }
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "UPDATE cedb_records SET props = ?1 WHERE oid = ?2", -1, &stmt, nullptr);
    // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes, so the statement does not
    // depend on the string.
    sqlite3_bind_blob(stmt, 1, older.data(), static_cast<int>(older.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(stmt, 2, empty);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
  }

  // The sort order holds the empty name first; every value reads back.
  for (const CEOID expected : {empty, full}) {
    SCOPED_TRACE(expected);
    // The first pass starts at the beginning of the order and the second steps on by one, so the
    // two oids are checked in sorted order: the empty name, then "b".
    ASSERT_EQ(CeSeekDatabase(h, expected == empty ? CEDB_SEEK_BEGINNING : CEDB_SEEK_CURRENT, expected == empty ? 0 : 1,
                             nullptr),
              expected);
    LPBYTE buffer = nullptr;
    const auto row = ReadRow(h, &buffer);
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(row[0].propid, kNameProp);
    EXPECT_EQ(std::u16string(row[0].val.lpwstr), expected == empty ? u"" : u"b");
    EXPECT_EQ(row[1].propid, kCodeProp);
    EXPECT_EQ(std::u16string(row[1].val.lpwstr), expected == empty ? u"" : u"code");
    EXPECT_EQ(row[2].val.lVal, expected == empty ? 1 : 2);
    EXPECT_EQ(row[3].propid, PROPID_FROM(kNote, CEVT_LPWSTR));
    EXPECT_EQ(std::u16string(row[3].val.lpwstr), u"");
    // The length is in bytes and includes the terminating zero, so an empty text has one 2-byte
    // character.
    EXPECT_EQ(row[3].wLenData, 2);
    LocalFree(buffer);
  }
  // Read by name along a walk (the walk keeps only the named values).
  CEPROPID named[] = {kCodeProp, kQtyProp};
  std::vector<std::u16string> codes;
  for (CEOID oid = CeSeekDatabase(h, CEDB_SEEK_BEGINNING, 0, nullptr); oid;
       oid = CeSeekDatabase(h, CEDB_SEEK_CURRENT, 1, nullptr)) {
    LPBYTE buffer = nullptr;
    DWORD size = 0;
    WORD count = 2;
    ASSERT_EQ(CeReadRecordProps(h, CEDB_ALLOWREALLOC, &count, named, &buffer, &size), oid);
    const auto* values = reinterpret_cast<CEPROPVAL*>(buffer);
    // An empty text must not be reported as missing, though nothing but its id is stored.
    EXPECT_EQ(values[0].wFlags & CEDB_PROPNOTFOUND, 0);
    codes.push_back(values[0].val.lpwstr);
    LocalFree(buffer);
  }
  EXPECT_EQ(codes, (std::vector<std::u16string>{u"", u"code", u""}));

  // A text emptied and filled again, and a row written over in the older form.
  CEPROPVAL emptied[] = {Text(kCode, u"")};
  ASSERT_EQ(CeWriteRecordProps(h, full, 1, emptied), full);
  CEPROPVAL filled[] = {Text(kNote, u"note")};
  ASSERT_EQ(CeWriteRecordProps(h, empty, 1, filled), empty);
  ASSERT_EQ(CeSeekDatabase(h, CEDB_SEEK_CEOID, full, nullptr), full);
  EXPECT_EQ(TextOf(h, kCodeProp), u"");
  ASSERT_EQ(CeSeekDatabase(h, CEDB_SEEK_CEOID, empty, nullptr), empty);
  EXPECT_EQ(TextOf(h, PROPID_FROM(kNote, CEVT_LPWSTR)), u"note");
  EXPECT_EQ(TextOf(h, kCodeProp), u"");
  // The row was put into the older form above, and writing the note rewrites it whole in the short
  // form: 4 + 4 + 8 + 16 = 32 bytes. Had the empty name and code kept their counts, it would be
  // 40.
  EXPECT_EQ(length(empty), 4 + 4 + 8 + 16);  // two ids alone, the number, the note
  CloseHandle(h);
}

// Every way a stored row can be damaged fails its read, by name or of every
// value, in a walk that goes on to the next row; a short value ending a row
// is read whole.
TEST_F(DbaseTest, EachKindOfDamageFailsItsRowAlone) {
  SORTORDERSPEC sort = {kQtyProp, 0};
  CeCreateDatabase(const_cast<LPWSTR>(u"Damage"), 0, 1, &sort);
  HANDLE h = Open(u"Damage", kQtyProp);
  // A 2-byte value placed last gives a row of 8 + 12 + 6 = 26 bytes, which is not a multiple of
  // four. A reader that fetched four bytes for it would run past the end of the row.
  constexpr CEPROPID kShortProp = PROPID_FROM(kNote, CEVT_I2);
  // Stored as: the number (8 bytes), the name "ab" (12), the short value (6).
  const char* damages[] = {
      "substr(props, 1, 24)",                                  // cut inside the last id
      "substr(props, 1, 25)",                                  // cut inside the last value
      "props || X'000000'",                                    // a piece of an id after the last
      "substr(props, 1, 12) || X'50' || substr(props, 14)",    // a text longer than the row
      "substr(props, 1, 12) || X'FFFFFFFF' || substr(props, 17)",  // a text's count at its largest
      "X'3F' || substr(props, 2)",                             // a kind that does not exist
  };
  std::vector<CEOID> rows;
  for (LONG q = 1; q <= 8; ++q) {
    CEPROPVAL shortValue = {};
    shortValue.propid = kShortProp;
    shortValue.val.iVal = static_cast<short>(-q);
    rows.push_back(AddRow(h, {Long(kQty, q), Text(kName, u"ab"), shortValue}));
    ASSERT_NE(rows.back(), 0u);
  }
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder_ + "/objectstore.db").c_str(), &db), SQLITE_OK);
    for (size_t i = 0; i < std::size(damages); ++i) {
      // The damages go to rows 2 to 7, so the walk starts on a good row and must reach a good one,
      // row 8, after six failures in a row.
      const std::string sql = std::string("UPDATE cedb_records SET props = ") + damages[i] +
                              " WHERE oid = " + std::to_string(rows[i + 1]);
      EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    sqlite3_close(db);
  }

  CEPROPID named[] = {kQtyProp, kShortProp};
  LONG q = 0;
  for (CEOID oid = CeSeekDatabase(h, CEDB_SEEK_BEGINNING, 0, nullptr); oid;
       oid = CeSeekDatabase(h, CEDB_SEEK_CURRENT, 1, nullptr)) {
    ++q;
    SCOPED_TRACE(q);
    const bool damaged = q >= 2 && q <= 7;
    LPBYTE buffer = nullptr;
    DWORD size = 0;
    WORD count = 2;
    CEOID read = CeReadRecordProps(h, CEDB_ALLOWREALLOC, &count, named, &buffer, &size);
    if (damaged) {
      EXPECT_EQ(read, 0u);
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
    } else {
      ASSERT_EQ(read, oid);
      const auto* values = reinterpret_cast<CEPROPVAL*>(buffer);
      EXPECT_EQ(values[0].val.lVal, q);
      EXPECT_EQ(values[1].val.iVal, -q);
    }
    LocalFree(buffer);
    // A second read of the same row, now of every value, must agree with the read by name. ReadRow
    // sets the buffer to null first, so the pointer just freed is not used again.
    const auto all = ReadRow(h, &buffer);
    EXPECT_EQ(all.size(), damaged ? 0u : 3u);
    if (damaged) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
    }
    LocalFree(buffer);
  }
  EXPECT_EQ(q, 8);
  CloseHandle(h);
}

// Seeks by position stay right while rows are added, moved, deleted and
// written by another process between them.
TEST_F(DbaseTest, PositionSeeksFollowEveryWrite) {
  SORTORDERSPEC sort = {kQtyProp, 0};
  CeCreateDatabase(const_cast<LPWSTR>(u"Places"), 0, 1, &sort);
  HANDLE h = Open(u"Places", kQtyProp);
  for (LONG q = 10; q <= 2000; q += 10) AddRow(h, {Long(kQty, q)});
  // Gives the quantity at the place sought, or -1 if the seek or the read fails. No quantity in
  // this test is negative, so -1 cannot be mistaken for a stored one.
  auto qtyAt = [&](DWORD seek, LONG n, DWORD* index = nullptr) -> LONG {
    if (!CeSeekDatabase(h, seek, static_cast<DWORD>(n), index)) return -1;
    LPBYTE buffer = nullptr;
    auto row = ReadRow(h, &buffer);
    LONG q = row.empty() ? -1 : row[0].val.lVal;
    LocalFree(buffer);
    return q;
  };
  // The quantities start at 10 in steps of 10, so index 150 holds (150 + 1) * 10 = 1510.
  EXPECT_EQ(qtyAt(CEDB_SEEK_BEGINNING, 150), 1510);
  const CEOID front = AddRow(h, {Long(kQty, 5)});
  // The new 5 takes index 0 and pushes the others back by one, so index 150 now holds 1500.
  EXPECT_EQ(qtyAt(CEDB_SEEK_BEGINNING, 150), 1500);
  CEPROPVAL moved = Long(kQty, 3000);
  // Changing the sort value from 5 to 3000 moves the row from the front to the end without
  // changing its oid, and the rows between shift forward again.
  ASSERT_EQ(CeWriteRecordProps(h, front, 1, &moved), front);
  EXPECT_EQ(qtyAt(CEDB_SEEK_BEGINNING, 150), 1510);
  EXPECT_EQ(qtyAt(CEDB_SEEK_END, 0), 3000);
  // From the end the offset counts backwards: 0 is 3000, 1 is 2000 and 2 is 1990.
  EXPECT_EQ(qtyAt(CEDB_SEEK_END, 2), 1990);
  const CEOID first = CeSeekDatabase(h, CEDB_SEEK_BEGINNING, 0, nullptr);
  ASSERT_TRUE(CeDeleteRecord(h, first));
  // With 10 deleted the order starts at 20, so index 150 holds 20 + 150 * 10 = 1520. The steps of
  // 5 and -3 that follow lead to indexes 155 and 152.
  EXPECT_EQ(qtyAt(CEDB_SEEK_BEGINNING, 150), 1520);
  DWORD index = 0;
  EXPECT_EQ(qtyAt(CEDB_SEEK_CURRENT, 5, &index), 1570);
  EXPECT_EQ(index, 155u);
  EXPECT_EQ(qtyAt(CEDB_SEEK_CURRENT, -3, &index), 1540);
  EXPECT_EQ(index, 152u);
  EXPECT_EQ(qtyAt(CEDB_SEEK_BEGINNING, 199), 3000);
  EXPECT_EQ(qtyAt(CEDB_SEEK_BEGINNING, 200), -1);

  // Rows written by another process count too.
  CloseHandle(h);
  // An SQLite connection must not be carried across a fork. With the store closed, parent and
  // child open the same file independently.
  wince::CloseObjectStore();
  int go[2], done[2];
  ASSERT_EQ(pipe(go), 0);
  ASSERT_EQ(pipe(done), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    char c = 0;
    // The child waits here until the parent has opened the database and made a seek by position.
    // Its row thus arrives after the parent has had a chance to remember places, which is the case
    // under test.
    if (read(go[0], &c, 1) != 1) _exit(2);
    HANDLE other = Open(u"Places", kQtyProp);
    c = AddRow(other, {Long(kQty, 1)}) != 0 ? 'y' : 'n';
    CloseHandle(other);
    wince::CloseObjectStore();
    // _exit ends the child without running the test program's exit handlers or flushing output
    // buffers copied from the parent.
    _exit(write(done[1], &c, 1) == 1 ? 0 : 2);
  }
  h = Open(u"Places", kQtyProp);
  EXPECT_EQ(qtyAt(CEDB_SEEK_BEGINNING, 150), 1520);
  char c = 0;
  ASSERT_EQ(write(go[1], "g", 1), 1);
  ASSERT_EQ(read(done[0], &c, 1), 1);
  waitpid(child, nullptr, 0);
  for (int fd : {go[0], go[1], done[0], done[1]}) close(fd);
  ASSERT_EQ(c, 'y');
  // The child's row with quantity 1 is now at index 0 and 20 at index 1, so index 150 holds 20 +
  // 149 * 10 = 1510. The parent made no write of its own that would have told it so.
  EXPECT_EQ(qtyAt(CEDB_SEEK_BEGINNING, 150), 1510);
  ASSERT_NE(CeSeekDatabase(h, CEDB_SEEK_CEOID, CeSeekDatabase(h, CEDB_SEEK_END, 0, nullptr), &index), 0u);
  // There are 201 rows now, so the last is at index 200. Seeking it by oid makes the store work
  // out the index from the row, not the row from the index.
  EXPECT_EQ(index, 200u);
  CloseHandle(h);
}

TEST_F(DbaseTest, CallsRefuseAHandleOfAnotherKind) {
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(CeSeekDatabase(event, CEDB_SEEK_BEGINNING, 0, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  WORD count = 0;
  // The pointers are null on purpose: the handle has to be refused before any of them is used.
  EXPECT_EQ(CeReadRecordPropsEx(event, 0, &count, nullptr, nullptr, nullptr, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // The event must still close normally, so the refused calls have neither closed it nor taken it
  // over.
  EXPECT_TRUE(CloseHandle(event));
}

TEST_F(DbaseTest, HandlesOfAClosedStoreAreStale) {
  CeCreateDatabase(const_cast<LPWSTR>(u"Old"), 0, 0, nullptr);
  HANDLE h = Open(u"Old", 0);
  ASSERT_NE(AddRow(h, {Long(kQty, 1)}), 0u);
  wince::CloseObjectStore();  // as when another device is chosen
  EXPECT_EQ(AddRow(h, {Long(kQty, 2)}), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  CloseHandle(h);
  CEOID oid = 0;
  // Nothing reopens the store explicitly; the first call after closing it does so, in the same
  // folder. The count of 1 below shows that the refused write left nothing behind.
  h = CeOpenDatabase(&oid, const_cast<LPWSTR>(u"Old"), 0, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CEOIDINFO info;
  ASSERT_TRUE(CeOidGetInfo(oid, &info));
  EXPECT_EQ(info.infDatabase.wNumRecords, 1);
  CloseHandle(h);
}

TEST_F(DbaseTest, RowCountIsSixteenBitsAndSaturates) {
  if (std::filesystem::is_directory("/dev/shm")) UseFolder(MakeFolder("/dev/shm"));  // many commits
  CEOID db = CeCreateDatabase(const_cast<LPWSTR>(u"Big"), 0, 0, nullptr);
  HANDLE h = Open(u"Big", 0);
  CEPROPVAL v = Long(kQty, 1);
  // 65536 rows are one more than 16 bits can count, so a count that was simply cut to a WORD would
  // read 0.
  for (int i = 0; i < 65536; ++i) ASSERT_NE(CeWriteRecordProps(h, 0, 1, &v), 0u);
  CEOIDINFO info;
  ASSERT_TRUE(CeOidGetInfo(db, &info));
  EXPECT_EQ(info.infDatabase.wNumRecords, 0xFFFF);  // not 0, which would read as empty
  CloseHandle(h);
}

// A batch inside a batch only counts: the outer one decides, and an inner
// one that gave up makes the whole keep nothing.
TEST_F(DbaseTest, NestedBatchesLandWithTheOuterOne) {
  ASSERT_NE(CeCreateDatabase(const_cast<LPWSTR>(u"Batch"), 0, 0, nullptr), 0u);
  HANDLE h = Open(u"Batch", 0);
  // Counts by walking, not through the stored row count, so it tells which rows a reader really
  // meets.
  auto rows = [&] {
    int n = 0;
    for (CEOID oid = CeSeekDatabase(h, CEDB_SEEK_BEGINNING, 0, nullptr); oid;
         oid = CeSeekDatabase(h, CEDB_SEEK_CURRENT, 1, nullptr))
      ++n;
    return n;
  };
  ASSERT_TRUE(wince::BeginObjectStoreBatch());
  ASSERT_TRUE(wince::BeginObjectStoreBatch());
  EXPECT_NE(AddRow(h, {Text(kName, u"inner")}), 0u);
  // Success here says no more than that the inner level was closed; the row is still part of the
  // outer batch, which goes on to take another.
  EXPECT_TRUE(wince::CommitObjectStoreBatch());
  EXPECT_NE(AddRow(h, {Text(kName, u"outer")}), 0u);
  EXPECT_TRUE(wince::CommitObjectStoreBatch());
  EXPECT_EQ(rows(), 2);

  ASSERT_TRUE(wince::BeginObjectStoreBatch());
  ASSERT_TRUE(wince::BeginObjectStoreBatch());
  // The write succeeds and gives an oid although the row will not last: inside a batch, a
  // successful write is settled by the outer commit.
  EXPECT_NE(AddRow(h, {Text(kName, u"given up")}), 0u);
  wince::AbandonObjectStoreBatch();
  // The outer commit must report failure, or its caller would take the rows as kept after the
  // inner level gave them up.
  EXPECT_FALSE(wince::CommitObjectStoreBatch());
  EXPECT_EQ(rows(), 2);
  CloseHandle(h);
}

TEST_F(DbaseTest, WrittenRowsSurviveAKilledProcess) {
  // Closed before the fork, so the child's store is opened by the child alone and dies with it.
  wince::CloseObjectStore();
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CeCreateDatabase(const_cast<LPWSTR>(u"Kept"), 0, 0, nullptr);
    HANDLE h = Open(u"Kept", 0);
    CEPROPVAL v = Text(kName, u"written");
    bool ok = CeWriteRecordProps(h, 0, 1, &v) != 0;
    HKEY key = nullptr;
    DWORD value = 42;
    // The registry value goes through the same open store, so the test covers both kinds of write.
    ok = ok && RegCreateKeyEx(HKEY_CURRENT_USER, u"Software\\Kept", 0, nullptr, 0, 0, nullptr, &key, nullptr) == 0 &&
         RegSetValueEx(key, u"answer", 0, REG_DWORD, reinterpret_cast<BYTE*>(&value), 4) == 0;
    char c = ok ? 'y' : 'n';
    if (write(ready[1], &c, 1) != 1) _exit(2);
    pause();  // killed here, with the store still open
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  // SIGKILL cannot be caught, so no closing code runs in the child, and what the parent finds had
  // to be committed when the calls returned. Data handed to the system outlives the process, so
  // this covers a killed program, not a loss of power.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  ASSERT_EQ(c, 'y');

  HANDLE h = Open(u"Kept", 0);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(TextOf(h, kNameProp), u"written");
  CloseHandle(h);
  HKEY key = nullptr;
  // The path is written in another case than at creation, so this also checks that key names
  // ignore case.
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"software\\kept", 0, 0, &key), 0);
  DWORD value = 0, size = 4;
  EXPECT_EQ(RegQueryValueEx(key, u"answer", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size), 0);
  EXPECT_EQ(value, 42u);
  RegCloseKey(key);
}

TEST_F(DbaseTest, AFullDiskFailsTheWriteAndKeepsEveryCommittedRow) {
  // The database is created before the fork so that the store file exists: the child adds its
  // present size to the limit.
  ASSERT_NE(CeCreateDatabase(const_cast<LPWSTR>(u"Full"), 0, 0, nullptr), 0u);
  wince::CloseObjectStore();
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Files may grow only a little: the disk fills after a few rows.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {};
    // The limit applies to each file the child writes, not to their sum, and it binds the child
    // alone, so the parent can write freely afterwards.
    limit.rlim_cur = limit.rlim_max = std::filesystem::file_size(wince::ObjectStorePath()) + 256 * 1024;
    setrlimit(RLIMIT_FSIZE, &limit);
    HANDLE h = Open(u"Full", 0);
    std::u16string text(2000, u'x');
    CEPROPVAL v = Text(kName, text.c_str());
    int written = 0;
    DWORD error = 0;
    // The bound keeps the test from running on for ever if the limit should not take effect;
    // reaching it fails the check in the parent.
    while (written < 100000) {
      if (!CeWriteRecordProps(h, 0, 1, &v)) {
        error = GetLastError();
        break;
      }
      ++written;
    }
    int out[2] = {written, static_cast<int>(error)};
    if (write(report[1], out, sizeof out) != sizeof out) _exit(2);
    _exit(0);
  }
  int got[2] = {};
  ASSERT_EQ(read(report[0], got, sizeof got), static_cast<ssize_t>(sizeof got));
  waitpid(child, nullptr, 0);
  close(report[0]);
  close(report[1]);
  // At least one row must have been written, or comparing the counts below would prove little.
  EXPECT_GT(got[0], 0);
  EXPECT_LT(got[0], 100000);
  EXPECT_EQ(got[1], static_cast<int>(ERROR_DISK_FULL));

  // Every row reported as written is there, and the store takes more.
  HANDLE h = Open(u"Full", 0);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  int rows = 0;
  for (CEOID oid = CeSeekDatabase(h, CEDB_SEEK_BEGINNING, 0, nullptr); oid;
       oid = CeSeekDatabase(h, CEDB_SEEK_CURRENT, 1, nullptr))
    ++rows;
  // Equality works both ways: no row reported as written is lost, and the row whose write failed
  // has not appeared.
  EXPECT_EQ(rows, got[0]);
  EXPECT_NE(AddRow(h, {Text(kName, u"after")}), 0u);
  CloseHandle(h);
}

TEST_F(DbaseTest, StoreFileIsOwnerOnly) {
  ASSERT_NE(CeCreateDatabase(const_cast<LPWSTR>(u"Any"), 0, 0, nullptr), 0u);
  // The -wal and -shm files are SQLite's companions in write-ahead mode. They exist while the
  // store is open and can hold the same data, so their permissions matter as much as the main
  // file's.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    struct stat st;
    ASSERT_EQ(stat((wince::ObjectStorePath() + suffix).c_str(), &st), 0) << suffix;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << suffix;
  }
}

TEST_F(DbaseTest, DamagedStoreFileIsReportedAndLeftAlone) {
  wince::CloseObjectStore();
  // A run of x's does not begin with SQLite's file header, so opening it fails as not being a
  // database.
  std::string garbage(8192, 'x');
  { std::ofstream(wince::ObjectStorePath(), std::ios::binary) << garbage; }
  EXPECT_EQ(CeCreateDatabase(const_cast<LPWSTR>(u"Any"), 0, 0, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
  HKEY key = nullptr;
  // The registry lives in the same file, so it has to fail too instead of starting an empty one.
  EXPECT_NE(RegCreateKeyEx(HKEY_CURRENT_USER, u"x", 0, nullptr, 0, 0, nullptr, &key, nullptr), 0);
  std::ifstream in(wince::ObjectStorePath(), std::ios::binary);
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Comparing the whole content shows that the file was not replaced by a new store, which would
  // destroy what might still be recovered.
  EXPECT_EQ(kept, garbage);
}

TEST_F(DbaseTest, TwoThreadsWriteAndReadAtOnce) {
  SORTORDERSPEC sort = {kQtyProp, 0};
  CEOID db = CeCreateDatabase(const_cast<LPWSTR>(u"Shared"), 0, 1, &sort);
  auto work = [](LONG base) {
    // Each thread opens its own handle, as the current row belongs to the handle and the seeks
    // would otherwise move each other's place. The bases 0 and 1000 keep the quantities apart:
    // 0-99 and 1000-1099.
    HANDLE h = Open(u"Shared", kQtyProp);
    for (LONG i = 0; i < 100; ++i) {
      CEPROPVAL v = Long(kQty, base + i);
      // ADD_FAILURE records the failure and goes on; an ASSERT here would just leave the lambda,
      // and the handle would stay open.
      if (!CeWriteRecordProps(h, 0, 1, &v)) ADD_FAILURE() << GetLastError();
      CeSeekDatabase(h, CEDB_SEEK_VALUEFIRSTEQUAL, reinterpret_cast<DWORD_PTR>(&v), nullptr);
    }
    CloseHandle(h);
  };
  std::thread a(work, 0), b(work, 1000);
  a.join();
  b.join();
  CEOIDINFO info;
  ASSERT_TRUE(CeOidGetInfo(db, &info));
  EXPECT_EQ(info.infDatabase.wNumRecords, 200);
}

// BQ_TRACE=dbase: each open, seek, write and delete with the database's
// name and rows, and no value of a row; an unknown channel name is said once.
TEST_F(DbaseTest, TheTraceNamesDatabasesAndRowCountsButNoValue) {
  // The database is created before tracing is switched on, so the expected output starts with the
  // open.
  const CEOID db = CreateSample();
  // The second name is misspelt on purpose, to bring out the message about an unknown channel.
  setenv("BQ_TRACE", "dbase,dbsae", 1);
  // Capturing starts before the setting is read, so that a message written while reading it is
  // caught as well.
  testing::internal::CaptureStderr();
  wince::ReadTraceSetting();
  HANDLE h = Open(u"Sample", kNameProp);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  const CEOID row = AddRow(h, {Text(kName, u"Zebra Holdings"), Real(kAmount, 4321.5)});
  CEPROPVAL name = Text(kName, u"zebra holdings");
  EXPECT_EQ(CeSeekDatabase(h, CEDB_SEEK_VALUEFIRSTEQUAL, reinterpret_cast<DWORD_PTR>(&name), nullptr), row);
  EXPECT_TRUE(CeDeleteRecord(h, row));
  CloseHandle(h);
  EXPECT_TRUE(CeDeleteDatabase(db));
  // Asks for the channel once more after the calls; the expected text has the message about the
  // unknown name a single time, so this must not repeat it.
  wince::TraceChannel("dbase").On();
  const std::string trace = testing::internal::GetCapturedStderr();
  unsetenv("BQ_TRACE");
  // Reading the setting again after the variable is gone switches tracing off for the tests that
  // follow in this process.
  wince::ReadTraceSetting();

  // The comparison is exact, so neither the name, in either spelling, nor the amount can appear
  // anywhere. The counts are those after each step: 1 once the row is added, 0 once it is deleted.
  EXPECT_EQ(trace,
            "[trace] no channel is called \"dbsae\"\n"
            "[dbase] open \"Sample\": rows 0\n"
            "[dbase] add row to \"Sample\": rows 1\n"
            "[dbase] seek \"Sample\" first equal value: found, rows 1\n"
            "[dbase] delete row of \"Sample\": rows 0\n"
            "[dbase] delete \"Sample\": rows 0\n");
}

}  // namespace
