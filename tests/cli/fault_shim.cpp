// SPDX-License-Identifier: GPL-3.0-or-later
// A library preloaded into lumo-rename (LD_PRELOAD) that makes one call to the C library's
// file functions fail, or kills the process at it, so that a test can see what the program
// does at every single point of a tag update. It is built without the sanitizers; the
// program keeps its own, loaded after this library (ASAN_OPTIONS=verify_asan_link_order=0).
//
// Counting starts with the first call that names a path under LUMO_FAULT_DIR (the test's
// folder: the arguments are checked, then the update begins), so that the program's start
// is never counted. Calls on standard input, output and error are never counted.
//
//   LUMO_FAULT_DIR    the folder whose paths arm the counting
//   LUMO_FAULT_LOG    a file to which the name of every counted call is appended, a line each
//   LUMO_FAULT_AT     the number (from 1) of the counted call to act on
//   LUMO_FAULT_MODE   what to do there: "fail" (return -1 with LUMO_FAULT_ERRNO, doing
//                     nothing), "short" (a read or write moves half of its bytes),
//                     "kill-before" or "kill-after" (SIGKILL before or after the call is made),
//                     "create" (LUMO_FAULT_CREATE is created, as another program would
//                     create a file of that name, just before the call is made)
//   LUMO_FAULT_CREATE the file that "create" makes, when no entry of that name exists
//   LUMO_FAULT_REFUSE what the file system is to refuse, as network and FUSE file systems
//                     do, on every call: "rename-flags" (renameat2 with flags: EINVAL),
//                     "links" (linkat: EPERM), or both, separated by a comma

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstdio>

namespace {

// Stands in for the C library's file functions by exporting functions of the same names. Each
// wrapper finds the real function with next, asks decide what to do at this call, and then returns
// a failure or makes the real call and hands the decision to after. The wrappers share one count,
// so a number read from the log of one run picks out the same call in a later run, as long as the
// program makes the same calls in the same order. The shim's own file work goes through next, or
// it would be counted and enter decide again.
enum class Mode { none, fail, shortTransfer, killBefore, killAfter, create };

// Filled once from the environment. The defaults mean no action: log -1 writes no log, and at 0
// matches no call because the numbers begin at 1. The strings are the environment's own, not
// copies.
struct Settings {
  const char* directory = nullptr;
  std::size_t directoryLength = 0;
  int log = -1;
  long at = 0;
  Mode mode = Mode::none;
  int error = EIO;
  const char* create = nullptr;
  bool refuseRenameFlags = false;
  bool refuseLinks = false;
};

// Set by the first matching path and not cleared again, so from then on calls are counted whatever
// path they name, or with no path at all.
std::atomic<bool> armed{false};
// Shared by all threads. The increment in decide is atomic, so no two calls get the same number,
// though the order between threads can differ from run to run.
std::atomic<long> counted{0};

// RTLD_NEXT searches the libraries that come after this one, so the result is the function the
// program would have reached without the shim. A plain call by name would come back to the wrapper
// here. Function must match the real signature, since the cast checks nothing.
template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The first call reads the environment; threads that arrive meanwhile wait for the initializer to
// end. Nothing inside the lambda may use a wrapped function, because that would enter decide and
// then this initializer again.
const Settings& settings() {
  static const Settings read = [] {
    Settings s;
    s.directory = getenv("LUMO_FAULT_DIR");
    s.directoryLength = s.directory ? strlen(s.directory) : 0;
    // Opened through next, since the wrapper of open would call settings before it is initialized.
    // O_APPEND puts every line at the end, so runs that share a log file add to it.
    if (const char* log = getenv("LUMO_FAULT_LOG"))
      s.log = next<int (*)(const char*, int, ...)>("open")(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (const char* at = getenv("LUMO_FAULT_AT")) s.at = atol(at);
    // The number of the error, not its name, as atoi reads digits only: 28 for ENOSPC on Linux.
    // Only the fail mode uses it.
    if (const char* error = getenv("LUMO_FAULT_ERRNO")) s.error = atoi(error);
    if (const char* mode = getenv("LUMO_FAULT_MODE")) {
      if (strcmp(mode, "fail") == 0) s.mode = Mode::fail;
      if (strcmp(mode, "short") == 0) s.mode = Mode::shortTransfer;
      if (strcmp(mode, "kill-before") == 0) s.mode = Mode::killBefore;
      if (strcmp(mode, "kill-after") == 0) s.mode = Mode::killAfter;
      if (strcmp(mode, "create") == 0) s.mode = Mode::create;
    }
    s.create = getenv("LUMO_FAULT_CREATE");
    // Searched as substrings, so a value that holds both words switches on both refusals.
    if (const char* refuse = getenv("LUMO_FAULT_REFUSE")) {
      s.refuseRenameFlags = strstr(refuse, "rename-flags") != nullptr;
      s.refuseLinks = strstr(refuse, "links") != nullptr;
    }
    return s;
  }();
  return read;
}

// What to do at this call.
struct Decision {
  Mode mode = Mode::none;
  bool fails() const { return mode == Mode::fail; }
  bool shortens() const { return mode == Mode::shortTransfer; }
};

// Arms the counting, numbers and logs the call, and acts if it is the chosen one. Wrappers give a
// path or a descriptor: -1 stands for no descriptor, and a null path cannot arm. An empty Decision
// tells the wrapper to make the call unchanged. For a fail, errno is already set on return, so the
// wrapper only has to return its failure value.
Decision decide(const char* name, const char* path, int descriptor) {
  const Settings& s = settings();
  if (!armed.load()) {
    // A prefix comparison of the path as it was given: a relative path does not match an absolute
    // folder, even if it leads there.
    if (!path || !s.directory || strncmp(path, s.directory, s.directoryLength) != 0) return {};
    armed.store(true);
  }
  if (descriptor >= 0 && descriptor <= 2) return {};
  // The call that armed the counting gets number 1 itself.
  const long number = ++counted;
  // Logged before any action, so the call at which the process is killed still has its line.
  if (s.log >= 0) {
    char line[64];
    // At most 48 characters and the newline go into the 64 bytes. No terminating zero is needed,
    // as write is given the length.
    const std::size_t length = strnlen(name, 48);
    memcpy(line, name, length);
    line[length] = '\n';
    static const auto realWrite = next<ssize_t (*)(int, const void*, size_t)>("write");
    (void)!realWrite(s.log, line, length + 1);
  }
  // Only one number matches, so a fail is a single error and the calls after it go through again.
  if (number != s.at) return {};
  // SIGKILL cannot be caught: no destructor or exit handler runs, and output still in the
  // program's buffers is lost.
  if (s.mode == Mode::killBefore) kill(getpid(), SIGKILL);
  if (s.mode == Mode::fail) errno = s.error;
  // The real call still follows, as fails() is false for this mode. If the file made here is the
  // target of a linkat, for example, that call meets an existing name and fails with EEXIST.
  if (s.mode == Mode::create && s.create) {
    const int saved = errno;
    static const auto realOpen = next<int (*)(const char*, int, ...)>("open");
    static const auto realWrite = next<ssize_t (*)(int, const void*, size_t)>("write");
    static const auto realClose = next<int (*)(int)>("close");
    // O_EXCL leaves an entry that is already there untouched; the open then fails and nothing is
    // written.
    const int fd = realOpen(s.create, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      static const char theirs[] = "another program's file\n";
      (void)!realWrite(fd, theirs, sizeof theirs - 1);
      realClose(fd);
    }
    // The program must not notice the extra calls, so whatever they did to errno is taken back.
    errno = saved;
  }
  return {s.mode};
}

// Called once the result is settled, also where a refusal took the place of the real call. The
// effect, such as a finished rename, is then in the file system, but the program dies before it
// learns of it.
void after(const Decision& decision) {
  if (decision.mode == Mode::killAfter) kill(getpid(), SIGKILL);
}

// The call made for real unless it is to fail; `failed` is what a failure returns.
#define LUMO_PASS(decision, failed, call)  \
  do {                                     \
    if ((decision).fails()) return failed; \
    auto result = call;                    \
    after(decision);                       \
    return result;                         \
  } while (0)

mode_t modeArgument(int flags, va_list arguments) {
  return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

}  // namespace

extern "C" {

// The macro's argument is the function's name, the name looked up and the name logged. mode is
// handed on in every case, since the real function ignores it when the flags create nothing.
#define LUMO_OPEN(name)                                                   \
  int name(const char* path, int flags, ...) {                            \
    va_list arguments;                                                    \
    va_start(arguments, flags);                                           \
    const mode_t mode = modeArgument(flags, arguments);                   \
    va_end(arguments);                                                    \
    static const auto real = next<int (*)(const char*, int, ...)>(#name); \
    const Decision decision = decide(#name, path, -1);                    \
    LUMO_PASS(decision, -1, real(path, flags, mode));                     \
  }
// The plain and the 64 names are separate symbols in glibc. Which one a program calls depends on
// how it was built, so both are wrapped, and the log shows the one that was used.
LUMO_OPEN(open)
LUMO_OPEN(open64)

#define LUMO_OPENAT(name)                                                      \
  int name(int directory, const char* path, int flags, ...) {                  \
    va_list arguments;                                                         \
    va_start(arguments, flags);                                                \
    const mode_t mode = modeArgument(flags, arguments);                        \
    va_end(arguments);                                                         \
    static const auto real = next<int (*)(int, const char*, int, ...)>(#name); \
    const Decision decision = decide(#name, path, -1);                         \
    LUMO_PASS(decision, -1, real(directory, path, flags, mode));               \
  }
LUMO_OPENAT(openat)
LUMO_OPENAT(openat64)

// A failing close still closes, as Linux does.
int close(int descriptor) {
  static const auto real = next<int (*)(int)>("close");
  const Decision decision = decide("close", nullptr, descriptor);
  // The real close runs whatever the decision, so LUMO_PASS does not fit here. After a reported
  // failure the descriptor is gone all the same, and its number may soon belong to another file.
  const int result = real(descriptor);
  after(decision);
  return decision.fails() ? -1 : result;
}

// Halving rounds down: 4097 bytes become 2048. A count of 1 stays, because a read of 0 bytes would
// look like the end of the file. The real return value is passed on, so the caller can see that
// less was moved. For functions that transfer no bytes, the short mode changes nothing.
#define LUMO_TRANSFER(name, Buffer)                                         \
  ssize_t name(int descriptor, Buffer buffer, size_t count) {               \
    static const auto real = next<ssize_t (*)(int, Buffer, size_t)>(#name); \
    const Decision decision = decide(#name, nullptr, descriptor);           \
    if (decision.shortens() && count > 1) count /= 2;                       \
    LUMO_PASS(decision, -1, real(descriptor, buffer, count));               \
  }
LUMO_TRANSFER(read, void*)
LUMO_TRANSFER(write, const void*)

#define LUMO_TRANSFER_AT(name, Buffer)                                             \
  ssize_t name(int descriptor, Buffer buffer, size_t count, off_t offset) {        \
    static const auto real = next<ssize_t (*)(int, Buffer, size_t, off_t)>(#name); \
    const Decision decision = decide(#name, nullptr, descriptor);                  \
    if (decision.shortens() && count > 1) count /= 2;                              \
    LUMO_PASS(decision, -1, real(descriptor, buffer, count, offset));              \
  }
LUMO_TRANSFER_AT(pread, void*)
LUMO_TRANSFER_AT(pread64, void*)
LUMO_TRANSFER_AT(pwrite, const void*)
LUMO_TRANSFER_AT(pwrite64, const void*)

#define LUMO_ON_DESCRIPTOR(name, Result, failed, Parameters, Arguments)           \
  Result name(int descriptor LUMO_EXPAND Parameters) {                            \
    static const auto real = next<Result (*)(int LUMO_EXPAND Parameters)>(#name); \
    const Decision decision = decide(#name, nullptr, descriptor);                 \
    LUMO_PASS(decision, failed, real(descriptor LUMO_EXPAND Arguments));          \
  }
#define LUMO_EXPAND(...) __VA_ARGS__

LUMO_ON_DESCRIPTOR(fstat, int, -1, (, struct stat* status), (, status))
LUMO_ON_DESCRIPTOR(fstat64, int, -1, (, struct stat64* status), (, status))
LUMO_ON_DESCRIPTOR(ftruncate, int, -1, (, off_t length), (, length))
LUMO_ON_DESCRIPTOR(ftruncate64, int, -1, (, off64_t length), (, length))
LUMO_ON_DESCRIPTOR(fsync, int, -1, (), ())
LUMO_ON_DESCRIPTOR(fdatasync, int, -1, (), ())
LUMO_ON_DESCRIPTOR(syncfs, int, -1, (), ())
LUMO_ON_DESCRIPTOR(flock, int, -1, (, int operation), (, operation))
LUMO_ON_DESCRIPTOR(fchmod, int, -1, (, mode_t mode), (, mode))
LUMO_ON_DESCRIPTOR(fchown, int, -1, (, uid_t owner, gid_t group), (, owner, group))
LUMO_ON_DESCRIPTOR(flistxattr, ssize_t, -1, (, char* list, size_t size), (, list, size))
LUMO_ON_DESCRIPTOR(fgetxattr, ssize_t, -1, (, const char* name, void* value, size_t size), (, name, value, size))
LUMO_ON_DESCRIPTOR(fsetxattr, int, -1, (, const char* name, const void* value, size_t size, int flags),
                   (, name, value, size, flags))
LUMO_ON_DESCRIPTOR(fremovexattr, int, -1, (, const char* name), (, name))
LUMO_ON_DESCRIPTOR(fdopendir, DIR*, nullptr, (), ())
LUMO_ON_DESCRIPTOR(lseek, off_t, -1, (, off_t offset, int whence), (, offset, whence))
LUMO_ON_DESCRIPTOR(lseek64, off64_t, -1, (, off64_t offset, int whence), (, offset, whence))

int statx(int directory, const char* path, int flags, unsigned mask, struct statx* status) {
  static const auto real = next<int (*)(int, const char*, int, unsigned, struct statx*)>("statx");
  // With an empty path, directory is itself the file asked about. It is then given to decide as
  // the descriptor, so that 0 to 2 stay uncounted, and the null path cannot arm the counting.
  const bool onDescriptor = *path == '\0';  // AT_EMPTY_PATH
  const Decision decision = decide("statx", onDescriptor ? nullptr : path, onDescriptor ? directory : -1);
  LUMO_PASS(decision, -1, real(directory, path, flags, mask, status));
}

// The decision comes before the result is known, so a look at a path where nothing exists is
// counted too.
#define LUMO_ON_PATH(name, Status)                                       \
  int name(const char* path, Status* status) {                           \
    static const auto real = next<int (*)(const char*, Status*)>(#name); \
    const Decision decision = decide(#name, path, -1);                   \
    LUMO_PASS(decision, -1, real(path, status));                         \
  }
LUMO_ON_PATH(stat, struct stat)
LUMO_ON_PATH(stat64, struct stat64)
LUMO_ON_PATH(lstat, struct stat)
LUMO_ON_PATH(lstat64, struct stat64)

#define LUMO_ON_PATH_AT(name, Status)                                              \
  int name(int directory, const char* path, Status* status, int flags) {           \
    static const auto real = next<int (*)(int, const char*, Status*, int)>(#name); \
    const Decision decision = decide(#name, path, -1);                             \
    LUMO_PASS(decision, -1, real(directory, path, status, flags));                 \
  }
LUMO_ON_PATH_AT(fstatat, struct stat)
LUMO_ON_PATH_AT(fstatat64, struct stat64)

int rename(const char* from, const char* to) {
  static const auto real = next<int (*)(const char*, const char*)>("rename");
  // Only the old name can arm the counting. A move from elsewhere into the folder does not start
  // it, but is counted once it runs.
  const Decision decision = decide("rename", from, -1);
  LUMO_PASS(decision, -1, real(from, to));
}

int renameat(int fromDirectory, const char* from, int toDirectory, const char* to) {
  static const auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
  // from may be relative to fromDirectory. Such a name does not match an absolute folder, so it is
  // counted only after an earlier call has armed the counting.
  const Decision decision = decide("renameat", from, -1);
  LUMO_PASS(decision, -1, real(fromDirectory, from, toDirectory, to));
}

int renameat2(int fromDirectory, const char* from, int toDirectory, const char* to, unsigned flags) {
  static const auto real = next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
  const Decision decision = decide("renameat2", from, -1);
  if (decision.fails()) return -1;
  // Checked after decide, so a refused call has its number like any other, and a fail chosen for
  // it wins with its own errno. Calls without flags go through, so a plain rename still works.
  if (flags != 0 && settings().refuseRenameFlags) {
    after(decision);
    errno = EINVAL;
    return -1;
  }
  const int result = real(fromDirectory, from, toDirectory, to, flags);
  after(decision);
  return result;
}

int linkat(int fromDirectory, const char* from, int toDirectory, const char* to, int flags) {
  static const auto real = next<int (*)(int, const char*, int, const char*, int)>("linkat");
  const Decision decision = decide("linkat", from, -1);
  if (decision.fails()) return -1;
  // Applies to each linkat, not just the chosen one. A kill-after still takes effect here, with no
  // link made.
  if (settings().refuseLinks) {
    after(decision);
    errno = EPERM;
    return -1;
  }
  const int result = real(fromDirectory, from, toDirectory, to, flags);
  after(decision);
  return result;
}

int rmdir(const char* path) {
  static const auto real = next<int (*)(const char*)>("rmdir");
  const Decision decision = decide("rmdir", path, -1);
  LUMO_PASS(decision, -1, real(path));
}

int unlink(const char* path) {
  static const auto real = next<int (*)(const char*)>("unlink");
  const Decision decision = decide("unlink", path, -1);
  LUMO_PASS(decision, -1, real(path));
}

int unlinkat(int directory, const char* path, int flags) {
  static const auto real = next<int (*)(int, const char*, int)>("unlinkat");
  const Decision decision = decide("unlinkat", path, -1);
  LUMO_PASS(decision, -1, real(directory, path, flags));
}

int mkdir(const char* path, mode_t mode) {
  static const auto real = next<int (*)(const char*, mode_t)>("mkdir");
  const Decision decision = decide("mkdir", path, -1);
  LUMO_PASS(decision, -1, real(path, mode));
}

char* realpath(const char* path, char* resolved) {
  static const auto real = next<char* (*)(const char*, char*)>("realpath");
  // Failure is a null pointer here, and resolved stays as it was because the real call is not
  // made.
  const Decision decision = decide("realpath", path, -1);
  LUMO_PASS(decision, nullptr, real(path, resolved));
}

// A null result also marks the end of the folder, so a caller can tell the failure from it only by
// errno.
struct dirent* readdir(DIR* listing) {
  static const auto real = next<struct dirent* (*)(DIR*)>("readdir");
  const Decision decision = decide("readdir", nullptr, -1);
  LUMO_PASS(decision, nullptr, real(listing));
}

// Has neither path nor descriptor, so it cannot arm the counting. A failure leaves the buffer
// unfilled.
ssize_t getrandom(void* buffer, size_t length, unsigned flags) {
  static const auto real = next<ssize_t (*)(void*, size_t, unsigned)>("getrandom");
  const Decision decision = decide("getrandom", nullptr, -1);
  LUMO_PASS(decision, -1, real(buffer, length, flags));
}

}  // extern "C"
