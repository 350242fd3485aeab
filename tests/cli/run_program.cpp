#include "cli/run_program.h"

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>

namespace lumo::test {

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments) {
  ProgramResult result;
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // Standard error goes to a file, so that a program that writes much to both never
  // blocks on the one the test is not reading yet.
  FILE* errors = std::tmpfile();
  int pipeEnds[2];
  if (!errors || pipe(pipeEnds) != 0) return result;
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    dup2(fileno(errors), STDERR_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(pipeEnds[1]);
  char buffer[4096];
  for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    result.output.append(buffer, static_cast<std::size_t>(got));
  close(pipeEnds[0]);
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  std::rewind(errors);
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, errors)) > 0;) result.errors.append(buffer, got);
  std::fclose(errors);
  return result;
}

}  // namespace lumo::test
