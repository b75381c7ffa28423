// The framework's property-database classes, used the way the local tables use them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "mfc/cedb.h"
#include "wince/device.h"
#include "../support/temp_folder.h"

namespace {

// Drives the property-database classes through a table's whole life: create, open, add, seek,
// read, rewrite, delete, and the error left by a failed call. Each test starts on a device opened
// over a new folder, so no table carries over between tests. CreateProducts leaves the table
// closed, so a test must open it before AddProduct can add rows. The property passed to Open picks
// the sort order, and with it the order of every walk and the key that seeks compare. Reads and
// rewrites act on the current row that the last seek left.
constexpr WORD kCode = 0x66, kName = 0x51, kPrice = 0x67, kQty = 0x69;

class CeDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test_support::NewFolder("bq-cedb");
    ASSERT_FALSE(folder_.empty());
    ASSERT_TRUE(wince::OpenDevice(folder_));
  }
  void TearDown() override {
    // The store is closed before its folder is deleted beneath it.
    wince::CloseObjectStore();
    test_support::RemoveFolder(folder_);
  }
  std::string folder_;
};

// A row object that owns the values it adds, as the store's owned record does.
class OwnedRecord : public CCeDBRecord {
 public:
  // The returned pointer stays good while owned_ grows, since growth moves the unique_ptrs and not
  // the values they point to.
  CCeDBProp* NewProp() {
    owned_.push_back(std::make_unique<CCeDBProp>());
    return owned_.back().get();
  }

 private:
  // Values live as long as the row, so a row must outlast any use of the pointers given to
  // AddProp.
  std::vector<std::unique_ptr<CCeDBProp>> owned_;
};

// Products with a case-sensitive code key and a case-insensitive name order.
void CreateProducts(CCeDBDatabase& db) {
  // Only these two properties can be used to open the table in order; price and quantity have no
  // sort order.
  SORTORDERSPEC sorts[2] = {{PROPID_FROM(kCode, CEVT_LPWSTR), 0},
                            {PROPID_FROM(kName, CEVT_LPWSTR), CEDB_SORT_CASEINSENSITIVE}};
  // A failed ASSERT returns from this helper only, and the calling test runs on.
  ASSERT_TRUE(db.Create(u"BrookmereProduct", 1688, 2, sorts)) << GetLastError();
}

// Needs an open table. The code goes in through AddProp and the other three through AddProps, so
// both ways of filling a row are used. The order of adding is the order read back by index: code
// 0, name 1, price 2, quantity 3.
void AddProduct(CCeDBDatabase& db, const char16_t* code, const char16_t* name, double price, short qty) {
  OwnedRecord row;
  std::u16string scratch = code;  // copied into the value, so it may change afterwards
  CCeDBProp* p = row.NewProp();
  p->SetIdent(kCode);
  p->SetString(scratch.c_str());
  row.AddProp(p);
  scratch = u"overwritten";
  // These values sit on the stack and must stay in scope until AddRecord has run.
  CCeDBProp values[3] = {CCeDBProp(kName, CCeDBProp::Type_String), CCeDBProp(kPrice, CCeDBProp::Type_Double),
                         CCeDBProp(kQty, CCeDBProp::Type_Short)};
  values[0].SetString(name);
  values[1].SetDouble(price);
  values[2].SetShort(qty);
  row.AddProps(values, 3);
  ASSERT_TRUE(db.AddRecord(&row)) << GetLastError();
  ASSERT_NE(db.GetLastOid(), 0u);
}

// Gives a marker text instead of failing, so a wrong position shows up in the caller's comparison.
// The read would also move on if auto seek-next were set.
std::u16string NameOfCurrent(CCeDBDatabase& db) {
  CCeDBRecord row;
  if (!db.ReadCurrRecord(&row)) return u"<unreadable>";
  CCeDBProp* p = row.GetPropFromIdent(kName);
  return p ? p->GetString() : u"<none>";
}

TEST_F(CeDbTest, TableLifeCycle) {
  CCeDBDatabase db;
  EXPECT_FALSE(CCeDBDatabase::Exists(u"BrookmereProduct"));
  CreateProducts(db);
  EXPECT_FALSE(db.IsOpen());
  EXPECT_TRUE(CCeDBDatabase::Exists(u"BrookmereProduct"));
  EXPECT_TRUE(CCeDBDatabase::Exists(db.GetOid()));

  // Carries no value: its ident and type are enough to select the sort order.
  CCeDBProp key(kCode, CCeDBProp::Type_String);
  ASSERT_TRUE(db.Open(u"BrookmereProduct", &key));
  EXPECT_EQ(db.GetRecordCount(), 0);
  EXPECT_FALSE(db.SeekFirst());
  // Added out of key order on purpose of the walk below. By code the order is P1, P2, p1, as
  // capital P sorts before small p, which gives Gadget, widget, gizmo.
  AddProduct(db, u"P2", u"widget", 2.5, 7);
  AddProduct(db, u"P1", u"Gadget", 10, -3);
  AddProduct(db, u"p1", u"gizmo", 1, 1);
  EXPECT_EQ(db.GetRecordCount(), 3);

  // Exact seek on the key reads every property back by kind.
  CCeDBProp seek(kCode, CCeDBProp::Type_String);
  seek.SetString(u"P1");
  ASSERT_TRUE(db.SeekFirstEqual(seek));
  CCeDBRecord row;
  ASSERT_TRUE(db.ReadCurrRecord(&row));
  ASSERT_EQ(row.GetNumProps(), 4);
  EXPECT_EQ(row.GetOid(), db.GetCurrOid());
  EXPECT_EQ(std::u16string(row.GetPropFromIdent(kCode)->GetString()), u"P1");
  EXPECT_EQ(std::u16string(row.GetPropFromIndex(1)->GetString()), u"Gadget");
  EXPECT_EQ(row.GetPropFromIdent(kPrice)->GetDouble(), 10.0);
  EXPECT_EQ(row.GetPropFromIdent(kQty)->GetShort(), -3);
  // Four properties have indexes 0 to 3, so index 4 is the first one outside and gives null.
  EXPECT_EQ(row.GetPropFromIndex(4), nullptr);
  // Reading by another kind converts numbers and never gives a null text.
  EXPECT_EQ(row.GetPropFromIdent(kQty)->GetLong(), -3);
  EXPECT_EQ(row.GetPropFromIdent(kPrice)->GetShort(), 10);
  EXPECT_EQ(std::u16string(row.GetPropFromIdent(kQty)->GetString()), u"");

  // The key is case-sensitive: the walk in key order.
  ASSERT_TRUE(db.SeekToIndex(0));
  std::vector<std::u16string> names;
  // SeekToIndex already stands on the first row, so the body must read before SeekNext moves; a
  // plain while loop would miss that row.
  do names.push_back(NameOfCurrent(db));
  while (db.SeekNext());
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Gadget", u"widget", u"gizmo"}));

  // With auto seek-next each read moves on; past the last row reads fail
  // until the next seek.
  db.SetAutoSeekNext(TRUE);
  ASSERT_TRUE(db.SeekFirst());
  names.clear();
  while (db.ReadCurrRecord(&row)) names.push_back(row.GetPropFromIdent(kName)->GetString());
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Gadget", u"widget", u"gizmo"}));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_ITEMS));
  ASSERT_TRUE(db.SeekFirst());
  EXPECT_TRUE(db.ReadCurrRecord(&row));
  // From here a read leaves the position where it is.
  db.SetAutoSeekNext(FALSE);

  // Reopened on the name order: nearest and next-equal seeks ignore case.
  CCeDBProp nameSort(kName, CCeDBProp::Type_String);
  // Opened again without a Close in between. Ignoring case, the order is now Gadget, gizmo,
  // widget.
  ASSERT_TRUE(db.Open(u"BrookmereProduct", &nameSort));
  CCeDBProp name(kName, CCeDBProp::Type_String);
  name.SetString(u"GI");
  // Nearest means the first row not below the value: "GI" comes after Gadget and before gizmo, so
  // it lands on gizmo. "zzz" lies past widget, so that seek fails.
  ASSERT_TRUE(db.SeekNearest(name));
  EXPECT_EQ(NameOfCurrent(db), u"gizmo");
  name.SetString(u"zzz");
  EXPECT_FALSE(db.SeekNearest(name));
  name.SetString(u"GADGET");
  ASSERT_TRUE(db.SeekFirstEqual(name));
  EXPECT_EQ(db.GetCurrIndex(), 0u);
  // Gadget is the only match, and the next row, gizmo, differs.
  EXPECT_FALSE(db.SeekNextEqual(name));

  // Deleting the database closes it.
  ASSERT_TRUE(db.Delete());
  EXPECT_FALSE(db.IsOpen());
  EXPECT_FALSE(CCeDBDatabase::Exists(u"BrookmereProduct"));
}

TEST_F(CeDbTest, WriteCurrentRecordRewritesInPlace) {
  CCeDBDatabase db;
  CreateProducts(db);
  CCeDBProp key(kCode, CCeDBProp::Type_String);
  ASSERT_TRUE(db.Open(u"BrookmereProduct", &key));
  AddProduct(db, u"A", u"first", 1, 1);
  AddProduct(db, u"B", u"second", 2, 2);

  CCeDBProp seek(kCode, CCeDBProp::Type_String);
  seek.SetString(u"B");
  ASSERT_TRUE(db.SeekFirstEqual(seek));
  // Kept so the same row can be found again after the write and tried once more after its
  // deletion.
  CEOID oid = db.GetCurrOid();
  {
    OwnedRecord row;
    ASSERT_TRUE(db.ReadCurrRecord(&row));
    row.GetPropFromIdent(kPrice)->SetDouble(20);
    row.DeleteProp(kName);  // a value the write leaves out is kept
    // Ident 0x70 is in none of the values AddProduct stores, so the write has to add a property to
    // the row as well as change one.
    CCeDBProp* extra = row.NewProp();
    extra->SetIdent(0x70);
    extra->SetString(u"cust");
    row.AddProp(extra);
    ASSERT_TRUE(db.WriteCurrRecord(&row));
    // The same id shows that the row was rewritten and not replaced by a new one.
    EXPECT_EQ(db.GetLastOid(), oid);
  }
  EXPECT_EQ(db.GetRecordCount(), 2);
  ASSERT_TRUE(db.SeekToRecord(oid));
  CCeDBRecord row;
  ASSERT_TRUE(db.ReadCurrRecord(&row));
  EXPECT_EQ(row.GetPropFromIdent(kPrice)->GetDouble(), 20.0);
  EXPECT_EQ(std::u16string(row.GetPropFromIdent(kName)->GetString()), u"second");
  EXPECT_EQ(std::u16string(row.GetPropFromIdent(0x70)->GetString()), u"cust");

  // Delete the current row, then another by its id.
  ASSERT_TRUE(db.DeleteCurrRecord());
  // Deleting the current row leaves no current row, which reads as id 0, so a seek is needed
  // before the next use of the position.
  EXPECT_EQ(db.GetCurrOid(), 0u);
  ASSERT_TRUE(db.SeekFirst());
  ASSERT_TRUE(db.DeleteRecord(db.GetCurrOid()));
  EXPECT_EQ(db.GetRecordCount(), 0);
  // This id belonged to row B, deleted above; a second delete must fail.
  EXPECT_FALSE(db.DeleteRecord(oid));
}

TEST_F(CeDbTest, PropertyCopiesOwnTheirText) {
  CCeDBProp a(1, CCeDBProp::Type_String);
  a.SetString(u"owned");
  // The copy takes its own text, so changing the source must not reach it, and the two pointers
  // must differ.
  CCeDBProp b = a;
  a.SetString(u"changed");
  EXPECT_EQ(std::u16string(b.GetString()), u"owned");
  EXPECT_NE(b.GetString(), a.GetString());

  char16_t buffer[] = u"borrowed";
  CCeDBProp c(2, CCeDBProp::Type_String);
  // FALSE makes the value keep the caller's pointer instead of a copy. The buffer must then
  // outlive the value, and the change to its first letter shows through.
  c.SetString(buffer, FALSE);
  buffer[0] = u'B';
  EXPECT_EQ(std::u16string(c.GetString()), u"Borrowed");
  EXPECT_EQ(c.GetIdent(), 2);
  EXPECT_EQ(c.GetType(), CCeDBProp::Type_String);
  c.SetLong(5);  // the kind follows the setter
  EXPECT_EQ(c.GetPropID(), static_cast<CEPROPID>(PROPID_FROM(2, CEVT_I4)));
}

TEST_F(CeDbTest, FailuresLeaveTheLastError) {
  CCeDBDatabase db;
  EXPECT_FALSE(db.Open(u"Nothing"));
  // The error code is read straight after the failing call, before another call can replace it.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(db.IsOpen());
  CCeDBRecord row;
  // The table never opened, so both reading and adding must report failure.
  EXPECT_FALSE(db.ReadCurrRecord(&row));
  EXPECT_FALSE(db.AddRecord(&row));
  CreateProducts(db);
  CCeDBDatabase again;
  SORTORDERSPEC sort = {PROPID_FROM(kCode, CEVT_LPWSTR), 0};
  EXPECT_FALSE(again.Create(u"BrookmereProduct", 1, 1, &sort));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DUP_NAME));
  // Quantity was not given a sort order at creation, so it cannot be used to open the table.
  CCeDBProp notSorted(kQty, CCeDBProp::Type_Short);
  EXPECT_FALSE(again.Open(u"BrookmereProduct", &notSorted));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // Opening without a sort property is allowed.
  ASSERT_TRUE(again.Open(u"BrookmereProduct"));
  EXPECT_FALSE(again.ReadCurrRecord(&row));  // empty: no current row
  EXPECT_FALSE(again.WriteCurrRecord(&row));
}

}  // namespace
