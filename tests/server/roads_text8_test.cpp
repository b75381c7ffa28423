// Names and texts with odd characters between the handheld and the server:
// marks of XML and of lists (& < > " ' ; ,), line breaks, tabs, letters
// beyond ASCII and blanks around a name go both ways exactly as they stand,
// and a name that comes back down is the one already held, not a new one.
#include "sync_test_fixture.h"

#include "app/server_commands.h"
#include "server/logon.h"
#include "server/sync_jobs.h"
#include "wince/codepage.h"

#include <string>
#include <vector>

namespace {

// Names no list mark, XML mark or letter beyond ASCII may change.
const std::u16string kOddNames[] = {
    u"M\u00fcller & S\u00f6hne <B\u00e4ckerei>",
    u"O'Brien; \"Quay\", Ltd",
    u"\u674e\u8bb0\u8336\u5e84:Caf\u00e9 \u20ac",
    u"  Tide Mill\t ",
};

class RoadsText8Test : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    StartServer();
    Services().uploadNewNames.Wire([](CAppData& app) { UploadPendingNewComponents(app, nullptr); });
  }

  // The text as a JSON string.
  static std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default: out += c; break;
      }
    }
    return out + "\"";
  }
  // A customer of the server's own list under the name.
  void ServerHasCustomer(const std::u16string& name, const std::string& address, const std::string& notes = "") {
    const std::string utf8 = wince::ToUtf8(name);
    std::string json;
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"EX_FullName", utf8},
                                     {"EX_ListID", "C-" + std::to_string(++lists_)},
                                     {"Name", utf8},
                                     {"Address", address},
                                     {"Notes", notes}})
      json += std::string(json.empty() ? "[" : ",") + "[\"" + key + "\"," + JsonString(value) + "]";
    json += "]";
    ServerSql("INSERT INTO list_records(kind, full_name, fields) VALUES('customer', '" + SqlQuoted(utf8) + "', '" +
              SqlQuoted(json) + "')");
  }

  // One text of the server's store, as UTF-16; "(none)" when no row.
  std::u16string ServerText(const std::string& db, const std::string& sql, const std::u16string& bound = u"") const {
    std::u16string text = u"(none)";
    const std::string utf8 = wince::ToUtf8(bound);
    bool read = false;
    ForEachServerRow(
        db, sql,
        [&](sqlite3_stmt* stmt) {
          if (!bound.empty()) sqlite3_bind_text(stmt, 1, utf8.c_str(), -1, SQLITE_TRANSIENT);
        },
        [&](sqlite3_stmt* stmt) {
          if (read) return;
          read = true;
          if (sqlite3_column_text(stmt, 0) != nullptr)
            text = wince::FromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        });
    return text;
  }
  // Names of the kind the server holds written exactly so.
  int ServerHoldsExactly(const std::string& kind, const std::u16string& name) const {
    const std::u16string n = ServerText(
        "company.db", "SELECT count(*) FROM list_records WHERE kind = '" + kind + "' AND full_name = ?", name);
    return n == u"(none)" ? -1 : std::stoi(wince::ToUtf8(n));
  }

  // An invoice waiting for upload under the customer, with a note and one
  // line whose description is given.
  void PutInvoice(short id, const std::u16string& customer, const std::u16string& notes,
                  const std::u16string& description) {
    CSalesRecord invoice;
    invoice.m_keyField.m_sValue = id;
    invoice.SetShortById(SALES_STATUS, DOC_LOCAL);
    invoice.SetStringById(SALES_CUSTOMER, customer.c_str());
    invoice.SetStringById(SALES_NOTES, notes.c_str());
    AddOneLine(invoice);
    invoice.m_items[0].SetStringById(LINE_DES, description.c_str());
    invoice.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_salesTable.Open(0));
    ASSERT_TRUE(app_->m_salesTable.SaveRecord(&invoice));
  }
  // A text of the invoice the server took from the local id.
  std::u16string Uploaded(short id, const std::string& path) const {
    return ServerText("uploads.db", "SELECT json_extract(" + path + ") FROM uploads WHERE command = " +
                                        std::to_string(CMD_UPLOAD_INVOICE) + " AND local_id = " + std::to_string(id));
  }

  void LogOn() {
    app_->m_bLoggedOn = FALSE;
    ASSERT_TRUE(EnsureLoggedOn(*app_, FALSE));
  }

  int lists_ = 0;
};

// Customers the server lists with such names come down as they stand; an
// invoice taken for each goes up under that very name, its note and line
// text whole, and a second download finds each name held, once.
TEST_F(RoadsText8Test, ServerNamesComeDownAndGoUpUnchanged) {
  for (const std::u16string& name : kOddNames) ServerHasCustomer(name, "1 Quay & Dock\r\nPort <Avery>");
  ASSERT_EQ(SyncDownloadCustomers(*app_, nullptr), 1);
  const std::u16string notes = u"Back door; ring twice\r\n\"fragile\" & <urgent>\t\u00e9\u00fc\u20ac";
  const std::u16string description = u"Mug 'blue', 0.5l & <lid>\t\u4e2d\u6587 \u00e9";
  short id = 10;
  for (const std::u16string& name : kOddNames) {
    SCOPED_TRACE(wince::ToUtf8(name));
    CCustomerRecord held = app_->FindCustomer(name.c_str(), TRUE);
    ASSERT_TRUE(held.m_bValid);
    EXPECT_EQ(Str(held.GetStringValue(LIST_FULLNAME)), name);
    EXPECT_EQ(Str(held.GetStringValue(CUSTOMER_ADDRESS)), u"1 Quay & Dock\r\nPort <Avery>");
    PutInvoice(++id, name, notes, description);
  }
  ASSERT_EQ(UploadPendingInvoices(*app_, nullptr), 1);
  for (const std::u16string& box : TakeBoxes()) ADD_FAILURE() << wince::ToUtf8(box);
  id = 10;
  for (const std::u16string& name : kOddNames) {
    SCOPED_TRACE(wince::ToUtf8(name));
    ++id;
    EXPECT_EQ(StatusOf(SYNC_UPLOAD_INVOICE, id), DOC_SENT);
    EXPECT_EQ(Uploaded(id, "header, '$.CustomerID'"), name);
    EXPECT_EQ(Uploaded(id, "header, '$.Notes'"), notes);
    EXPECT_EQ(Uploaded(id, "lines, '$[0].ProductName'"), description);
  }

  ASSERT_EQ(SyncDownloadCustomers(*app_, nullptr), 1);
  const auto rows = RowsByText(app_->m_customerTable, LIST_FULLNAME);
  for (const std::u16string& name : kOddNames) EXPECT_EQ(rows.at(name), 1) << wince::ToUtf8(name);
  EXPECT_EQ(app_->m_nameIndexTable.HasRows(), 0);
}

// New customers and vendors made here with such names are sent as they
// stand and come down again as the rows already held.
TEST_F(RoadsText8Test, NewNamesGoUpAndComeBackAsTheSameNames) {
  for (const std::u16string& name : kOddNames) {
    AddNewCustomer(name.c_str());
    AddNewVendor((name + u" Supply").c_str());
  }
  LogOn();
  for (const std::u16string& box : TakeBoxes()) ADD_FAILURE() << wince::ToUtf8(box);
  EXPECT_EQ(app_->m_nameIndexTable.HasRows(), 0);
  for (const std::u16string& name : kOddNames) {
    SCOPED_TRACE(wince::ToUtf8(name));
    EXPECT_EQ(ServerHoldsExactly("customer", name), 1);
    EXPECT_EQ(ServerHoldsExactly("vendor", name + u" Supply"), 1);
  }

  ASSERT_EQ(SyncDownloadCustomers(*app_, nullptr), 1);
  ASSERT_EQ(SyncDownloadVendorLists(*app_, nullptr), 1);
  const auto customers = RowsByText(app_->m_customerTable, LIST_FULLNAME);
  const auto vendors = RowsByText(app_->m_vendorTable, LIST_FULLNAME);
  for (const std::u16string& name : kOddNames) {
    SCOPED_TRACE(wince::ToUtf8(name));
    EXPECT_EQ(customers.count(name) ? customers.at(name) : 0, 1);
    EXPECT_EQ(vendors.count(name + u" Supply") ? vendors.at(name + u" Supply") : 0, 1);
    EXPECT_EQ(Str(app_->FindCustomer(name.c_str(), TRUE).GetStringValue(LIST_FULLNAME)), name);
  }
  EXPECT_EQ(app_->m_nameIndexTable.HasRows(), 0);
}

// A note longer than the store keeps, from the server, is cut at the
// store's limit before a character that would not fit whole, never through
// the middle of one; the fields beside it are whole.
TEST_F(RoadsText8Test, ATextCutAtTheStoresLimitKeepsWholeCharacters) {
  const size_t longest = CEDB_MAXPROPDATASIZE / sizeof(WCHAR) - 1;
  const struct {
    const char* name;
    size_t lettersBefore;  // of x, before the pair
    size_t kept;
  } cases[] = {
      {"the pair ends at the limit", longest - 2, longest},
      {"the limit falls inside the pair", longest - 1, longest - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string name = wince::FromUtf8(c.name);
    ServerHasCustomer(name, "1 Quay Road", std::string(c.lettersBefore, 'x') + "\xf0\x9f\x8d\xb5 tea");
    ASSERT_EQ(SyncDownloadCustomers(*app_, nullptr), 1);
    TakeBoxes();
    CCustomerRecord held = app_->FindCustomer(name.c_str(), TRUE);
    ASSERT_TRUE(held.m_bValid);
    const std::u16string notes = Str(held.GetStringValue(CUSTOMER_NOTES));
    ASSERT_EQ(notes.size(), c.kept);
    EXPECT_EQ(notes.substr(0, c.lettersBefore), std::u16string(c.lettersBefore, u'x'));
    EXPECT_EQ(notes.substr(c.lettersBefore), c.kept > c.lettersBefore ? u"\U0001F375" : u"");
    EXPECT_EQ(Str(held.GetStringValue(CUSTOMER_ADDRESS)), u"1 Quay Road");
  }
}

}  // namespace
