// Every record layout field by field, every table's database name, type and
// sort orders, and that a layout built anywhere equals the table's own.
#include "expected_layouts.h"
#include "store_test_support.h"

#include <functional>
#include <map>
#include <memory>

namespace {

// Makes a fresh record from its class name, owned by the caller. A name missing from the map gives
// null rather than a failure here, so the caller has to check before using it; a layout added to
// the expectations needs an entry in this map as well.
std::unique_ptr<CRecord> MakeRecord(const std::string& name) {
  static const std::map<std::string, std::function<CRecord*()>> makers = {
      {"CTimeTrackingRecord", [] { return new CTimeTrackingRecord; }},
      {"CBillPaymentRecord", [] { return new CBillPaymentRecord; }},
      {"CReceivePaymentRecord", [] { return new CReceivePaymentRecord; }},
      {"CPaymentDepositRecord", [] { return new CPaymentDepositRecord; }},
      {"CCheckRegisterRecord", [] { return new CCheckRegisterRecord; }},
      {"CProductRecord", [] { return new CProductRecord; }},
      {"CCustomerRecord", [] { return new CCustomerRecord; }},
      {"CVendorRecord", [] { return new CVendorRecord; }},
      {"CStaffRecord", [] { return new CStaffRecord; }},
      {"CClassRecord", [] { return new CClassRecord; }},
      {"CAccountRecord", [] { return new CAccountRecord; }},
      {"CTermRecord", [] { return new CTermRecord; }},
      {"CPayrollItemRecord", [] { return new CPayrollItemRecord; }},
      {"CTaxCodeRecord", [] { return new CTaxCodeRecord; }},
      {"CPaymentMethodRecord", [] { return new CPaymentMethodRecord; }},
      {"CStockCheckRecord", [] { return new CStockCheckRecord; }},
      {"CLocationRecord", [] { return new CLocationRecord; }},
      {"CNameIndexRecord", [] { return new CNameIndexRecord; }},
      {"CLineItemRecord", [] { return new CLineItemRecord; }},
      {"CSalesRecord", [] { return new CSalesRecord; }},
      {"CEstimateRecord", [] { return new CEstimateRecord; }},
      {"CPurchaseOrderRecord", [] { return new CPurchaseOrderRecord; }},
      {"CBillRecord", [] { return new CBillRecord; }},
      {"CCardChargeRecord", [] { return new CCardChargeRecord; }},
      {"CCheckRecord", [] { return new CCheckRecord; }},
      {"CIncomingRecord", [] { return new CIncomingRecord; }},
      {"COutgoingRecord", [] { return new COutgoingRecord; }},
      {"CBrandRecord", [] { return new CBrandRecord; }},
      {"CSupplierRecord", [] { return new CSupplierRecord; }},
  };
  auto it = makers.find(name);
  return std::unique_ptr<CRecord>(it == makers.end() ? nullptr : it->second());
}

// Uses EXPECT throughout, so one wrong attribute does not hide the next; the text in where tells
// which layout, list and position a failure belongs to.
void ExpectField(const CField& actual, const FieldExpectation& expected, const std::string& where) {
  EXPECT_EQ(actual.m_wPropId, expected.id) << where;
  EXPECT_EQ(actual.m_dwType, expected.type) << where;
  EXPECT_EQ(Str(actual.m_strCaption), expected.caption) << where;
  EXPECT_EQ(Str(actual.m_strServerName), expected.serverName) << where;
  // m_bVisible is a BOOL, where a nonzero value other than 1 is also true, so it is brought to 1
  // or 0 before the comparison.
  EXPECT_EQ(actual.m_bVisible ? 1 : 0, expected.visible) << where;
}

// The layout's fields compared with their expected place and order.
void ExpectLayout(const CRecord& record, const LayoutExpectation& layout) {
  // Sorts the expected fields by place into three lists: index 0 the key, 1 m_fields, 2
  // m_extraFields. The order within a list is kept, because it is part of the layout. The pointers
  // point into layout.fields, which outlives them.
  std::vector<const FieldExpectation*> lists[3];
  for (const auto& f : layout.fields) lists[f.place].push_back(&f);
  // Has to be an ASSERT, because the next line reads element 0. It leaves this function alone, not
  // the test, so the caller goes on with the next layout.
  ASSERT_EQ(lists[0].size(), 1u) << layout.className;
  ExpectField(record.m_keyField, *lists[0][0], layout.className + " key");
  // Slot 0 stays null since the key is a single field compared above; the loop starts at 1, so
  // that place numbers can serve as indexes.
  const CFieldArray* actual[3] = {nullptr, &record.m_fields, &record.m_extraFields};
  for (int place = 1; place <= 2; ++place) {
    // The sizes must agree before the loop indexes the actual array by the expected count.
    ASSERT_EQ(actual[place]->GetSize(), static_cast<INT_PTR>(lists[place].size()))
        << layout.className << " list " << place;
    for (size_t i = 0; i < lists[place].size(); ++i) {
      ExpectField((*actual[place])[i], *lists[place][i],
                  layout.className + " list " + std::to_string(place) + " #" + std::to_string(i));
    }
  }
  // The expectations have no place for transient fields, so a layout that gains one fails here.
  EXPECT_EQ(record.m_transientFields.GetSize(), 0) << layout.className;
  EXPECT_FALSE(record.m_bValid) << layout.className;
}

TEST(Layouts, EveryLayoutFieldByField) {
  for (const auto& layout : ExpectedLayouts()) {
    std::unique_ptr<CRecord> record = MakeRecord(layout.className);
    ASSERT_TRUE(record) << layout.className;
    ExpectLayout(*record, layout);
    // A copy carries the same layout.
    CRecord copy(*record);
    // The copy is a plain CRecord made from a derived record, so this also checks that the layout
    // lies in the base class and needs nothing of the derived type.
    ExpectLayout(copy, layout);
  }
  // The customer search's records are built by a second constructor.
  CCustomerRecord searchResult(TRUE);
  for (const auto& layout : ExpectedLayouts()) {
    if (layout.className == "CCustomerRecord") ExpectLayout(searchResult, layout);
  }
}

TEST(Layouts, VisibleCounts) {
  // Counts the visible fields among those a record stores: the key, the sorted and the extra
  // fields, leaving transient ones out. Four stored fields with one hidden would give 3.
  auto visible = [](const CRecord& r) {
    CDWordArray ids;
    r.GetStoredPropIds(ids, TRUE);
    return ids.GetSize();
  };
  EXPECT_EQ(visible(CSalesRecord()), 20);
  EXPECT_EQ(visible(CEstimateRecord()), 17);
  EXPECT_EQ(visible(CPurchaseOrderRecord()), 15);
  EXPECT_EQ(visible(CBillRecord()), 14);
  EXPECT_EQ(visible(CCardChargeRecord()), 9);
  EXPECT_EQ(visible(CCheckRecord()), 9);
  EXPECT_EQ(visible(CIncomingRecord()), 9);
  EXPECT_EQ(visible(CReceivePaymentRecord()), 12);
  EXPECT_EQ(visible(CPaymentDepositRecord()), 7);
  EXPECT_EQ(visible(CCheckRegisterRecord()), 11);
}

struct TableExpectation {
  std::function<CTable*()> make;
  const char16_t* name;
  DWORD type;
  std::vector<WORD> sorts;  // key first, then the sorted fields
};

// Built once, on the first call, and shared by reference. Names are compared letter by letter, and
// the order in sorts counts: the product table has its key 0x66 first, then 0x51, 0x65 and 0x6b,
// which makes four sort orders.
const std::vector<TableExpectation>& ExpectedTables() {
  static const std::vector<TableExpectation> tables = {
      {[] { return new CProductTable; }, u"BrookmereProduct", 1688, {0x66, 0x51, 0x65, 0x6b}},
      {[] { return new CCustomerTable; }, u"BrookmereCustomer", 169, {0xca, 0x51, 0xc9}},
      {[] { return new CVendorTable; }, u"BrookmereVender", 192, {0xc9, 0x51, 0xdf}},
      {[] { return new CStaffTable; }, u"BrookmereStaff", 171, {0x64, 0x51, 0x65, 0x66}},
      {[] { return new CClassTable; }, u"BrookmereClass", 1659, {0x65, 0x51}},
      {[] { return new CAccountTable; }, u"BrookmereAccount", 199, {0xc9, 0x51, 0xca}},
      {[] { return new CTermTable; }, u"BrookmereTerm", 200, {0xc9, 0x51}},
      {[] { return new CPayrollItemTable; }, u"BrookmerePayRollItemWage", 269, {0xc9, 0x51, 0xcd}},
      {[] { return new CTaxCodeTable; }, u"BrookmereTaxCode", 201, {0xc9, 0x51}},
      {[] { return new CPaymentMethodTable; }, u"BrookmerePaymentMethod", 1606, {0xc9, 0x51}},
      {[] { return new CStockCheckTable; }, u"BrookmereStockCheck", 1880, {0x65, 0x66, 0x6d}},
      {[] { return new CLocationTable; }, u"BQLL", 1615, {0xc9, 0xcb}},
      {[] { return new CNameIndexTable; }, u"BQMR", 1613, {0, 1, 2, 3}},
      {[] { return new CTimeTrackingTable; }, u"BrookmereTimeTracking", 273, {0x70, 0x64, 0x71, 0x73}},
      {[] { return new CBillPaymentTable; }, u"BrookmereBillPayTransaction", 1604, {0x6b, 0x64, 0x6e, 0x6f}},
      {[] { return new CReceivePaymentTable; }, u"BQRPT", 1607, {0x68, 0x6b, 0x64, 0x6f}},
      {[] { return new CPaymentDepositTable; }, u"BQRPTDT", 1608, {0, 6, 4}},
      {[] { return new CCheckRegisterTable; }, u"BQCRT", 1612, {0x68, 0x6b, 0x64}},
      {[] { return new CLineItemTable; }, u"BrookmereItem", 1800, {0x50, 0x66}},
      {[] { return new CExpenseLineTable; }, u"BQEI", 1801, {0x50, 0x66}},
      {[] { return new CSalesTable; }, u"BrookmereSalesTransaction", 1601, {0x72, 0x7f, 0x65, 0x71}},
      {[] { return new CPurchaseOrderTable; }, u"BrookmerePOTransaction", 1602, {0x68, 0x6b, 0x64, 0x6f}},
      {[] { return new CBillTable; }, u"BrookmereBillTransaction", 1603, {0x6a, 0x6d, 0x64, 0x71}},
      {[] { return new CEstimateTable; }, u"BQET", 1610, {0x67, 0x6a, 0x64, 0x66}},
      {[] { return new CCardChargeTable; }, u"BQCCCT", 1609, {0x67, 0x6a, 0x64}},
      {[] { return new CCheckTable; }, u"BQCT", 1611, {0x67, 0x6a, 0x64}},
      {[] { return new CIncomingTable; }, u"BQITT", 1614, {0x66, 0x69, 0x64}},
      {[] { return new COutgoingTable; }, u"BQOGT", 1616, {0x66, 0x69, 0x64}},
  };
  return tables;
}

// Needs a device, unlike the Layouts tests, because the shapes are read back from databases really
// created.
class TableShapes : public DeviceTest {};

TEST_F(TableShapes, CreatedDatabasesHaveTheirNameTypeAndSortOrders) {
  for (const auto& expected : ExpectedTables()) {
    std::unique_ptr<CTable> table(expected.make());
    const std::u16string name(expected.name);
    EXPECT_EQ(Str(table->GetDbName()), name);
    EXPECT_EQ(table->GetDbType(), expected.type) << std::string(name.begin(), name.end());
    // Constructing a table must not open its database; that starts with Create.
    EXPECT_FALSE(table->IsOpen());
    ASSERT_TRUE(table->Create()) << std::string(name.begin(), name.end());
    // Read through a handle of its own, so the comparison rests on what the platform stored and
    // not on what the table object says.
    const DatabaseShape shape = ReadDatabaseShape(expected.name);
    ASSERT_TRUE(shape.exists);
    EXPECT_EQ(shape.type, expected.type);
    ASSERT_EQ(shape.sorts.size(), expected.sorts.size()) << std::string(name.begin(), name.end());
    const CRecord* layout = table->GetLayout();
    for (size_t i = 0; i < expected.sorts.size(); ++i) {
      const CField* field = layout->FindField(expected.sorts[i]);
      ASSERT_NE(field, nullptr);
      // A Windows CE property id carries the identifier in its high word and the data type in its
      // low word, so the high word alone is compared.
      EXPECT_EQ(HIWORD(shape.sorts[i].propid), expected.sorts[i]);
      // The key sorts text with case, the sorted fields without.
      const DWORD flags = (i > 0 && field->m_dwType == FIELD_STRING) ? CEDB_SORT_CASEINSENSITIVE : 0;
      // For the product table, 0x66 is the key and expects 0, while the text field 0x65 expects
      // the case-insensitive flag; a location's 0xcb holds a long and expects 0 although it is not
      // the key.
      EXPECT_EQ(shape.sorts[i].dwFlags, flags) << std::string(name.begin(), name.end()) << " #" << i;
    }
  }
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
