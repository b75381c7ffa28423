// The resource compiler names the file and line of a mistake in a script
// and leaves no output behind.
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Expects the compiler in the test program's own folder. If that path cannot be read, the bare
// name leaves the search to the shell.
std::string Compiler() {
  char self[PATH_MAX] = {};
  if (readlink("/proc/self/exe", self, sizeof(self) - 1) <= 0) return "bqrc";
  return (fs::path(self).parent_path() / "bqrc").string();
}

// The status is the compiler's exit code, or -1 if it could not be started or did not exit
// normally.
struct CompileResult {
  int status;
  std::string messages;
};

CompileResult Compile(const fs::path& script, const fs::path& out) {
  // Error output is merged into standard output, because the pipe carries only the latter.
  std::string command = Compiler() + " -o " + out.string() + " " + script.string() + " 2>&1";
  CompileResult run{0, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, "cannot run"};
  char buf[512];
  while (fgets(buf, sizeof(buf), pipe)) run.messages += buf;
  // Reached only once the output has ended, so the messages are complete and the compiler is not
  // blocked on a full pipe.
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class ResourceScriptErrors : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() / ("bqrc_errors_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path Write(const std::string& name, const std::string& text) {
    fs::path p = dir_ / name;
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // compiler opens it.
    std::ofstream(p) << text;
    return p;
  }
  fs::path dir_;
};

TEST_F(ResourceScriptErrors, MessagesNameTheFileAndLine) {
  struct Case {
    std::string script;
    int line;
    const char* message;
  };
  // Longer than the 255 bytes Linux file systems commonly allow for a name, so opening fails for
  // another reason than a missing file; the message must be the same.
  const std::string longName(300, 'n');
  const Case cases[] = {
      {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"x\", 1, 0, 0, 5\nEND\n", 3, "',' expected after '5'"},
      {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  SLIDER 1, 0, 0, 5, 5\nEND\n", 3, "unknown control statement 'SLIDER'"},
      {"STRINGTABLE\nBEGIN\n  1 \"a\"\n  1 \"b\"\nEND\n", 4, "defined twice"},
      {"1 MENU\nBEGIN\n  MENUITEM \"x\", UNKNOWN_ID\nEND\n", 3, "unknown symbol 'UNKNOWN_ID'"},
      {"\n\n2 BITMAP \"missing.bmp\"\n", 3, "cannot find file 'missing.bmp'"},
      {"#if 1\n1 RCDATA { 1 }\n", 2, "#if without #endif"},
      {"#include \"nowhere.h\"\n", 1, "cannot find include file 'nowhere.h'"},
      {"1 RCDATA\nBEGIN\n  \"open\n", 3, "unterminated string"},
      {"1 TOOLBAR 16, 16\nBEGIN\n  BUTTON 1\n", 3, "END missing"},
      {"1 RCDATA\nBEGIN\n  99999999999999999999\nEND\n", 3, "number too large"},
      {"1 RCDATA\nBEGIN\n  0x1FFFFFFFF\nEND\n", 3, "number too large"},
      {"2 BITMAP \"" + longName + ".bmp\"\n", 1, "cannot find file"},
      {"#include \"" + longName + ".h\"\n", 1, "cannot find include file"},
  };
  for (const Case& c : cases) {
    // Names the row in a failure, since all rows share the same script name.
    SCOPED_TRACE(testing::Message() << "row " << (&c - &cases[0]));
    fs::path script = Write("bad.rc", c.script);
    fs::path out = dir_ / "bad.cpp";
    CompileResult run = Compile(script, out);
    EXPECT_EQ(run.status, 1) << c.script;
    // The whole prefix is compared, for example the script's path followed by ":3: error: ", so a
    // right message with a wrong line still fails.
    std::string where = script.string() + ":" + std::to_string(c.line) + ": error: ";
    EXPECT_NE(run.messages.find(where), std::string::npos) << run.messages;
    EXPECT_NE(run.messages.find(c.message), std::string::npos) << run.messages;
    // Every row uses the same output name, so a file left by one would also fail the rows after
    // it.
    EXPECT_FALSE(fs::exists(out)) << c.script;
  }
}

TEST_F(ResourceScriptErrors, MistakesInIncludedFilesNameThatFile) {
  Write("ids.h", "#define IDD_A 10\n#if\n#endif\n");
  fs::path script = Write("main.rc", "#include \"ids.h\"\nIDD_A RCDATA { 1 }\n");
  CompileResult run = Compile(script, dir_ / "main.cpp");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.messages.find((dir_ / "ids.h").string() + ":2: error:"), std::string::npos)
      << run.messages;
}

}  // namespace
