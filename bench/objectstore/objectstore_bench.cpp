// The property databases against plain SQLite doing the same work.
//
// Both sides hold 100,000 rows with four sort orders (a case-sensitive text
// key, a case-insensitive name, a double and a long) and commit every added
// row on its own, with the store's settings (WAL, synchronous FULL). The
// files live on /dev/shm when it exists (BQ_BENCH_DIR chooses another
// place), so the figures compare the work of the two sides rather than the
// disk's syncs. A table of ratios (layer / SQLite) closes the run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "wince/dbase.h"
#include "wince/device.h"

#include "../bench_folder.h"
#include "../child_runs.h"
#include "../ratio_reporter.h"

namespace {

// The generators depend on this number. 100,000 is a multiple of 8 and shares no factor with 7919,
// so the row numbers 0 to 99,999 give 100,000 different names; another value can bring duplicates.
constexpr int kRows = 100000;
constexpr WORD kCode = 0x66, kName = 0x51, kPrice = 0x67, kQty = 0x69;
constexpr CEPROPID kCodeProp = PROPID_FROM(kCode, CEVT_LPWSTR), kNameProp = PROPID_FROM(kName, CEVT_LPWSTR),
                   kPriceProp = PROPID_FROM(kPrice, CEVT_R8), kQtyProp = PROPID_FROM(kQty, CEVT_I4);

// Widens byte by byte, which is right for ASCII, and the generated codes, names and prefixes are
// all ASCII.
std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The zero padding makes text order equal to number order up to 999,999: row 42 is C000042.
std::string CodeOf(int i) {
  char b[16];
  std::snprintf(b, sizeof b, "C%06d", i);
  return b;
}
// Names in mixed case, in an order unrelated to the codes.
std::string NameOf(int i) {
  // Row 1 gives words[7] and 7919, so "hinge 07919"; row 2 gives words[14 % 8] and 15838, so
  // "Screw 15838". The product i * 7919 stays within an int up to about row 271,000.
  static const char* const words[] = {"Widget", "gadget", "Gizmo", "bolt", "NUT", "washer", "Screw", "hinge"};
  char b[48];
  std::snprintf(b, sizeof b, "%s %05d", words[(i * 7) % 8], (i * 7919) % kRows);
  return b;
}
// Quarter steps from 0 to 1249.75, which a double holds exactly. Each price falls on 20 of the
// 100,000 rows; row 1 costs 31 * 0.25 = 7.75.
double PriceOf(int i) { return ((i * 31) % 5000) * 0.25; }
// Values 0 to 499, each on 200 of the 100,000 rows, so a seek for one has to pick the first of
// many equals.
LONG QtyOf(int i) { return (i * 13) % 500; }

// Both stores and the probes they share. The probe strings must stay unchanged after setup,
// because the benchmarks pass pointers into them.
struct Fixture {
  std::string folder;
  HANDLE byName = nullptr, byCode = nullptr, byPrice = nullptr, byQty = nullptr, writer = nullptr;
  sqlite3* db = nullptr;
  sqlite3_stmt *insert = nullptr, *equalName = nullptr, *nearName = nullptr, *equalQty = nullptr,
               *nearPrice = nullptr, *walk = nullptr, *atPosition = nullptr;
  std::vector<std::u16string> names, prefixes;
  std::vector<std::string> names8, prefixes8;
  std::vector<LONG> qtys;
  std::vector<DWORD> positions;
  std::vector<double> prices;
  int added = 0;
};

// Ends the whole run at the first failure, inside the timed loops too, so no ratio is printed from
// work that did not succeed.
void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "bench_objectstore: %s failed\n", what);
    std::exit(1);
  }
}

sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  Check(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK, sql);
  return stmt;
}

// The property values only point at the two local strings, which must therefore live until the
// write returns. Record id 0 asks for a new record. The walk reads values by index, so it relies
// on this order: code, name, price, quantity.
void LayerAdd(Fixture& f, HANDLE h, int i) {
  std::u16string code = Wide(CodeOf(i)), name = Wide(NameOf(i));
  CEPROPVAL v[4] = {};
  v[0].propid = kCodeProp, v[0].val.lpwstr = code.data();
  v[1].propid = kNameProp, v[1].val.lpwstr = name.data();
  v[2].propid = kPriceProp, v[2].val.dblVal = PriceOf(i);
  v[3].propid = kQtyProp, v[3].val.lVal = QtyOf(i);
  Check(CeWriteRecordProps(h, 0, 4, v) != 0, "CeWriteRecordProps");
  (void)f;
}

void SqliteAdd(Fixture& f, int i) {
  std::u16string code = Wide(CodeOf(i)), name = Wide(NameOf(i));
  // The length is in bytes, two for each char16_t. SQLITE_STATIC means SQLite keeps the pointer
  // without copying, so the strings have to outlive the step; the next call binds fresh ones
  // before stepping again.
  sqlite3_bind_text16(f.insert, 1, code.data(), static_cast<int>(code.size() * 2), SQLITE_STATIC);
  sqlite3_bind_text16(f.insert, 2, name.data(), static_cast<int>(name.size() * 2), SQLITE_STATIC);
  sqlite3_bind_double(f.insert, 3, PriceOf(i));
  sqlite3_bind_int(f.insert, 4, QtyOf(i));
  // No transaction is open around the insert, so this step also commits the row.
  Check(sqlite3_step(f.insert) == SQLITE_DONE, "insert");
  sqlite3_reset(f.insert);
}

// Builds both stores on the first call and returns the same object afterwards. main calls it
// before the benchmarks run, and their own calls stand outside the timed loops.
Fixture& TheFixture() {
  static Fixture* fixture = [] {
    auto* f = new Fixture;
    f->folder = NewBenchFolder("bench_objectstore_");
    Check(!f->folder.empty(), "mkdtemp");
    HoldFolder(f->folder);
    std::fprintf(stderr, "bench_objectstore: files in %s, %d rows\n", f->folder.c_str(), kRows);
    Check(wince::OpenDevice(f->folder), "OpenDevice");

    // These must agree with the SQLite schema below: the case-insensitive name order is the
    // counterpart of COLLATE NOCASE, and the other three are plain ascending orders.
    SORTORDERSPEC sorts[4] = {{kCodeProp, 0}, {kNameProp, CEDB_SORT_CASEINSENSITIVE}, {kPriceProp, 0}, {kQtyProp, 0}};
    Check(CeCreateDatabase(const_cast<LPWSTR>(u"Bench"), 1688, 4, sorts) != 0, "CeCreateDatabase");
    // With id 0 the database is opened by name and its id is stored here; the sorted handles below
    // are then opened by that id.
    CEOID oid = 0;
    f->writer = CeOpenDatabase(&oid, const_cast<LPWSTR>(u"Bench"), 0, 0, nullptr);
    for (int i = 0; i < kRows; ++i) LayerAdd(*f, f->writer, i);
    // One handle for each sort order, since the order is chosen when the database is opened. Each
    // handle keeps its own position, so a seek by quantity does not move the walk by name.
    for (auto [h, prop] : {std::pair{&f->byName, kNameProp}, {&f->byCode, kCodeProp}, {&f->byPrice, kPriceProp},
                           {&f->byQty, kQtyProp}}) {
      *h = CeOpenDatabase(&oid, nullptr, prop, 0, nullptr);
      Check(*h != INVALID_HANDLE_VALUE, "CeOpenDatabase");
    }

    // The same table as plain SQLite.
    Check(sqlite3_open((f->folder + "/direct.db").c_str(), &f->db) == SQLITE_OK, "sqlite3_open");
    // The indexes exist before the rows, so every insert maintains four of them, as the layer
    // maintains four sort orders. The index on name takes NOCASE from its column. SQLite index
    // entries end with the row id, so ordering by name and id needs no sort.
    Check(sqlite3_exec(f->db,
                       "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                       "CREATE TABLE products(id INTEGER PRIMARY KEY, code TEXT, name TEXT COLLATE NOCASE, "
                       "price REAL, qty INTEGER);"
                       "CREATE INDEX p_code ON products(code); CREATE INDEX p_name ON products(name);"
                       "CREATE INDEX p_price ON products(price); CREATE INDEX p_qty ON products(qty);",
                       nullptr, nullptr, nullptr) == SQLITE_OK,
          "schema");
    f->insert = Prepare(f->db, "INSERT INTO products(code, name, price, qty) VALUES(?1, ?2, ?3, ?4)");
    for (int i = 0; i < kRows; ++i) SqliteAdd(*f, i);
    f->equalName = Prepare(f->db, "SELECT id FROM products WHERE name = ?1 ORDER BY name, id LIMIT 1");
    f->nearName = Prepare(f->db, "SELECT id FROM products WHERE name >= ?1 ORDER BY name, id LIMIT 1");
    f->equalQty = Prepare(f->db, "SELECT id FROM products WHERE qty = ?1 ORDER BY qty, id LIMIT 1");
    f->nearPrice = Prepare(f->db, "SELECT id FROM products WHERE price >= ?1 ORDER BY price, id LIMIT 1");
    // The name index supplies the order only; the other columns are fetched from the table row by
    // row.
    f->walk = Prepare(f->db, "SELECT id, code, name, price, qty FROM products ORDER BY name, id");
    f->atPosition = Prepare(f->db, "SELECT id FROM products ORDER BY name, id LIMIT 1 OFFSET ?1");

    // A fixed seed gives the same probes on every run, and both sides read them from the same
    // lists.
    std::mt19937 random(42);
    for (int k = 0; k < 4096; ++k) {
      int i = static_cast<int>(random() % kRows);
      std::string name = NameOf(i);
      // Random letters are raised to upper case, so a name is found only if the comparison ignores
      // case.
      for (auto& c : name)
        if (random() % 2) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      f->names8.push_back(name);
      f->names.push_back(Wide(name));
      // One to eight characters, always shorter than the name, so the probe equals no row yet at
      // least one row follows it. "gIz" leads to "Gizmo 00002", the first Gizmo in name order.
      std::string prefix = name.substr(0, 1 + random() % 8);
      f->prefixes8.push_back(prefix);
      f->prefixes.push_back(Wide(prefix));
      f->qtys.push_back(QtyOf(i));
      // The added 0.1 puts the probe between two quarter steps, so "greater" and "greater or
      // equal" give the same row: 7.75 becomes 7.85 and finds 8.00. Above the highest price,
      // 1249.85 finds nothing.
      f->prices.push_back(PriceOf(i) + 0.1);
      f->positions.push_back(static_cast<DWORD>(random() % kRows));
    }
    return f;
  }();
  return *fixture;
}

// For seeks by value the third argument carries a pointer to the property value; for seeks by
// position the same argument is a plain number.
CEOID LayerSeek(HANDLE h, DWORD kind, const CEPROPVAL& v) {
  return CeSeekDatabase(h, kind, reinterpret_cast<DWORD_PTR>(&v), nullptr);
}

// Returns 0 when no row matches. The id is read before the reset, and the reset is needed because
// SQLite refuses to bind to a statement that is still stepping.
sqlite3_int64 SqliteSeek(sqlite3_stmt* stmt) {
  sqlite3_int64 id = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
  sqlite3_reset(stmt);
  return id;
}

void Layer_SeekFirstEqualText(benchmark::State& state) {
  Fixture& f = TheFixture();
  size_t k = 0;
  for (auto _ : state) {
    CEPROPVAL v = {};
    v.propid = kNameProp;
    v.val.lpwstr = f.names[k++ % f.names.size()].data();
    benchmark::DoNotOptimize(LayerSeek(f.byName, CEDB_SEEK_VALUEFIRSTEQUAL, v));
  }
}
void Sqlite_SeekFirstEqualText(benchmark::State& state) {
  Fixture& f = TheFixture();
  size_t k = 0;
  for (auto _ : state) {
    const std::u16string& name = f.names[k++ % f.names.size()];
    // The probe belongs to the fixture, so SQLite may use it without a copy. It is handed over as
    // UTF-16, the form the layer gets too, and the conversion counts in SQLite's time.
    sqlite3_bind_text16(f.equalName, 1, name.data(), static_cast<int>(name.size() * 2), SQLITE_STATIC);
    benchmark::DoNotOptimize(SqliteSeek(f.equalName));
  }
}
void Layer_SeekNearestText(benchmark::State& state) {
  Fixture& f = TheFixture();
  size_t k = 0;
  for (auto _ : state) {
    CEPROPVAL v = {};
    v.propid = kNameProp;
    v.val.lpwstr = f.prefixes[k++ % f.prefixes.size()].data();
    benchmark::DoNotOptimize(LayerSeek(f.byName, CEDB_SEEK_VALUEGREATER, v));
  }
}
void Sqlite_SeekNearestText(benchmark::State& state) {
  Fixture& f = TheFixture();
  size_t k = 0;
  for (auto _ : state) {
    const std::u16string& prefix = f.prefixes[k++ % f.prefixes.size()];
    sqlite3_bind_text16(f.nearName, 1, prefix.data(), static_cast<int>(prefix.size() * 2), SQLITE_STATIC);
    benchmark::DoNotOptimize(SqliteSeek(f.nearName));
  }
}
void Layer_SeekFirstEqualNumber(benchmark::State& state) {
  Fixture& f = TheFixture();
  size_t k = 0;
  for (auto _ : state) {
    CEPROPVAL v = {};
    v.propid = kQtyProp;
    v.val.lVal = f.qtys[k++ % f.qtys.size()];
    benchmark::DoNotOptimize(LayerSeek(f.byQty, CEDB_SEEK_VALUEFIRSTEQUAL, v));
  }
}
void Sqlite_SeekFirstEqualNumber(benchmark::State& state) {
  Fixture& f = TheFixture();
  size_t k = 0;
  for (auto _ : state) {
    sqlite3_bind_int(f.equalQty, 1, f.qtys[k++ % f.qtys.size()]);
    benchmark::DoNotOptimize(SqliteSeek(f.equalQty));
  }
}
void Layer_SeekNearestNumber(benchmark::State& state) {
  Fixture& f = TheFixture();
  size_t k = 0;
  for (auto _ : state) {
    CEPROPVAL v = {};
    v.propid = kPriceProp;
    v.val.dblVal = f.prices[k++ % f.prices.size()];
    benchmark::DoNotOptimize(LayerSeek(f.byPrice, CEDB_SEEK_VALUEGREATER, v));
  }
}
void Sqlite_SeekNearestNumber(benchmark::State& state) {
  Fixture& f = TheFixture();
  size_t k = 0;
  for (auto _ : state) {
    sqlite3_bind_double(f.nearPrice, 1, f.prices[k++ % f.prices.size()]);
    benchmark::DoNotOptimize(SqliteSeek(f.nearPrice));
  }
}

// The row at a random position of the name order. SQLite has no better way
// than stepping over the rows before it, so the figure shows the layer's
// positions costing no more than a search.
void Layer_SeekToPosition(benchmark::State& state) {
  Fixture& f = TheFixture();
  size_t k = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(CeSeekDatabase(f.byName, CEDB_SEEK_BEGINNING, f.positions[k++ % f.positions.size()], nullptr));
}
void Sqlite_SeekToPosition(benchmark::State& state) {
  Fixture& f = TheFixture();
  size_t k = 0;
  for (auto _ : state) {
    sqlite3_bind_int(f.atPosition, 1, static_cast<int>(f.positions[k++ % f.positions.size()]));
    benchmark::DoNotOptimize(SqliteSeek(f.atPosition));
  }
}

// A whole walk in name order, reading every row's values.
void Layer_WalkInOrder(benchmark::State& state) {
  Fixture& f = TheFixture();
  LPBYTE buffer = nullptr;
  DWORD size = 0;
  for (auto _ : state) {
    int rows = 0;
    double sum = 0;
    for (CEOID oid = CeSeekDatabase(f.byName, CEDB_SEEK_BEGINNING, 0, nullptr); oid;
         oid = CeSeekDatabase(f.byName, CEDB_SEEK_CURRENT, 1, nullptr)) {
      WORD count = 0;
      // CEDB_ALLOWREALLOC lets the call allocate the buffer and enlarge it when a record needs
      // more. The same buffer serves every row and iteration and is freed once after the loop. The
      // null property list asks for all properties.
      Check(CeReadRecordProps(f.byName, CEDB_ALLOWREALLOC, &count, nullptr, &buffer, &size) != 0, "read");
      auto* values = reinterpret_cast<CEPROPVAL*>(buffer);
      // Index 2 is the price and index 1 the name, in the order LayerAdd wrote them. The sum makes
      // the loop use what it read.
      sum += values[2].val.dblVal + values[1].val.lpwstr[0];
      ++rows;
    }
    benchmark::DoNotOptimize(sum);
    state.counters["rows"] = rows;
  }
  LocalFree(buffer);
}
void Sqlite_WalkInOrder(benchmark::State& state) {
  Fixture& f = TheFixture();
  for (auto _ : state) {
    int rows = 0;
    double sum = 0;
    while (sqlite3_step(f.walk) == SQLITE_ROW) {
      // The id and code are fetched though their values are dropped, so that SQLite also pays for
      // delivering every column, with text as UTF-16.
      sqlite3_column_int64(f.walk, 0);
      sqlite3_column_text16(f.walk, 1);
      auto* name = static_cast<const char16_t*>(sqlite3_column_text16(f.walk, 2));
      sum += sqlite3_column_double(f.walk, 3) + name[0] + sqlite3_column_int(f.walk, 4);
      ++rows;
    }
    // Rewinds the statement, so the next iteration walks from the first name again.
    sqlite3_reset(f.walk);
    benchmark::DoNotOptimize(sum);
    state.counters["rows"] = rows;
  }
}

// Adds go on past the 100,000 rows, one commit each.
void Layer_AddRow(benchmark::State& state) {
  Fixture& f = TheFixture();
  int i = kRows + f.added;
  // Past kRows the name, price and quantity repeat: row 100,001 differs from row 1 only in its
  // code, C100001. The adds therefore put duplicates into three of the four orders.
  for (auto _ : state) LayerAdd(f, f.writer, i++);
}
void Sqlite_AddRow(benchmark::State& state) {
  Fixture& f = TheFixture();
  int i = kRows + f.added;
  for (auto _ : state) SqliteAdd(f, i++);
}

BENCHMARK(Layer_SeekFirstEqualText)->Apply(Repeated);
BENCHMARK(Sqlite_SeekFirstEqualText)->Apply(Repeated);
BENCHMARK(Layer_SeekNearestText)->Apply(Repeated);
BENCHMARK(Sqlite_SeekNearestText)->Apply(Repeated);
BENCHMARK(Layer_SeekFirstEqualNumber)->Apply(Repeated);
BENCHMARK(Sqlite_SeekFirstEqualNumber)->Apply(Repeated);
BENCHMARK(Layer_SeekNearestNumber)->Apply(Repeated);
BENCHMARK(Sqlite_SeekNearestNumber)->Apply(Repeated);
BENCHMARK(Layer_SeekToPosition)->Apply(Repeated);
BENCHMARK(Sqlite_SeekToPosition)->Apply(Repeated);
BENCHMARK(Layer_WalkInOrder)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Apply(Repeated);
BENCHMARK(Sqlite_WalkInOrder)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Apply(Repeated);
// The fixed count makes both sides grow by the same number of rows. The adds are registered last,
// so in that order the seeks and walks before them work on the original 100,000 rows.
BENCHMARK(Layer_AddRow)->Iterations(10000)->Apply(Repeated);
BENCHMARK(Sqlite_AddRow)->Iterations(10000)->Apply(Repeated);

}  // namespace

int main(int argc, char** argv) {
  EndChildrenWithBenchmark("bench_objectstore");
  benchmark::Initialize(&argc, argv);
  TheFixture();
  std::vector<RatioRow> rows;
  // Each name must match a registered pair once Layer_ or Sqlite_ is put before it. The number is
  // the goal for layer time over SQLite time: 1.5 for reading, 2.0 for adding.
  for (const auto& [name, goal] : {std::pair{"SeekFirstEqualText", 1.5},
                                   {"SeekNearestText", 1.5},
                                   {"SeekFirstEqualNumber", 1.5},
                                   {"SeekNearestNumber", 1.5},
                                   {"SeekToPosition", 1.5},
                                   {"WalkInOrder", 1.5},
                                   {"AddRow", 2.0}})
    rows.push_back({std::string(name) + " / SQLite", std::string("Layer_") + name, std::string("Sqlite_") + name, goal});
  RatioReporter reporter("ns, walk in ms", std::move(rows));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  Fixture& f = TheFixture();
  // The prepared statements are still open, and plain sqlite3_close would refuse with SQLITE_BUSY;
  // the v2 form accepts them.
  sqlite3_close_v2(f.db);
  // Both stores are closed before the folder holding their files is removed.
  wince::CloseObjectStore();
  std::filesystem::remove_all(f.folder);
  ReleaseFolder(f.folder);
  return 0;
}
