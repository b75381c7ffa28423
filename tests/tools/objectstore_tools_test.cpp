// cedbtool and regtool, run as the user runs them, on a device folder of the test's own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>
#include "../support/temp_folder.h"

namespace {

// A code of -1 stays in place when the tool did not exit normally, so a check for 0, or for an
// exact exit code, fails after a crash.
struct ToolRun {
  int code = -1;
  QByteArray out, err;
};

std::string ToolPath(const char* name) {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

// Starts the tool, feeds it the input and waits for its end. The checks inside are EXPECT because
// GoogleTest's ASSERT macros need a function that returns void; after a failed start the caller
// still gets a result, with code -1.
ToolRun Tool(const char* name, const QStringList& args, const QByteArray& input = QByteArray()) {
  QProcess p;
  p.start(QString::fromStdString(ToolPath(name)), args);
  EXPECT_TRUE(p.waitForStarted(10000)) << name;
  p.write(input);
  // Closing the channel gives the tool the end of its input. A tool that reads to the end would
  // otherwise wait until the timeout.
  p.closeWriteChannel();
  EXPECT_TRUE(p.waitForFinished(60000));
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
          p.readAllStandardError()};
}

// Each test gets a new device folder and loses it afterwards, so databases and registry keys do
// not carry over from one test to the next.
class ToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string made = test_support::NewFolder("bq-tools");
    ASSERT_FALSE(made.empty());
    folder_ = QString::fromStdString(made);
  }
  void TearDown() override { std::filesystem::remove_all(folder_.toStdString()); }
  // Puts the device option ahead of the command, so the tests write only the command and its own
  // arguments.
  ToolRun Cedb(QStringList args, const QByteArray& input = QByteArray()) {
    return Tool("cedbtool", QStringList{"--device", folder_} + args, input);
  }
  ToolRun Reg(QStringList args) { return Tool("regtool", QStringList{"--device", folder_} + args); }
  QString folder_;
};

// The rows are given with "P1" before "A0" so that a dump in key order is distinguishable from one
// in input order. The values sit at the edges of their kinds: -32768 is the lowest i2 and
// 4294967295 the highest ui4. JSON has no NaN, and a double cannot hold every 64-bit filetime, so
// these two are written as strings.
const char kRows[] = R"({
  "type": 1688,
  "sorts": [{"id": 102, "kind": "lpwstr", "flags": []},
            {"id": 81, "kind": "lpwstr", "flags": ["caseinsensitive"]}],
  "rows": [
    {"props": [{"id": 102, "kind": "lpwstr", "value": "P1"},
               {"id": 81, "kind": "lpwstr", "value": "Gr\u00fc\u00dfe"},
               {"id": 103, "kind": "r8", "value": 0.1},
               {"id": 104, "kind": "r8", "value": "nan"},
               {"id": 105, "kind": "i2", "value": -32768},
               {"id": 106, "kind": "ui4", "value": 4294967295},
               {"id": 107, "kind": "bool", "value": true},
               {"id": 108, "kind": "blob", "value": "AAH/"},
               {"id": 109, "kind": "filetime", "value": "130000000000000000"}]},
    {"props": [{"id": 102, "kind": "lpwstr", "value": "A0"}, {"id": 81, "kind": "lpwstr", "value": ""}]}
  ]})";

// Leaves out everything but the properties, above all the oid, so that dumps of two databases can
// be compared. Output that is not valid JSON yields an empty array, which the size checks then
// report.
QJsonArray RowProps(const QByteArray& dump) {
  QJsonArray out;
  for (const auto& row : QJsonDocument::fromJson(dump).object().value("rows").toArray())
    out.append(row.toObject().value("props"));
  return out;
}

TEST_F(ToolsTest, CedbtoolAddsDumpsAndListsInOneForm) {
  ToolRun add = Cedb({"add", "BrookmereProduct", "--create"}, kRows);
  ASSERT_EQ(add.code, 0) << add.err.constData();
  ToolRun dump = Cedb({"dump", "BrookmereProduct"});
  ASSERT_EQ(dump.code, 0) << dump.err.constData();
  QJsonObject doc = QJsonDocument::fromJson(dump.out).object();
  EXPECT_EQ(doc.value("type").toInt(), 1688);
  EXPECT_EQ(doc.value("sorts"), QJsonDocument::fromJson(kRows).object().value("sorts"));
  QJsonArray rows = RowProps(dump.out);
  ASSERT_EQ(rows.size(), 2);
  // Walked in key order: "A0" before "P1"; every value as it was given.
  EXPECT_EQ(rows[1], QJsonDocument::fromJson(kRows).object().value("rows").toArray()[0].toObject().value("props"));
  // The oid is in the dump though the input had none. The copy below feeds it back in, so add has
  // to accept rows that carry one.
  EXPECT_GT(doc.value("rows").toArray()[0].toObject().value("oid").toInteger(), 0);

  // The dump is valid input: a copy dumps the same rows.
  ToolRun copy = Cedb({"add", "Copy", "--create"}, dump.out);
  ASSERT_EQ(copy.code, 0) << copy.err.constData();
  EXPECT_EQ(RowProps(Cedb({"dump", "Copy"}).out), rows);

  ToolRun list = Cedb({"list"});
  ASSERT_EQ(list.code, 0);
  // The list prints property ids in hexadecimal: 102 becomes 0x0066 and 81 becomes 0x0051. A sort
  // without flags ends after its kind.
  EXPECT_TRUE(list.out.contains("BrookmereProduct\ttype=1688\trows=2\tsorts=0x0066:lpwstr,0x0051:lpwstr:caseinsensitive"))
      << list.out.constData();
  EXPECT_TRUE(list.out.contains("Copy\ttype=1688\trows=2"));
}

TEST_F(ToolsTest, CedbtoolRefusesBadInputAndWritesNothing) {
  ASSERT_EQ(Cedb({"add", "T", "--create"}, kRows).code, 0);
  // The message is a part of the expected error text. In the batch case rows count from 0, so "row
  // 1" is the second one, whose 70000 is above the i2 limit of 32767.
  struct Bad {
    QStringList args;
    QByteArray input;
    const char* message;
  } cases[] = {
      {{"add", "Missing"}, kRows, "no such database"},
      {{"add", "T"}, "{\"rows\": [", "bad JSON"},
      {{"add", "T"}, R"({"rows": [{"props": [{"id": 1, "kind": "i4", "value": 1}]},
                                  {"props": [{"id": 1, "kind": "i2", "value": 70000}]}]})", "row 1"},
      {{"add", "T"}, R"({"rows": [{"props": [{"id": 1, "kind": "float", "value": 1}]}]})", "unknown \"kind\""},
      // A device text ends at its first zero: the rest would be lost.
      {{"add", "T"}, R"({"rows": [{"props": [{"id": 1, "kind": "lpwstr", "value": "a\u0000b"}]}]})",
       "does not fit kind lpwstr"},
      {{"dump", "Missing"}, "", "no such database"},
      {{"frobnicate"}, "", "unknown command"},
  };
  for (const auto& c : cases) {
    // The index comes from the address of c, which works only while the loop takes its elements by
    // reference.
    SCOPED_TRACE(testing::Message() << "row " << (&c - &cases[0]));
    ToolRun r = Cedb(c.args, c.input);
    EXPECT_NE(r.code, 0) << c.message;
    EXPECT_TRUE(r.err.contains(c.message)) << r.err.constData();
  }
  EXPECT_EQ(RowProps(Cedb({"dump", "T"}).out).size(), 2);  // the valid first row of a bad batch was not written
  // Calls Tool directly because Cedb would put the fixture's own existing folder in front.
  ToolRun nowhere = Tool("cedbtool", {"--device", folder_ + "/none", "list"});
  EXPECT_NE(nowhere.code, 0);
  EXPECT_TRUE(nowhere.err.contains("no device folder"));
}

TEST_F(ToolsTest, CedbtoolAddKeepsAllRowsOrNone) {
  ASSERT_EQ(Cedb({"add", "T", "--create"}, kRows).code, 0);
  QJsonArray rows;
  // 3000 texts of 1000 characters come to about 3 MB, well past the limit of 512 KB set below, so
  // the write must fail before all rows are stored.
  for (int i = 0; i < 3000; ++i)
    rows.append(QJsonObject{{"props", QJsonArray{QJsonObject{
                                          {"id", 102}, {"kind", "lpwstr"}, {"value", QString(1000, QChar(u'a' + i % 26))}}}}});
  QByteArray many = QJsonDocument(QJsonObject{{"rows", rows}}).toJson(QJsonDocument::Compact);
  // The disk fills part-way: no file may grow past 512 KB.
  QProcess p;
  // The modifier runs in the child between fork and exec, so the limit binds cedbtool and not the
  // test. With SIGXFSZ ignored, which survives exec, a write past the limit returns an error
  // instead of killing the tool, and the tool can still report it.
  p.setChildProcessModifier([] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{512 * 1024, 512 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
  });
  p.start(QString::fromStdString(ToolPath("cedbtool")), {"--device", folder_, "add", "T"});
  ASSERT_TRUE(p.waitForStarted(10000));
  p.write(many);
  p.closeWriteChannel();
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_NE(p.exitCode(), 0);
  QByteArray err = p.readAllStandardError();
  EXPECT_TRUE(err.contains("no row was added")) << err.constData();
  // This dump runs without the limit and must find just the two rows from before the failed batch.
  EXPECT_EQ(RowProps(Cedb({"dump", "T"}).out).size(), 2);
}

TEST_F(ToolsTest, DatabaseEntryWithASortCountOutOfRangeIsRefused) {
  // One count is too large and the other negative, so both ends of the range are tried.
  for (int count : {50, -1}) {
    SCOPED_TRACE(count);
    ASSERT_EQ(Cedb({"add", "T", "--create"}, kRows).code, 0);
    sqlite3* db = nullptr;
    // Changes the stored count behind the tool's back, in the SQLite file itself. The connection
    // is closed again before cedbtool opens the same file.
    ASSERT_EQ(sqlite3_open((folder_ + "/objectstore.db").toStdString().c_str(), &db), SQLITE_OK);
    std::string sql = "UPDATE cedb_databases SET nsorts = " + std::to_string(count);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    ToolRun list = Cedb({"list"});
    // Exactly 1 is required: a crash on the bad count would come back as -1 and must not count as
    // a refusal.
    EXPECT_EQ(list.code, 1) << list.err.constData();
    EXPECT_TRUE(list.err.contains("damaged")) << list.err.constData();
    // SetUp runs once per test and not once per count, so the folder is emptied here to let the
    // next round create its database anew.
    std::filesystem::remove_all(folder_.toStdString());
    std::filesystem::create_directory(folder_.toStdString());
  }
}

TEST_F(ToolsTest, RegtoolSetsGetsDumpsAndDeletes) {
  const QString config = "HKEY_CURRENT_USER\\Software\\Brookmere\\BQPPC\\config";
  ASSERT_EQ(Reg({"set", config, "lastMainMenu", "--dword", "3"}).code, 0);
  ASSERT_EQ(Reg({"set", "HKCU\\Software\\Brookmere\\BQPPC\\config", "pcserveraddress", "--sz", "127.0.0.1"}).code, 0);
  // A negative number is accepted and kept as its 32-bit pattern, so the get below prints -1 as
  // 4294967295.
  ASSERT_EQ(Reg({"set", config, "lastAction", "--dword", "-1"}).code, 0);

  // Key and value names are matched without regard to case, and HKCU is the short form of
  // HKEY_CURRENT_USER.
  ToolRun get = Reg({"get", "hkcu\\software\\brookmere\\bqppc\\CONFIG", "LASTMAINMENU"});
  EXPECT_EQ(get.code, 0);
  EXPECT_EQ(get.out, "3\n");
  EXPECT_EQ(Reg({"get", config, "pcserveraddress"}).out, "127.0.0.1\n");
  EXPECT_EQ(Reg({"get", config, "lastAction"}).out, "4294967295\n");

  ToolRun dump = Reg({"dump"});
  ASSERT_EQ(dump.code, 0);
  // The dump keeps the case in which the names were set. Values follow the order of setting:
  // sorted by name, lastAction would stand directly under the heading.
  EXPECT_TRUE(dump.out.contains("[HKEY_CURRENT_USER\\Software\\Brookmere\\BQPPC\\config]\n"
                                "\"lastMainMenu\"=dword:00000003\n\"pcserveraddress\"=\"127.0.0.1\"\n"))
      << dump.out.constData();

  ASSERT_EQ(Reg({"delete", config, "lastMainMenu"}).code, 0);
  ToolRun missing = Reg({"get", config, "lastMainMenu"});
  EXPECT_NE(missing.code, 0);
  EXPECT_TRUE(missing.err.contains("not found"));
  // Deleting a key takes the keys below it along, so the config key's remaining value is gone in
  // the next check.
  ASSERT_EQ(Reg({"delete", "HKCU\\Software\\Brookmere"}).code, 0);
  EXPECT_NE(Reg({"get", config, "pcserveraddress"}).code, 0);

  // "12x" must be refused as a whole and not read as 12, and a root key on its own cannot be
  // deleted.
  struct Bad {
    QStringList args;
    const char* message;
  } cases[] = {
      {{"set", config, "v"}, "--dword N or --sz TEXT"},
      {{"set", config, "v", "--dword", "12x"}, "not a 32-bit number"},
      {{"set", "HKEY_NOWHERE\\x", "v", "--sz", "t"}, "a key starts with"},
      {{"delete", "HKCU"}, "root key"},
      {{"delete", "HKCU\\Nothing"}, "not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << (&c - &cases[0]));
    ToolRun r = Reg(c.args);
    EXPECT_NE(r.code, 0) << c.message;
    EXPECT_TRUE(r.err.contains(c.message)) << r.err.constData();
  }
}

}  // namespace
