#pragma once

#include <string>
#include <vector>

namespace lumo::test {

struct ProgramResult {
  int exitStatus = -1;  // -1 when the program did not exit normally
  std::string output;   // what it wrote to standard output
  std::string errors;   // what it wrote to standard error
};

// Runs a program with these arguments (no shell in between) and waits for it.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace lumo::test
