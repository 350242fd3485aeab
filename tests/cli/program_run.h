// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace lumo::test {

// How a run of the built lumo-rename ended: its exit status (-1 when it did not exit by
// itself, e.g. killed) and what it wrote to standard output and standard error.
struct ProgramRun {
  int exitStatus = -1;
  std::string out;
  std::string err;
};

// Where the program runs: its working directory, and XDG_STATE_HOME, so that a test
// never reads or writes the user's record of the last pass. Empty: inherited.
struct ProgramPlace {
  std::string workingDirectory;
  std::string stateHome;
  std::vector<std::string> environment = {};  // more variables, NAME=VALUE, over the inherited ones
  // The program to run, when not the one built: a copy in a folder of its own keeps its
  // config.ini beside it, as a program unpacked into a folder does.
  std::string program = {};
};

// lumo-rename started with the arguments (given as the bytes the shell would pass),
// its output caught in files of its own until finish().
class StartedProgram {
 public:
  StartedProgram(const std::vector<std::string>& arguments, const ProgramPlace& place);
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  pid_t pid() const { return pid_; }
  // Waits for the program to end.
  ProgramRun finish();
  // The same, but kills the program (and fails the test) when it has not ended within
  // `seconds`: for a program that could hang.
  ProgramRun finishWithin(int seconds);

 private:
  TempDir output_;
  pid_t pid_ = -1;
};

// Starts the program and waits for it.
ProgramRun runProgram(const std::vector<std::string>& arguments, const ProgramPlace& place);

// The program run in `directory`, with a state folder of its own there (".state"), so that
// nothing of the user's is read or written.
ProgramRun runIn(const TempDir& directory, const std::vector<std::string>& arguments);

// The same, for at most `seconds` (see finishWithin).
ProgramRun runProgramWithin(int seconds, const std::vector<std::string>& arguments, const ProgramPlace& place);

}  // namespace lumo::test
