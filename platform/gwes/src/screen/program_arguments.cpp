/*
 * Turns a command line into a device folder, a screen scale and a list of free words.
 * ParseProgramArguments goes through the arguments once and stops at the first one it refuses. It
 * returns -1 when the program should go on, 0 after --help and 2 after a refusal, so a result of
 * zero or more serves as an exit status.
 */
#include "gwes/program_arguments.h"

#include <cstdio>
#include <cstring>

namespace gwes {

namespace {

void PrintUsage(std::FILE* to, const char* program, const char* wordsUsage) {
  std::fprintf(to,
               "usage: %s [--device DIR] [--scale N]%s%s\n"
               "  --device DIR  the device folder (default $XDG_DATA_HOME/bqppc/device)\n"
               "  --scale N     shows the device screen N times its size (1 to 8)\n"
               "  --help        shows this and ends\n",
               program, *wordsUsage != 0 ? " " : "", wordsUsage);
}

int Refuse(const char* program, const char* wordsUsage, const std::string& why) {
  std::fprintf(stderr, "%s: %s\n", program, why.c_str());
  PrintUsage(stderr, program, wordsUsage);
  return 2;
}

// The length test comes first, so "10" and an empty text are both refused.
bool IsScale(const char* text) {
  return std::strlen(text) == 1 && *text >= '1' && *text <= '8';
}

}  // namespace

int ParseProgramArguments(int argc, char** argv, const char* wordsUsage, ProgramArguments& out) {
  const char* program = argc > 0 ? argv[0] : "program";
  if (const char* slash = std::strrchr(program, '/')) program = slash + 1;
  out = {};
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      PrintUsage(stdout, program, wordsUsage);
      return 0;
    }
    if (arg == "--device" || arg == "--scale") {
      if (i + 1 >= argc) return Refuse(program, wordsUsage, arg + " needs a value");
      // The next argument is taken as the value even if it starts with a dash.
      const char* value = argv[++i];
      if (arg == "--device") {
        out.device = value;
      } else if (IsScale(value)) {
        out.scale = *value - '0';
      } else {
        return Refuse(program, wordsUsage, std::string("--scale takes 1 to 8, not ") + value);
      }
    } else if (arg.rfind("-", 0) == 0) {
      return Refuse(program, wordsUsage, "unknown option " + arg);
    } else {
      out.words.push_back(arg);
    }
  }
  // An empty usage text means that the program takes no words.
  if (*wordsUsage == 0 && !out.words.empty()) return Refuse(program, wordsUsage, "unexpected " + out.words[0]);
  return -1;
}

}  // namespace gwes
