// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string_view>
#include <thread>

// Starts lumo-rename with fork and execve in a chosen directory and environment, and collects what
// it did as a ProgramRun. The constructor launches the child with its output sent to two files;
// finish or finishWithin then waits for it and reads them. Files, unlike pipes, cannot fill up and
// block a child nobody is reading from yet.
extern char** environ;

namespace lumo::test {

StartedProgram::StartedProgram(const std::vector<std::string>& arguments, const ProgramPlace& place) {
  std::vector<std::string> environment = place.environment;
  if (!place.stateHome.empty()) environment.push_back("XDG_STATE_HOME=" + place.stateHome);
  // Compares up to and including "=", so a given HOME= does not hide HOMEPAGE=. Given entries need
  // that "=": without it the prefix is empty and would match every inherited variable.
  const auto isGiven = [&](std::string_view variable) {
    for (const std::string& given : place.environment)
      if (variable.starts_with(given.substr(0, given.find('=') + 1))) return true;
    return !place.stateHome.empty() && variable.starts_with("XDG_STATE_HOME=");
  };
  for (char** variable = environ; *variable; ++variable)
    if (!isGiven(*variable)) environment.emplace_back(*variable);
  const std::string program = place.program.empty() ? std::string(LUMO_RENAME_PROGRAM) : place.program;
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  // execve finds the end of both arrays by their null pointer.
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  const std::string out = output_.file("out");
  const std::string err = output_.file("err");

  pid_ = fork();
  if (pid_ == 0) {
    const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // _exit, not exit, so that the child neither flushes buffers copied from the test process nor
    // runs its exit handlers.
    if (outFd < 0 || errFd < 0 || dup2(outFd, 1) < 0 || dup2(errFd, 2) < 0) _exit(127);
    if (!place.workingDirectory.empty() && chdir(place.workingDirectory.c_str()) != 0) _exit(127);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
}

ProgramRun StartedProgram::finish() {
  // Reaps the child, so it can succeed once per object. A child ended by a signal is reported as
  // -1.
  int status = 0;
  EXPECT_EQ(waitpid(pid_, &status, 0), pid_);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(output_.file("out")), readFile(output_.file("err"))};
}

ProgramRun StartedProgram::finishWithin(int seconds) {
  // A hundred polls of 10 ms make up one second.
  for (int poll = 0; poll < seconds * 100; ++poll) {
    int status = 0;
    const pid_t ended = waitpid(pid_, &status, WNOHANG);
    if (ended == pid_)
      return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(output_.file("out")),
              readFile(output_.file("err"))};
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ADD_FAILURE() << "lumo-rename did not end within " << seconds << " s";
  // The kill must precede finish, which would otherwise block on the hanging child.
  kill(pid_, SIGKILL);
  return finish();
}

ProgramRun runProgram(const std::vector<std::string>& arguments, const ProgramPlace& place) {
  return StartedProgram(arguments, place).finish();
}

ProgramRun runIn(const TempDir& directory, const std::vector<std::string>& arguments) {
  return runProgram(arguments, {directory.path(), directory.file(".state")});
}

ProgramRun runProgramWithin(int seconds, const std::vector<std::string>& arguments, const ProgramPlace& place) {
  return StartedProgram(arguments, place).finishWithin(seconds);
}

}  // namespace lumo::test
