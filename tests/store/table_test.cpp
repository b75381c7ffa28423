// Table operations on a real object store: opening, creating, adding,
// converting, seeking, deleting by value, saving by key, the staff table's
// password rule and the name index.
#include "store_test_support.h"

#include <atomic>
#include <fstream>
#include <future>
#include <thread>

namespace {

class TableTest : public DeviceTest {};

// Makes a valid product with its key in 0x66 and its name in LIST_FULLNAME; a fresh record is
// invalid, and AddRecord would refuse it.
CProductRecord Product(LPCTSTR code, LPCTSTR fullName, LPCTSTR des = _T(""), LPCTSTR type = _T("Service")) {
  CProductRecord p;
  p.SetStringById(0x66, code);
  p.SetStringById(LIST_FULLNAME, fullName);
  p.SetStringById(0x65, des);
  p.SetStringById(0x6b, type);
  p.m_bValid = TRUE;
  return p;
}

// A product table that counts the rows it checks before deleting them.
class CountingProductTable : public CProductTable {
 public:
  // A delete by value calls this for a row it is about to delete. The override counts the call and
  // passes on the base class's answer, so the table behaves as before.
  BOOL CheckCurrentRow() override {
    ++checks;
    return CProductTable::CheckCurrentRow();
  }
  int checks = 0;
};

TEST_F(TableTest, MissingDatabaseIsCreatedOnFirstUse) {
  {
    CProductTable table;
    CProductRecord record;
    // The missing database is made and opened, then the read fails on the empty table and shows
    // the one box of this test.
    EXPECT_FALSE(table.ReadCurrent(&record));  // created, but holds no row
    EXPECT_EQ(ReadDatabaseShape(_T("BrookmereProduct")).sorts.size(), 4u);
  }
  {
    CCustomerTable table;
    CCeDBProp value;
    value.SetIdent(LIST_FULLNAME);
    value.SetString(_T("x"));
    EXPECT_TRUE(table.DeleteWhere(value));
    EXPECT_EQ(ReadDatabaseShape(_T("BrookmereCustomer")).sorts.size(), 3u);
  }
  {
    CTermTable table;
    CTermRecord term;
    term.SetStringById(0xc9, _T("Net 30"));
    term.m_bValid = TRUE;
    EXPECT_TRUE(table.AddRecord(&term));
    EXPECT_EQ(ReadDatabaseShape(_T("BrookmereTerm")).rows, 1);
  }
  std::vector<std::u16string> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], u"get current record error");
}

TEST_F(TableTest, DatabaseThatCannotBeCreatedIsReported) {
  CProductTable table;
  // Windows CE allows a database name 32 characters with its terminator, so creating this one has
  // to fail.
  table.SetDbName(_T("A name far longer than any database name may be"));
  CProductRecord p = Product(_T("A"), _T("A"));
  EXPECT_FALSE(table.AddRecord(&p));
  EXPECT_FALSE(table.IsOpen());
  const std::vector<std::u16string> boxes = TakeBoxes();
  // Create reports the failure first, then the open that called it reports its own: one cause, two
  // boxes.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].rfind(u"CreateDB ", 0), 0u);
  EXPECT_EQ(boxes[1].rfind(u"OpenDB:CreateDB ", 0), 0u);
  EXPECT_EQ(table.HasRows(), 0);
}

TEST_F(TableTest, OpenOnUnknownPropertyIsRefused) {
  CProductTable table;
  EXPECT_FALSE(table.Open(0x99));
  EXPECT_FALSE(table.IsOpen());
  // Taking the boxes empties the transcript, so the same single text can be expected again after
  // the search below.
  EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{u"master field is empty!"});
  CProductRecord record;
  EXPECT_EQ(table.FindByString(&record, 0x99, _T("x"), TRUE), 0);
  EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{u"master field is empty!"});
  EXPECT_TRUE(table.Open(0x66));
  EXPECT_TRUE(table.Open(0x66));  // reopens on the key
  EXPECT_EQ(table.GetSortProp(), 0x66);
}

TEST_F(TableTest, AddRefusesInvalidRecordAndAddsDuplicates) {
  CProductTable table;
  CProductRecord fresh;
  EXPECT_FALSE(table.AddRecord(&fresh));
  std::vector<std::u16string> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], u"Empty or Invalid record");
  EXPECT_EQ(boxes[1].rfind(u"ConvertRecord ", 0), 0u);
  EXPECT_EQ(table.HasRows(), 0);
  CProductRecord p = Product(_T("A1"), _T("Apple"));
  EXPECT_TRUE(table.AddRecord(&p));
  // AddRecord does not look for the key, so the same product goes in twice; SaveRecord is the call
  // that finds the old row.
  EXPECT_TRUE(table.AddRecord(&p));
  EXPECT_EQ(table.HasRows(), 2);
}

TEST_F(TableTest, RowsRoundTripByTypeAndMissingPropsStayCleared) {
  CCustomerTable table;
  CCustomerRecord c;
  c.SetStringById(0xca, _T("Ann"));
  c.SetStringById(LIST_FULLNAME, _T("Ann"));
  c.SetLongValue(c.FindField(0xd3), -70000);
  c.SetDoubleById(0xd5, 1234567.89);
  c.m_bValid = TRUE;
  ASSERT_TRUE(table.AddRecord(&c));
  CCustomerRecord back;
  ASSERT_TRUE(table.FindByString(&back, 0xca, _T("Ann"), TRUE));
  EXPECT_TRUE(back.m_bValid);
  EXPECT_EQ(back.GetLongValue(0xd3), -70000);
  EXPECT_EQ(back.GetDoubleValue(0xd5), 1234567.89);

  // A row holding only some of the layout's properties.
  CCeDBRecord row;
  CCeDBProp name;
  name.SetIdent(0xca);
  name.SetString(_T("Bob"));
  row.AddProp(&name);
  // The row has no 0xce, so this text would survive if the conversion filled in what it finds
  // without clearing the record first.
  back.SetStringById(0xce, _T("stale"));
  EXPECT_TRUE(table.ConvertCeRecord(&row, &back));
  EXPECT_TRUE(back.m_bValid);
  EXPECT_EQ(Str(back.GetStringValue(0xca)), u"Bob");
  EXPECT_EQ(Str(back.GetStringValue(0xce)), u"");
  EXPECT_FALSE(table.ConvertCeRecord(nullptr, &back));
}

TEST_F(TableTest, FindExactAndNearest) {
  CProductTable table;
  CProductRecord record;
  EXPECT_EQ(table.FindByString(&record, LIST_FULLNAME, _T(""), FALSE), 0);  // empty table
  EXPECT_FALSE(record.m_bValid);
  // Added out of order, so the sequence ABC, Banana, Cherry in the searches comes from the sort
  // order, not from the order of adding.
  for (LPCTSTR name : {_T("Banana"), _T("ABC"), _T("Cherry")}) {
    CProductRecord p = Product(name, name);
    ASSERT_TRUE(table.AddRecord(&p));
  }
  struct Case {
    const char16_t* text;
    BOOL exact;
    const char16_t* found;  // null: nothing found
  };
  // An inexact search lands on the first row at or after the text: Ban gives Banana, the empty
  // text gives ABC, and Zebra lies past Cherry and gives nothing. An exact search for Ban fails,
  // as a prefix is no match.
  const Case cases[] = {
      {u"abc", TRUE, u"ABC"},  // sorted text fields ignore case
      {u"Banana", TRUE, u"Banana"},
      {u"Ban", TRUE, nullptr},
      {u"Ban", FALSE, u"Banana"},
      {u"banana", FALSE, u"Banana"},
      {u"", FALSE, u"ABC"},
      {u"Zebra", FALSE, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << (&c - &cases[0]));
    record.SetStringById(0x66, _T("left over"));
    const int found = table.FindByString(&record, LIST_FULLNAME, c.text, c.exact);
    EXPECT_EQ(found != 0, c.found != nullptr) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    EXPECT_EQ(record.m_bValid != 0, c.found != nullptr);
    // After a miss the name is empty although an earlier case filled it in, so a failed search
    // clears the record.
    EXPECT_EQ(Str(record.GetStringValue(LIST_FULLNAME)), c.found ? c.found : u"");
  }
  // The key sorts with case.
  EXPECT_EQ(table.FindByString(&record, 0x66, _T("abc"), TRUE), 0);
  EXPECT_NE(table.FindByString(&record, 0x66, _T("ABC"), TRUE), 0);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(TableTest, FindByNumbers) {
  CLocationTable locations;
  // Added as 3, then 1. There is no row for 2, so the exact search fails and the inexact one goes
  // on to 3, which is South.
  for (LONG db : {3, 1}) {
    CLocationRecord loc;
    loc.SetStringById(0xc9, db == 1 ? _T("North") : _T("South"));
    loc.SetLongValue(loc.FindField(0xcb), db);
    loc.m_bValid = TRUE;
    ASSERT_TRUE(locations.AddRecord(&loc));
  }
  CLocationRecord found;
  EXPECT_TRUE(locations.FindByLong(&found, 0xcb, 1, TRUE));
  EXPECT_EQ(Str(found.GetStringValue(0xc9)), u"North");
  EXPECT_FALSE(locations.FindByLong(&found, 0xcb, 2, TRUE));
  EXPECT_TRUE(locations.FindByLong(&found, 0xcb, 2, FALSE));
  EXPECT_EQ(Str(found.GetStringValue(0xc9)), u"South");

  CReceivePaymentTable payments;
  CReceivePaymentRecord pay;
  pay.SetShortById(0x68, 12);
  pay.SetShortById(0x6f, 40);
  pay.m_bValid = TRUE;
  ASSERT_TRUE(payments.AddRecord(&pay));
  CReceivePaymentRecord back;
  EXPECT_TRUE(payments.FindByShort(&back, 0x6f, 40, TRUE));
  EXPECT_EQ(back.GetShortValue(0x68), 12);
}

TEST_F(TableTest, DeleteWhereDeletesEveryMatchingRow) {
  CountingProductTable table;
  for (LPCTSTR code : {_T("1"), _T("2"), _T("3"), _T("4")}) {
    CProductRecord p = Product(code, code, _T(""), code[0] == '4' ? _T("Discount") : _T("Service"));
    ASSERT_TRUE(table.AddRecord(&p));
  }
  // No row has this type, so the delete succeeds without a check and leaves the four rows.
  EXPECT_TRUE(table.DeleteWhereString(0x6b, _T("Subtotal")));
  EXPECT_EQ(table.checks, 0);
  EXPECT_EQ(table.HasRows(), 4);
  EXPECT_TRUE(table.DeleteWhereString(0x6b, _T("Service")));
  // Products 1 to 3 are Service and are checked once each; 4 is a Discount and stays.
  EXPECT_EQ(table.checks, 3);
  EXPECT_EQ(table.HasRows(), 1);
  CProductRecord left;
  EXPECT_TRUE(table.FindByString(&left, 0x66, _T("4"), TRUE));
}

TEST_F(TableTest, CheckCurrentRowKeepsOrderAndPosition) {
  CProductTable table;
  for (LPCTSTR des : {_T("b"), _T("a"), _T("c")}) {
    CProductRecord p = Product(des, des, des);
    ASSERT_TRUE(table.AddRecord(&p));
  }
  CProductRecord found;
  // Opens the table on 0x65 and stops on b, which lies between a and c, so a check that moved a
  // row either way would show.
  ASSERT_TRUE(table.FindByString(&found, 0x65, _T("b"), TRUE));
  // A delete relies on this: the check comes first, and a change of row or order would make the
  // delete hit another one.
  EXPECT_TRUE(table.CheckCurrentRow());
  EXPECT_EQ(table.GetSortProp(), 0x65);
  CProductRecord current;
  ASSERT_TRUE(table.ReadCurrent(&current));
  EXPECT_EQ(Str(current.GetStringValue(0x65)), u"b");
}

TEST_F(TableTest, CreateReplacesAndDeleteRemoves) {
  CProductTable table;
  EXPECT_TRUE(table.Delete());  // no database: nothing to do
  CProductRecord p = Product(_T("A"), _T("A"));
  ASSERT_TRUE(table.AddRecord(&p));
  // Create on an existing database deletes it with its row and leaves the new, empty one open.
  ASSERT_TRUE(table.Create());
  EXPECT_TRUE(table.IsOpen());
  EXPECT_EQ(table.HasRows(), 0);
  EXPECT_TRUE(table.Delete());
  EXPECT_FALSE(table.IsOpen());
  EXPECT_FALSE(ReadDatabaseShape(_T("BrookmereProduct")).exists);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(TableTest, HasRowsCreatesAndCounts) {
  CVendorTable table;
  EXPECT_EQ(table.HasRows(), 0);
  EXPECT_TRUE(ReadDatabaseShape(_T("BrookmereVender")).exists);
  CVendorRecord v;
  v.SetStringById(0xc9, _T("V"));
  v.m_bValid = TRUE;
  ASSERT_TRUE(table.AddRecord(&v));
  ASSERT_TRUE(table.Open(LIST_FULLNAME));
  EXPECT_EQ(table.HasRows(), 1);
  EXPECT_EQ(table.GetSortProp(), LIST_FULLNAME);  // counted without reopening
}

TEST_F(TableTest, FindIdsWhereInSortOrder) {
  CBillPaymentTable table;
  CCeDBProp bill;
  bill.SetIdent(0x6f);
  bill.SetShort(7);
  CDWordArray ids;
  ids.Add(99);
  EXPECT_EQ(table.FindIdsWhere(ids, bill), 0);
  EXPECT_EQ(ids.GetSize(), 0);
  for (short id : {1, 2, 3, 4}) {
    CBillPaymentRecord pay;
    pay.SetShortById(0x6b, id);
    // Payment 3 belongs to bill 8, so bill 7 matches 1, 2 and 4.
    pay.SetShortById(0x6f, id == 3 ? 8 : 7);
    pay.m_bValid = TRUE;
    ASSERT_TRUE(table.AddRecord(&pay));
  }
  ASSERT_EQ(table.FindIdsWhere(ids, bill), 3);
  std::vector<short> pdaids;
  for (int i = 0; i < ids.GetSize(); ++i) {
    // The ids are record ids of the store, which SeekToRecord takes directly; they are not the
    // values of 0x6b.
    ASSERT_TRUE(table.GetDatabase().SeekToRecord(ids[i]));
    CBillPaymentRecord pay;
    ASSERT_TRUE(table.ReadCurrent(&pay));
    pdaids.push_back(pay.GetShortValue(0x6b));
  }
  EXPECT_EQ(pdaids, (std::vector<short>{1, 2, 4}));
}

TEST_F(TableTest, SaveRecordAddsOrRewritesInPlace) {
  CProductTable table;
  CProductRecord p = Product(_T("A1"), _T("Apple"), _T("red"));
  ASSERT_TRUE(table.SaveRecord(&p));
  // The second save finds the key and rewrites the row, so one row remains.
  ASSERT_TRUE(table.SaveRecord(&p));
  EXPECT_EQ(table.HasRows(), 1);

  // A property the record does not store survives a rewrite.
  ASSERT_TRUE(table.SeekRecord(&p));
  CCeOwnedRecord row;
  ASSERT_TRUE(table.ReadCurrentRow(&row));
  // Adds 0x7f to the stored row without the record knowing of it, so the save below must leave in
  // place what the row holds beyond the record's own fields.
  CCeDBProp* extra = row.NewProp();
  extra->SetIdent(0x7f);
  extra->SetLong(42);
  row.AddProp(extra);
  ASSERT_TRUE(table.WriteCurrentRecord(&row));

  p.SetStringById(0x65, _T("green"));
  p.SetShortById(0x69, 32767);
  ASSERT_TRUE(table.SaveRecord(&p));
  EXPECT_EQ(table.HasRows(), 1);
  CProductRecord back;
  ASSERT_TRUE(table.FindByString(&back, 0x66, _T("A1"), TRUE));
  EXPECT_EQ(Str(back.GetStringValue(0x65)), u"green");
  EXPECT_EQ(back.GetShortValue(0x69), 32767);
  ASSERT_TRUE(table.SeekRecord(&p));
  CCeDBRecord stored;
  ASSERT_TRUE(table.ReadCurrentRow(&stored));
  ASSERT_NE(stored.GetPropFromIdent(0x7f), nullptr);
  EXPECT_EQ(stored.GetPropFromIdent(0x7f)->GetLong(), 42);

  // An invalid record over an existing key changes nothing.
  p.SetStringById(0x65, _T("blue"));
  p.m_bValid = FALSE;
  EXPECT_FALSE(table.SaveRecord(&p));
  EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{u"Empty or Invalid record"});
  ASSERT_TRUE(table.FindByString(&back, 0x66, _T("A1"), TRUE));
  EXPECT_EQ(Str(back.GetStringValue(0x65)), u"green");
}

TEST_F(TableTest, ShortKeysWithIdZeroSeekOnTheKey) {
  // The deposit layout's key has property id 0: saving after a seek on
  // another property must still find the row by its key.
  CPaymentDepositTable table;
  CPaymentDepositRecord d;
  d.SetShortById(0, 5);
  d.SetShortById(6, 9);
  d.SetStringById(8, _T("12.50"));
  d.m_bValid = TRUE;
  ASSERT_TRUE(table.SaveRecord(&d));
  CPaymentDepositRecord back;
  // Leaves the table sorted on property 6. The save that follows has to change to property 0 by
  // itself; a search for key 5 among the values of 6 would miss the row and add a second.
  ASSERT_TRUE(table.FindByShort(&back, 6, 9, TRUE));
  EXPECT_EQ(Str(back.GetStringValue(8)), u"12.50");
  back.SetStringById(8, _T("13.00"));
  ASSERT_TRUE(table.SaveRecord(&back));
  EXPECT_EQ(table.HasRows(), 1);
}

TEST_F(TableTest, PropertyZeroIsAnOrderOfItsOwnAndZeroAloneKeepsTheOrder) {
  // Deposits in id order (property 0) are in reverse payment order.
  CPaymentDepositTable table;
  for (short id : {1, 2, 3}) {
    CPaymentDepositRecord d;
    d.SetShortById(0, id);
    // Ids 1, 2, 3 get payments 9, 8, 7, so the first row by payment is id 3 and the first by id is
    // 1.
    d.SetShortById(6, static_cast<short>(10 - id));
    d.m_bValid = TRUE;
    ASSERT_TRUE(table.AddRecord(&d));
  }
  // Gives the id of the row the table stands on; -1 means that no row could be read.
  auto firstId = [&] {
    CPaymentDepositRecord r;
    return table.ReadCurrent(&r) ? r.GetShortValue(0) : -1;
  };
  CPaymentDepositRecord found;
  // Payment 8 belongs to id 2, which is the first row in neither order, so staying put and going
  // back to the start look different.
  ASSERT_TRUE(table.FindByShort(&found, 6, 8, TRUE));
  ASSERT_TRUE(table.Open(0));  // as it stands: still on the payment, on the row found
  EXPECT_EQ(table.GetSortProp(), 6);
  EXPECT_EQ(firstId(), 2);
  // Unlike Open, OpenFirst takes 0 as a property and goes to the first row in its order.
  ASSERT_TRUE(table.OpenFirst(0));
  EXPECT_EQ(table.GetSortProp(), 0);
  EXPECT_EQ(firstId(), 1);
  ASSERT_TRUE(table.FindByShort(&found, 6, 8, TRUE));
  ASSERT_TRUE(table.OpenOnKey());
  EXPECT_EQ(table.GetSortProp(), 0);
  EXPECT_EQ(firstId(), 1);

  // A layout whose key is not property 0 reopens on its key.
  CProductTable products;
  CProductRecord p = Product(_T("A"), _T("A"), _T("z"));
  ASSERT_TRUE(products.AddRecord(&p));
  ASSERT_TRUE(products.Open(0x65));
  ASSERT_TRUE(products.OpenOnKey());
  EXPECT_EQ(products.GetSortProp(), 0x66);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(TableTest, StaffRowsKeepNoPassword) {
  CStaffTable table;
  CStaffRecord s;
  s.SetStringById(0x64, _T("S1"));
  s.SetStringById(0x68, _T("secret"));
  s.m_bValid = TRUE;
  ASSERT_TRUE(table.AddRecord(&s));
  CStaffRecord back;
  ASSERT_TRUE(table.FindByString(&back, 0x64, _T("S1"), TRUE));
  EXPECT_EQ(Str(back.GetStringValue(0x68)), u"");
  // Both ways of writing are tried: the add above made the row, and this save rewrites it. The
  // text in 0x68 must reach the store by neither.
  ASSERT_TRUE(table.SaveRecord(&s));
  ASSERT_TRUE(table.FindByString(&back, 0x64, _T("S1"), TRUE));
  EXPECT_EQ(Str(back.GetStringValue(0x68)), u"");
}

TEST_F(TableTest, ShowLastErrorJoinsContextCodeAndSystemText) {
  SetLastError(ERROR_INVALID_PARAMETER);
  ShowLastError(_T("CreateDB"));
  const std::vector<std::u16string> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind(u"CreateDB 87:", 0), 0u);
  // Longer than the prefix, so a system text follows the code; its wording is left open. 87 is
  // ERROR_INVALID_PARAMETER.
  EXPECT_GT(boxes[0].size(), std::u16string(u"CreateDB 87:").size());
}

TEST_F(TableTest, NameIndexFindsByTypeAndExactName) {
  CNameIndexTable index;
  CNameIndexArray entries;
  EXPECT_EQ(index.ReadNameIndexEntries(entries, 1, 169), 0);
  struct Row {
    LONG index, db;
    LPCTSTR name;
  };
  for (const Row& r : {Row{1, 169, _T("Ann")}, Row{2, 192, _T("Acme")}, Row{3, 169, _T("Bob")},
                       Row{4, 169, _T("Ann")}}) {
    CNameIndexRecord e;
    e.SetLongValue(e.FindField(0), r.index);
    e.SetLongValue(e.FindField(1), r.db);
    e.SetStringById(2, r.name);
    e.m_bValid = TRUE;
    ASSERT_TRUE(index.AddRecord(&e));
  }
  // Asks for the entries whose property 1 is 169: indexes 1, 3 and 4, with the entry for 192 left
  // out.
  EXPECT_EQ(index.ReadNameIndexEntries(entries, 1, 169), 3);
  CNameIndexRecord found;
  ASSERT_NE(index.FindNameIndexEntry(&found, 169, _T("Ann")), nullptr);
  EXPECT_EQ(found.GetLongValue(0), 1);  // the first in "DB" order
  EXPECT_EQ(index.FindNameIndexEntry(&found, 169, _T("Acme")), nullptr);  // a vendor's name
  EXPECT_FALSE(found.m_bValid);
  // The exact name minds case, so ann does not match Ann.
  EXPECT_EQ(index.FindNameIndexEntry(&found, 169, _T("ann")), nullptr);
  EXPECT_TRUE(index.DeleteWhereLong(0, 4));
  EXPECT_EQ(index.ReadNameIndexEntries(entries, 1, 169), 2);
}

}  // namespace

namespace {

class DamagedStoreTest : public DeviceTest {};

// A store whose pages past its first are overwritten while the program is
// away; the program's table calls then meet the damage.
TEST_F(DamagedStoreTest, ATableOnAGarbledStoreSaysTheDeviceIsDamaged) {
  {
    // The block ends the table before the store is closed below. 400 rows with a long description
    // make the file larger than the eight pages asked for later.
    CProductTable table;
    for (int i = 0; i < 400; ++i) {
      CString code;
      code.Format(_T("P%04d"), i);
      CProductRecord p = Product(code, code, _T("a product described at some length to fill the pages"));
      ASSERT_TRUE(table.AddRecord(&p));
    }
  }
  TakeBoxes();
  wince::CloseObjectStore();
  const std::string file = wince::ObjectStorePath();
  const auto pages = std::filesystem::file_size(file) / 4096;
  ASSERT_GT(pages, 8u);
  {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // Starts past the first 4096 bytes, so the first page stays whole and the damage lies in the
    // later ones.
    f.seekp(4096);
    // Fills to the end with a fixed pattern, the low byte of i * 37 + 11, which begins 11, 48, 85,
    // so a run can be repeated.
    for (uintmax_t i = 4096; i < pages * 4096; ++i) f.put(static_cast<char>(i * 37 + 11));
  }
  CProductTable table;
  CProductRecord found;
  // The result is not checked; what counts is that the boxes shown name the folder and say it is
  // damaged.
  table.FindByString(&found, LIST_FULLNAME, _T("P0200"), TRUE);
  const std::vector<std::u16string> boxes = TakeBoxes();
  ASSERT_FALSE(boxes.empty());
  const std::string folder = wince::DeviceFolder();
  for (const std::u16string& box : boxes) {
    EXPECT_NE(box.find(std::u16string(folder.begin(), folder.end())), std::u16string::npos) << test_support::Utf8(box);
    EXPECT_NE(box.find(u"damaged"), std::u16string::npos) << test_support::Utf8(box);
  }
}

// Two threads, each with a table object of its own, make the same missing
// database at the same moment and add a row: neither takes the other's new
// database for an old one to delete, so both rows are kept.
TEST_F(TableTest, TwoThreadsMakingOneTableAtOnceKeepBothRows) {
  // The clash depends on timing, so it is tried 40 times, starting from a missing database.
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    std::atomic<int> ready{0};
    auto add = [&](short id) {
      CTimeTrackingTable table;
      CTimeTrackingRecord record;
      record.ClearValues();
      record.SetShortById(TIME_ID, id);
      record.m_bValid = TRUE;
      // Holds the thread until both have counted up, so the two AddRecord calls start close
      // together. The table has not opened its database yet, so making it falls after this point.
      ++ready;
      while (ready.load() < 2) std::this_thread::yield();
      return table.AddRecord(&record);
    };
    // Needs launch::async: a deferred call would run at get(), after add(1), which would wait
    // forever for the count to reach 2.
    std::future<BOOL> other = std::async(std::launch::async, add, short{2});
    EXPECT_TRUE(add(1));
    EXPECT_TRUE(other.get());
    CTimeTrackingTable table;
    ASSERT_EQ(table.HasRows(), 2);
    ASSERT_TRUE(table.Delete());
  }
}

}  // namespace
