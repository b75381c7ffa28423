// The list screens filled from the property databases, each against two
// floors measured in the same run: the same rows read straight from SQLite,
// and the same rows read so and their texts put into the screen's own
// list box or grid directly, this one run in turns with the screen. The
// invoice list with 5,000 invoices, the deposit list with 5,000 deposits
// (each also with 10,000, against its 5,000), and the search dialog's
// completion over 10,000 products for a one-letter and a three-letter
// prefix (its list shows at most 500 entries). A table of ratios closes the
// run.
//
// The device folder lives on /dev/shm when it exists (BQ_BENCH_DIR chooses
// another place), and the screens run on the off-screen window system.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/appdata.h"
#include "app/controls/grid_ctrl_ex.h"
#include "app/controls/list_grid.h"
#include "app/dialogs/search_dlg.h"
#include "app/frame/default_backgrounds.h"
#include "app/services.h"
#include "gwes/screen.h"
#include "gwes/testdriver.h"
#include "sales/invoice_list_dlg.h"
#include "sales/payment_to_deposit_list_dlg.h"
#include "sales/wiring.h"
#include "wince/device.h"

#include "../bench_folder.h"
#include "../child_runs.h"
#include "../ratio_reporter.h"

namespace {

constexpr int kInvoices = 5000, kDeposits = 5000, kProducts = 10000, kShownAtMost = 500;
// The lists' second size, set against the first.
constexpr int kMoreRows = 10000;
constexpr WORD kInvId = 0x72, kInvStatus = 0x7f, kInvCustomer = 0x65, kInvTotal = 0x6c, kInvBalance = 0x86;
constexpr WORD kDepId = 0x0, kDepPaymentId = 0x6, kDepStatus = 0x4, kDepDate = 0x1, kDepCustomer = 0x7,
               kDepAmount = 0x8;
constexpr WORD kProductCode = 0x66, kProductName = 0x65;

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "bench_lists: %s failed\n", what);
    std::exit(1);
  }
}

CString Customer(int i) {
  CString name;
  // Every fourth one a job of a parent customer, as the list shows them.
  if (i % 4 == 0) name.Format(u"Parent %03d:Job %05d", (i * 37) % 300, i);
  else name.Format(u"Customer %05d", (i * 7919) % kMoreRows);
  return name;
}
// Names in mixed case, in an order unrelated to the codes.
CString ProductName(int i) {
  static const char16_t* const words[] = {u"Widget", u"gadget", u"Gizmo", u"bolt", u"NUT", u"washer", u"Screw", u"hinge"};
  CString name;
  name.Format(u"%s %05d", words[(i * 7) % 8], (i * 7919) % kProducts);
  return name;
}

struct Fixture {
  std::string folder;
  CAppData* app = nullptr;
  sqlite3* db = nullptr;
  sqlite3_stmt *invoices = nullptr, *deposits = nullptr, *products = nullptr;
  // The same reads over the lists' second size.
  sqlite3_stmt *moreInvoices = nullptr, *moreDeposits = nullptr;
  int invoicesHeld = 0, depositsHeld = 0;
};

sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  Check(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK, sql);
  return stmt;
}

void BindText(sqlite3_stmt* stmt, int index, const CString& text) {
  sqlite3_bind_text16(stmt, index, static_cast<LPCTSTR>(text), text.GetLength() * 2, SQLITE_TRANSIENT);
}

void Exec(sqlite3* db, const char* sql) { Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql); }

CString DepositAmount(int i) {
  CString amount;
  amount.Format(u"%d.50", i % 700);
  return amount;
}
short DepositId(int i) { return static_cast<short>(10 + i / kDeposits * kDeposits + (i % kDeposits * 3001) % kDeposits); }

// Rows from..count of the SQLite tables, as the property databases hold them.
void SqliteInvoices(int from, int count, sqlite3_stmt* addInvoice) {
  for (int i = from; i < count; ++i) {
    sqlite3_bind_int(addInvoice, 1, i + 10);
    BindText(addInvoice, 2, Customer(i));
    sqlite3_bind_double(addInvoice, 3, 10 + i % 90);
    Check(sqlite3_step(addInvoice) == SQLITE_DONE, "insert invoice");
    sqlite3_reset(addInvoice);
  }
}
void SqliteDeposits(int from, int count, sqlite3_stmt* addDeposit) {
  for (int i = from; i < count; ++i) {
    sqlite3_bind_int(addDeposit, 1, DepositId(i));
    sqlite3_bind_int(addDeposit, 2, i + 10);
    BindText(addDeposit, 3, Customer(i));
    BindText(addDeposit, 4, DepositAmount(i));
    Check(sqlite3_step(addDeposit) == SQLITE_DONE, "insert deposit");
    sqlite3_reset(addDeposit);
  }
}

// Invoices up to `count`, in the property database and (when given the
// statement) in SQLite.
void AddInvoices(Fixture& f, int count, sqlite3_stmt* addInvoice) {
  if (addInvoice != nullptr) SqliteInvoices(f.invoicesHeld, count, addInvoice);
  for (int i = f.invoicesHeld; i < count; ++i) {
    CSalesRecord invoice;
    invoice.SetShortById(kInvId, static_cast<short>(i + 10));
    invoice.SetShortById(kInvStatus, 2);
    invoice.SetStringById(kInvCustomer, Customer(i));
    invoice.SetDoubleById(kInvTotal, 10 + i % 90);
    invoice.SetDoubleById(kInvBalance, 10 + i % 90);
    invoice.m_bValid = TRUE;
    Check(f.app->m_salesTable.AddRecord(&invoice), "adding an invoice");
  }
  f.invoicesHeld = count;
}

// Deposits up to `count`: added in payment order, listed in deposit order
// (each block of 5,000 in an order of its own).
void AddDeposits(Fixture& f, int count, sqlite3_stmt* addDeposit) {
  if (addDeposit != nullptr) SqliteDeposits(f.depositsHeld, count, addDeposit);
  for (int i = f.depositsHeld; i < count; ++i) {
    CPaymentDepositRecord deposit;
    deposit.SetShortById(kDepId, DepositId(i));
    deposit.SetShortById(kDepPaymentId, static_cast<short>(i + 10));
    deposit.SetShortById(kDepStatus, 1);
    deposit.SetStringById(kDepDate, u"2026-03-05");
    deposit.SetStringById(kDepCustomer, Customer(i));
    deposit.SetStringById(kDepAmount, DepositAmount(i));
    deposit.m_bValid = TRUE;
    Check(f.app->m_paymentDepositTable.AddRecord(&deposit), "adding a deposit");
  }
  f.depositsHeld = count;
}

Fixture& TheFixture() {
  static Fixture* fixture = [] {
    auto* f = new Fixture;
    f->folder = NewBenchFolder("bench_lists_");
    Check(!f->folder.empty(), "mkdtemp");
    HoldFolder(f->folder);
    Check(wince::OpenDevice(f->folder + "/device"), "OpenDevice");
    gwes::EnsureApplication();
    gwes::test::SetModalTimeout(3600 * 1000);
    Services() = ProgramServices();
    WireSalesScreens(Services());
    f->app = new CAppData;
    EnsureDefaultBackgrounds(f->app);

    Check(sqlite3_open((f->folder + "/direct.db").c_str(), &f->db) == SQLITE_OK, "sqlite3_open");
    Exec(f->db,
         "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
         "CREATE TABLE invoices(id INTEGER, customer TEXT COLLATE NOCASE, status INTEGER, total REAL, balance REAL);"
         "CREATE INDEX i_customer ON invoices(customer);"
         "CREATE TABLE deposits(id INTEGER, payment INTEGER, status INTEGER, date TEXT, customer TEXT, amount TEXT);"
         "CREATE INDEX d_id ON deposits(id);"
         "CREATE TABLE more_invoices(id INTEGER, customer TEXT COLLATE NOCASE, status INTEGER, total REAL, balance REAL);"
         "CREATE INDEX mi_customer ON more_invoices(customer);"
         "CREATE TABLE more_deposits(id INTEGER, payment INTEGER, status INTEGER, date TEXT, customer TEXT, amount TEXT);"
         "CREATE INDEX md_id ON more_deposits(id);"
         "CREATE TABLE products(code TEXT, name TEXT COLLATE NOCASE);"
         "CREATE INDEX p_name ON products(name);"
         "BEGIN;");
    sqlite3_stmt* addInvoice = Prepare(f->db, "INSERT INTO invoices VALUES(?1, ?2, 2, ?3, ?3)");
    sqlite3_stmt* addDeposit = Prepare(f->db, "INSERT INTO deposits VALUES(?1, ?2, 1, '2026-03-05', ?3, ?4)");
    sqlite3_stmt* addProduct = Prepare(f->db, "INSERT INTO products VALUES(?1, ?2)");

    AddInvoices(*f, kInvoices, addInvoice);
    AddDeposits(*f, kDeposits, addDeposit);
    for (int i = 0; i < kProducts; ++i) {
      CString code;
      code.Format(u"P%05d", i);
      CProductRecord product;
      product.SetStringById(kProductCode, code);
      product.SetStringById(kProductName, ProductName(i));
      product.m_bValid = TRUE;
      Check(f->app->m_productTable.AddRecord(&product), "adding a product");
      BindText(addProduct, 1, code);
      BindText(addProduct, 2, ProductName(i));
      Check(sqlite3_step(addProduct) == SQLITE_DONE, "insert product");
      sqlite3_reset(addProduct);
    }
    // The floors of the second size hold every row at once.
    Exec(f->db, "INSERT INTO more_invoices SELECT * FROM invoices; INSERT INTO more_deposits SELECT * FROM deposits;");
    for (sqlite3_stmt* stmt : {addInvoice, addDeposit}) sqlite3_finalize(stmt);
    addInvoice = Prepare(f->db, "INSERT INTO more_invoices VALUES(?1, ?2, 2, ?3, ?3)");
    addDeposit = Prepare(f->db, "INSERT INTO more_deposits VALUES(?1, ?2, 1, '2026-03-05', ?3, ?4)");
    SqliteInvoices(kInvoices, kMoreRows, addInvoice);
    SqliteDeposits(kDeposits, kMoreRows, addDeposit);
    Exec(f->db, "COMMIT;");
    for (sqlite3_stmt* stmt : {addInvoice, addDeposit, addProduct}) sqlite3_finalize(stmt);
    f->invoices = Prepare(f->db, "SELECT id, customer, status, total, balance FROM invoices ORDER BY customer");
    f->deposits = Prepare(f->db, "SELECT id, payment, status, date, customer, amount FROM deposits ORDER BY id");
    f->products = Prepare(f->db, "SELECT code, name FROM products WHERE name >= ?1 ORDER BY name LIMIT ?2");
    f->moreInvoices = Prepare(f->db, "SELECT id, customer, status, total, balance FROM more_invoices ORDER BY customer");
    f->moreDeposits = Prepare(f->db, "SELECT id, payment, status, date, customer, amount FROM more_deposits ORDER BY id");
    return f;
  }();
  return *fixture;
}

// Runs `run(state)` inside a screen shown modally, then ends the screen.
template <class TDialog, class TRun>
void InScreen(benchmark::State& state, TDialog& dialog, int templateId, UINT exitCommand, TRun run) {
  gwes::test::OnModal(templateId, [&](HWND hwnd) {
    run(state);
    gwes::test::Command(hwnd, exitCommand);
  });
  dialog.DoModal();
}

// Each iteration times one of each fill, in turns (the first one first on
// every other iteration), so that what the machine does meanwhile falls on
// both alike: their mean times and the ratio of their sums.
template <class TMeasured, class TFloor>
void InTurns(benchmark::State& state, TMeasured measured, TFloor floor) {
  using Clock = std::chrono::steady_clock;
  Clock::duration measuredTime{}, floorTime{};
  bool measuredFirst = true;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    measuredFirst ? measured() : floor();
    const auto t1 = Clock::now();
    measuredFirst ? floor() : measured();
    const auto t2 = Clock::now();
    (measuredFirst ? measuredTime : floorTime) += t1 - t0;
    (measuredFirst ? floorTime : measuredTime) += t2 - t1;
    measuredFirst = !measuredFirst;
  }
  const double iterations = static_cast<double>(state.iterations());
  const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  state.counters[kMeasuredCounter] = ms(measuredTime) / iterations;
  state.counters[kFloorCounter] = ms(floorTime) / iterations;
  state.counters[kRatioCounter] = ms(measuredTime) / ms(floorTime);
}

// The invoice rows read from SQLite, their texts put into the screen's own
// box as the screen shows them (a parent's heading above its jobs).
void FillInvoicesFromSqlite(sqlite3_stmt* invoices, CComboBox& box) {
  box.ResetContent();
  CString lastHeading;
  while (sqlite3_step(invoices) == SQLITE_ROW) {
    const LONG id = sqlite3_column_int(invoices, 0);
    CString text(static_cast<const char16_t*>(sqlite3_column_text16(invoices, 1)));
    const int colon = text.Find(u':');
    if (colon >= 0) {
      const CString heading = text.Left(colon);
      if (heading != lastHeading) {
        box.SetItemData(box.AddString(heading), static_cast<DWORD_PTR>(-1));
        lastHeading = heading;
      }
      text = u"   " + text.Mid(colon + 1);
    }
    box.SetItemData(box.AddString(text), static_cast<DWORD_PTR>(id));
  }
  sqlite3_reset(invoices);
  box.SetCurSel(box.GetCount() - 1);
}

// The deposit rows read from SQLite, put into the screen's own grid as the
// screen shows them: an unticked, read-only row each.
void FillDepositsFromSqlite(sqlite3_stmt* deposits, CGridCtrl& grid) {
  grid.SetRowCount(1);
  grid.SetRedraw(FALSE);
  while (sqlite3_step(deposits) == SQLITE_ROW) {
    const int row = grid.InsertRow(u"");
    SetRowTick(grid, row, FALSE);
    grid.SetItemText(row, 1, static_cast<const char16_t*>(sqlite3_column_text16(deposits, 3)));
    grid.SetItemData(row, 1, sqlite3_column_int(deposits, 0));
    grid.SetItemText(row, 2, static_cast<const char16_t*>(sqlite3_column_text16(deposits, 4)));
    grid.SetItemText(row, 3, static_cast<const char16_t*>(sqlite3_column_text16(deposits, 5)));
    for (int col = 0; col < 4; ++col) SetCellReadOnly(&grid, row, col, TRUE);
  }
  sqlite3_reset(deposits);
  grid.SetRedraw(TRUE, TRUE);
}

void Screen_InvoiceList(benchmark::State& state) {
  TheFixture();
  CInvoiceListDlg list(nullptr);
  InScreen(state, list, CInvoiceListDlg::kPortraitTemplate, CInvoiceListDlg::kCmdExit, [&](benchmark::State& s) {
    for (auto _ : s) list.FillList();
    s.counters["rows"] = list.m_invoiceBox.GetCount();
  });
}
void Sqlite_InvoiceList(benchmark::State& state) {
  Fixture& f = TheFixture();
  for (auto _ : state) {
    int rows = 0;
    double sum = 0;
    while (sqlite3_step(f.invoices) == SQLITE_ROW) {
      auto* customer = static_cast<const char16_t*>(sqlite3_column_text16(f.invoices, 1));
      sum += sqlite3_column_int(f.invoices, 0) + sqlite3_column_int(f.invoices, 2) + customer[0] +
             sqlite3_column_double(f.invoices, 3) + sqlite3_column_double(f.invoices, 4);
      ++rows;
    }
    sqlite3_reset(f.invoices);
    benchmark::DoNotOptimize(sum);
    state.counters["rows"] = rows;
  }
}
// The screen's fill and its floor over the same rows, in turns.
void InTurns_InvoiceList(benchmark::State& state, sqlite3_stmt* floorRows) {
  CInvoiceListDlg list(nullptr);
  InScreen(state, list, CInvoiceListDlg::kPortraitTemplate, CInvoiceListDlg::kCmdExit, [&](benchmark::State& s) {
    InTurns(s, [&] { list.FillList(); }, [&] { FillInvoicesFromSqlite(floorRows, list.m_invoiceBox); });
    s.counters["rows"] = list.m_invoiceBox.GetCount();
  });
}
void InTurns_InvoiceList(benchmark::State& state) { InTurns_InvoiceList(state, TheFixture().invoices); }
// The floor with the second size against the floor with the first.
void InTurns_InvoiceFloors(benchmark::State& state) {
  Fixture& f = TheFixture();
  CInvoiceListDlg list(nullptr);
  InScreen(state, list, CInvoiceListDlg::kPortraitTemplate, CInvoiceListDlg::kCmdExit, [&](benchmark::State& s) {
    InTurns(s, [&] { FillInvoicesFromSqlite(f.moreInvoices, list.m_invoiceBox); },
            [&] { FillInvoicesFromSqlite(f.invoices, list.m_invoiceBox); });
  });
}
void InTurns_InvoiceList10000(benchmark::State& state) {
  Fixture& f = TheFixture();
  AddInvoices(f, kMoreRows, nullptr);
  InTurns_InvoiceList(state, f.moreInvoices);
}

void Screen_DepositList(benchmark::State& state) {
  TheFixture();
  CPaymentToDepositListDlg list(nullptr);
  InScreen(state, list, CPaymentToDepositListDlg::kPortraitTemplate, CPaymentToDepositListDlg::kCmdExit,
           [&](benchmark::State& s) {
             for (auto _ : s) list.Fill();
             s.counters["rows"] = list.m_grid.GetRowCount() - 1;
           });
}
void Sqlite_DepositList(benchmark::State& state) {
  Fixture& f = TheFixture();
  for (auto _ : state) {
    int rows = 0;
    double sum = 0;
    while (sqlite3_step(f.deposits) == SQLITE_ROW) {
      auto* date = static_cast<const char16_t*>(sqlite3_column_text16(f.deposits, 3));
      auto* customer = static_cast<const char16_t*>(sqlite3_column_text16(f.deposits, 4));
      auto* amount = static_cast<const char16_t*>(sqlite3_column_text16(f.deposits, 5));
      sum += sqlite3_column_int(f.deposits, 0) + sqlite3_column_int(f.deposits, 1) +
             sqlite3_column_int(f.deposits, 2) + date[0] + customer[0] + amount[0];
      ++rows;
    }
    sqlite3_reset(f.deposits);
    benchmark::DoNotOptimize(sum);
    state.counters["rows"] = rows;
  }
}
void InTurns_DepositList(benchmark::State& state, sqlite3_stmt* floorRows) {
  CPaymentToDepositListDlg list(nullptr);
  InScreen(state, list, CPaymentToDepositListDlg::kPortraitTemplate, CPaymentToDepositListDlg::kCmdExit,
           [&](benchmark::State& s) {
             InTurns(s, [&] { list.Fill(); }, [&] { FillDepositsFromSqlite(floorRows, list.m_grid); });
             s.counters["rows"] = list.m_grid.GetRowCount() - 1;
           });
}
void InTurns_DepositList(benchmark::State& state) { InTurns_DepositList(state, TheFixture().deposits); }
void InTurns_DepositFloors(benchmark::State& state) {
  Fixture& f = TheFixture();
  CPaymentToDepositListDlg list(nullptr);
  InScreen(state, list, CPaymentToDepositListDlg::kPortraitTemplate, CPaymentToDepositListDlg::kCmdExit,
           [&](benchmark::State& s) {
             InTurns(s, [&] { FillDepositsFromSqlite(f.moreDeposits, list.m_grid); },
                     [&] { FillDepositsFromSqlite(f.deposits, list.m_grid); });
           });
}
void InTurns_DepositList10000(benchmark::State& state) {
  Fixture& f = TheFixture();
  AddDeposits(f, kMoreRows, nullptr);
  InTurns_DepositList(state, f.moreDeposits);
}

// The completion's rows from SQLite: the names from the prefix on, at most
// as many as the list shows; with a list box, put into it.
template <class TAdd>
int SqliteCompletionRows(Fixture& f, const char16_t* prefix, TAdd add) {
  BindText(f.products, 1, prefix);
  sqlite3_bind_int(f.products, 2, kShownAtMost);
  int rows = 0;
  while (sqlite3_step(f.products) == SQLITE_ROW) {
    add(static_cast<const char16_t*>(sqlite3_column_text16(f.products, 0)),
        static_cast<const char16_t*>(sqlite3_column_text16(f.products, 1)));
    ++rows;
  }
  sqlite3_reset(f.products);
  return rows;
}
// The search dialog set up as the product search.
void ProductSearch(CSearchDlg& search) {
  search.m_pTable = &TheFixture().app->m_productTable;
  search.m_wDisplayProp = kProductName;
}
void Completion(benchmark::State& state, const char16_t* prefix) {
  CSearchDlg search(nullptr);
  ProductSearch(search);
  InScreen(state, search, CSearchDlg::kPortraitTemplate, CSearchDlg::kCmdExit, [&](benchmark::State& s) {
    for (auto _ : s) search.SetDlgItemText(CSearchDlg::kTextBox, prefix);  // the box's change fills the list
    s.counters["rows"] = static_cast<double>(search.m_entries.GetSize());
  });
}
void SqliteCompletion(benchmark::State& state, const char16_t* prefix) {
  Fixture& f = TheFixture();
  for (auto _ : state) {
    double sum = 0;
    const int rows = SqliteCompletionRows(f, prefix, [&](const char16_t* code, const char16_t* name) {
      sum += code[0] + name[0];
    });
    benchmark::DoNotOptimize(sum);
    state.counters["rows"] = rows;
  }
}
void InTurnsCompletion(benchmark::State& state, const char16_t* prefix) {
  Fixture& f = TheFixture();
  CSearchDlg search(nullptr);
  ProductSearch(search);
  InScreen(state, search, CSearchDlg::kPortraitTemplate, CSearchDlg::kCmdExit, [&](benchmark::State& s) {
    InTurns(
        s,
        [&] { search.SetDlgItemText(CSearchDlg::kTextBox, prefix); },
        [&] {
          search.m_list.ResetContent();
          SqliteCompletionRows(f, prefix, [&](const char16_t*, const char16_t* name) { search.m_list.AddString(name); });
        });
  });
}
void Screen_CompletionOneLetter(benchmark::State& state) { Completion(state, u"g"); }
void Sqlite_CompletionOneLetter(benchmark::State& state) { SqliteCompletion(state, u"g"); }
void InTurns_CompletionOneLetter(benchmark::State& state) { InTurnsCompletion(state, u"g"); }
void Screen_CompletionThreeLetters(benchmark::State& state) { Completion(state, u"gad"); }
void Sqlite_CompletionThreeLetters(benchmark::State& state) { SqliteCompletion(state, u"gad"); }
void InTurns_CompletionThreeLetters(benchmark::State& state) { InTurnsCompletion(state, u"gad"); }

}  // namespace

// The font library keeps its configuration until the process ends.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

#define LIST_BENCHMARK(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->Apply(Repeated)
LIST_BENCHMARK(Screen_InvoiceList);
LIST_BENCHMARK(Sqlite_InvoiceList);
LIST_BENCHMARK(InTurns_InvoiceList);
LIST_BENCHMARK(InTurns_InvoiceFloors);
LIST_BENCHMARK(Screen_DepositList);
LIST_BENCHMARK(Sqlite_DepositList);
LIST_BENCHMARK(InTurns_DepositList);
LIST_BENCHMARK(InTurns_DepositFloors);
LIST_BENCHMARK(Screen_CompletionOneLetter);
LIST_BENCHMARK(Sqlite_CompletionOneLetter);
LIST_BENCHMARK(InTurns_CompletionOneLetter);
LIST_BENCHMARK(Screen_CompletionThreeLetters);
LIST_BENCHMARK(Sqlite_CompletionThreeLetters);
LIST_BENCHMARK(InTurns_CompletionThreeLetters);
// Last: they add the second 5,000 rows.
LIST_BENCHMARK(InTurns_InvoiceList10000);
LIST_BENCHMARK(InTurns_DepositList10000);

int main(int argc, char** argv) {
  EndChildrenWithBenchmark("bench_lists");
  // The screens need no display: they run off-screen unless told otherwise.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  wince::SetTestMode(true);
  benchmark::Initialize(&argc, argv);
  TheFixture();
  // The raw reads are shown, not judged: a screen also fills its windows.
  std::vector<RatioRow> rows;
  for (const char* list : {"InvoiceList", "DepositList", "CompletionOneLetter", "CompletionThreeLetters"}) {
    const std::string name = list;
    rows.push_back({name + " / raw read", "Screen_" + name, "Sqlite_" + name, 0});
    rows.push_back({name + " / read + fill", "InTurns_" + name, "", 1.5});
    // The screen with 10,000 rows cannot run in turns with itself with 5,000:
    // its ratio over its floor, times the floor's own growth, over the
    // screen's ratio with 5,000.
    const std::string floors = name == "InvoiceList" ? "InTurns_InvoiceFloors" : "InTurns_DepositFloors";
    if (name.rfind("Completion", 0) != 0)
      rows.push_back({name + " 10,000 / 5,000", "InTurns_" + name + "10000", "", 2.2, {floors}, {"InTurns_" + name}});
  }
  RatioReporter reporter("ms", std::move(rows));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  Fixture& f = TheFixture();
  for (sqlite3_stmt* stmt : {f.invoices, f.deposits, f.products, f.moreInvoices, f.moreDeposits}) sqlite3_finalize(stmt);
  sqlite3_close_v2(f.db);
  delete f.app;
  wince::CloseObjectStore();
  std::filesystem::remove_all(f.folder);
  ReleaseFolder(f.folder);
  return 0;
}
