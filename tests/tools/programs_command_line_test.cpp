// Every program and tool answers --help with a usage naming all its options,
// and refuses an unknown option with that usage and exit status 2 before it
// touches a device or a data folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// As long as code is -1 the program has not exited normally, which matches neither the 0 nor the 2
// that the tests ask for.
struct ProgramRun {
  int code = -1;
  QString out, err;
};

// The default device is pointed at a folder of the test's own, which a
// program must not make before it has read its options.
ProgramRun Start(const char* program, const QStringList& args, const std::string& defaultDevice = "") {
  QProcess p;
  // With no default device given, the child simply inherits the test's environment, including any
  // BQ_DEVICE set there.
  if (!defaultDevice.empty()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("BQ_DEVICE", QString::fromStdString(defaultDevice));
    p.setProcessEnvironment(env);
  }
  p.start(QString::fromStdString((std::filesystem::read_symlink("/proc/self/exe").parent_path() / program).string()),
          args);
  EXPECT_TRUE(p.waitForStarted(10000)) << program;
  EXPECT_TRUE(p.waitForFinished(60000)) << program;
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
          QString::fromUtf8(p.readAllStandardError())};
}

// The named strings are searched for in the help text and include commands and plain arguments as
// well as options. A null folderOption marks a program that takes no such folder; the test then
// passes none.
struct Program {
  const char* name;
  std::vector<const char*> named;  // what its usage names
  const char* folderOption;        // the option that names its device or data folder
};

const Program kPrograms[] = {
    {"bqppc", {"--device", "--scale", "--help", "fromserver", "AppRunAfterSync"}, "--device"},
    {"ppcshell", {"--device", "--scale", "--help"}, "--device"},
    {"deskserver",
     {"--data", "--listen", "--backend-name", "--generate-list", "--discovery", "--server-name", "--warehouse",
      "--help", "cradle"},
     "--data"},
    {"cedbtool", {"--device", "--create", "--help", "list", "dump", "add"}, "--device"},
    {"regtool", {"--device", "--dword", "--sz", "--help", "dump", "get", "set", "delete"}, "--device"},
    {"bqrc", {"-o", "-d", "-I", "-S", "-D", "--help"}, nullptr},
    {"mkpictures", {"FOLDER", "--help"}, nullptr},
};

class ProgramsCommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so it needs a writable string. After the
    // call tmpl holds the real folder name.
    std::string tmpl = std::filesystem::temp_directory_path().string() + "/programs_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    folder_ = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string folder_;
};

TEST_F(ProgramsCommandLineTest, HelpNamesEveryOptionAndAnUnknownOneIsRefused) {
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.name);
    // Only the name is formed here and nothing is created. Both runs get the same path, so the
    // single check at the end covers the help run too.
    const std::string defaultDevice = folder_ + "/default-" + program.name;
    ProgramRun help = Start(program.name, {"--help"}, defaultDevice);
    EXPECT_EQ(help.code, 0) << help.err.toStdString();
    for (const char* named : program.named)
      EXPECT_TRUE(help.out.contains(QString::fromLatin1(named))) << named << "\n" << help.out.toStdString();

    const std::string device = folder_ + "/" + program.name;
    QStringList args;
    if (program.folderOption != nullptr) args << program.folderOption << QString::fromStdString(device);
    args << "--frobnicate";
    // These two tools work by command. Giving them a valid one makes sure that the unknown option
    // is what they refuse, and not a missing command.
    if (std::string(program.name) == "cedbtool" || std::string(program.name) == "regtool") args << "dump";
    ProgramRun refused = Start(program.name, args, defaultDevice);
    EXPECT_EQ(refused.code, 2) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("usage:", Qt::CaseInsensitive)) << refused.err.toStdString();
    // On a refusal the usage belongs on standard error; standard output must stay empty, so a
    // script reading it gets no stray text.
    EXPECT_TRUE(refused.out.isEmpty()) << refused.out.toStdString();
    EXPECT_FALSE(std::filesystem::exists(device));
    EXPECT_FALSE(std::filesystem::exists(defaultDevice));
  }
}

TEST_F(ProgramsCommandLineTest, AServerListKindItDoesNotHaveIsRefusedBeforeTheDataFolderIsMade) {
  const std::string data = folder_ + "/data";
  // The requests fail in different ways: "nokind" is no known kind, and "customer:x" has a letter
  // where the other requests have a number.
  for (const char* request : {"nokind:5", "staff:5", "customer:x"}) {
    SCOPED_TRACE(request);
    ProgramRun refused = Start("deskserver", {"--data", QString::fromStdString(data), "--generate-list", request});
    EXPECT_EQ(refused.code, 2) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(request)) << refused.err.toStdString();
    // All rounds share one path, so a folder made by any of the requests would be seen here.
    EXPECT_FALSE(std::filesystem::exists(data));
  }
}

}  // namespace
