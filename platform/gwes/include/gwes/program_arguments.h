// The command line every device program shares: the device folder and the
// screen's scale, then the program's own words, its device command line.
// --help shows the usage; an unknown option gets it on standard error with
// exit status 2. Both end the program before any device is opened.
#pragma once

#include <string>
#include <vector>

namespace gwes {

struct ProgramArguments {
  std::string device;  // empty: the default device folder
  int scale = 0;       // 0: the screen's own size
  std::vector<std::string> words;
};

// Returns -1 when the program is to run, otherwise its exit status.
// `wordsUsage` names the words the program takes ("" for none).
int ParseProgramArguments(int argc, char** argv, const char* wordsUsage, ProgramArguments& out);

}  // namespace gwes
