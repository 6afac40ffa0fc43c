#include "platform/program_start.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/dos_error.h"
#include "platform/dos_path.h"
#include "platform/file_services.h"
#include "platform/machine.h"

extern char** environ;

namespace vorn {

namespace {

// WinExec's own answers besides the DOS error codes it shares.
constexpr int kStarted = 33;
constexpr int kNotExecutable = 11;
constexpr int kOtherFailure = 0;
constexpr std::array<std::string_view, 4> kSuitePrograms = {"vornpro", "vornedit", "vorncheck",
                                                            "vornkor"};
constexpr std::array<std::string_view, 3> kProgramExtensions = {".EXE", ".COM", ".BAT"};

std::vector<std::string> SplitAtBlanks(std::string_view line) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (true) {
    start = line.find_first_not_of(" \t", start);
    if (start == std::string_view::npos) return words;
    const std::size_t end = line.find_first_of(" \t", start);
    words.emplace_back(line.substr(start, end - start));
    if (end == std::string_view::npos) return words;
    start = end;
  }
}

// The suite program a program word names ("C:\VORN\VORNEDIT.EXE" is vornedit), if any.
std::optional<std::string_view> SuiteProgram(std::string_view word) {
  const std::size_t separator = word.find_last_of("\\/:");
  std::string_view base = separator == std::string_view::npos ? word : word.substr(separator + 1);
  if (base.size() > 4 && EqualsIgnoreCase(base.substr(base.size() - 4), ".EXE")) {
    base.remove_suffix(4);
  }
  for (const std::string_view program : kSuitePrograms) {
    if (EqualsIgnoreCase(base, program)) return program;
  }
  return std::nullopt;
}

// Anything but a directory can be named as a program; exec tells whether it runs.
bool IsProgramFile(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

// A bare name on the host PATH, as execvp finds it: the first executable file, else the first
// file of that name (so that exec can say why it cannot run). Empty parts are skipped rather
// than taken as the host's current directory.
std::optional<std::filesystem::path> FindOnHostPath(std::string_view name) {
  const char* path_list = std::getenv("PATH");
  if (path_list == nullptr) return std::nullopt;
  const std::string_view list = path_list;
  std::optional<std::filesystem::path> unexecutable;
  for (std::size_t start = 0; start <= list.size();) {
    std::size_t end = list.find(':', start);
    if (end == std::string_view::npos) end = list.size();
    if (end > start) {
      std::filesystem::path candidate = std::filesystem::path(list.substr(start, end - start)) / name;
      if (IsProgramFile(candidate)) {
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        if (!unexecutable) unexecutable = std::move(candidate);
      }
    }
    start = end + 1;
  }
  return unexecutable;
}

// The WinExec error value nearest to a host errno of fork or exec.
int WinExecError(int host_errno) {
  switch (host_errno) {
    case ENOENT:
      return dos_error::kFileNotFound;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return dos_error::kPathNotFound;
    case EACCES:
    case EPERM:
    case ETXTBSY:
      return dos_error::kAccessDenied;
    case ENOMEM:
    case EAGAIN:
    case E2BIG:
      return dos_error::kNotEnoughMemory;
    case ENOEXEC:
    case ELIBBAD:
      return kNotExecutable;
    default:
      return kOtherFailure;
  }
}

std::vector<char*> PointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The host environment, with VORN_MACHINE naming the machine's description when it has one.
std::vector<std::string> ChildEnvironment(const Machine& machine) {
  constexpr std::string_view kVariable = "VORN_MACHINE=";
  std::error_code ec;
  const std::filesystem::path& source = machine.description().source;
  const std::filesystem::path absolute = source.empty() ? source : std::filesystem::absolute(source, ec);
  std::vector<std::string> environment;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view text = *entry;
    if (!absolute.empty() && text.starts_with(kVariable)) continue;
    environment.emplace_back(text);
  }
  if (!absolute.empty()) environment.push_back(std::string(kVariable) + absolute.string());
  return environment;
}

// Sends errno up the pipe. Only async-signal-safe calls may run between fork and exec.
void ReportErrno(int fd) {
  const int error = errno;
  [[maybe_unused]] const ssize_t ignored = ::write(fd, &error, sizeof error);
}

}  // namespace

std::optional<std::filesystem::path> HostProgramStarter::ResolveProgram(std::string_view program,
                                                                         int& error) {
  error = dos_error::kNone;
  if (const std::optional<std::string_view> suite = SuiteProgram(program)) {
    std::error_code ec;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return executable.parent_path() / *suite;
    error = dos_error::kFileNotFound;
    return std::nullopt;
  }
  std::vector<std::string> candidates = {std::string(program)};
  if (SplitDosPath(program).extension.empty()) {
    for (const std::string_view extension : kProgramExtensions) {
      candidates.push_back(std::string(program) + std::string(extension));
    }
  }
  const std::size_t separator = program.find_last_of("\\/:");
  if (separator != std::string_view::npos) {
    for (const std::string& candidate : candidates) {
      std::optional<std::filesystem::path> host = machine_.ToHost(candidate);
      if (!host) break;  // no such drive, or above the root: the directory part is wrong
      if (IsProgramFile(*host)) return host;
    }
    error = machine_.DirectoryExists(program.substr(0, separator + 1)) ? dos_error::kFileNotFound
                                                                        : dos_error::kPathNotFound;
    return std::nullopt;
  }
  FileServices files(machine_);
  for (const std::string& candidate : candidates) {
    const OpenFileResult found = files.OpenFileExist(candidate);
    if (found.error != dos_error::kNone) continue;
    if (std::optional<std::filesystem::path> host = machine_.ToHost(found.path)) return host;
  }
  if (std::optional<std::filesystem::path> host = FindOnHostPath(program)) return host;
  error = dos_error::kFileNotFound;
  return std::nullopt;
}

int ProgramStarter::WinExec(std::string_view command_line, int show) {
  std::vector<std::string> words = SplitAtBlanks(command_line);
  if (words.empty()) return dos_error::kFileNotFound;
  const std::string program = words.front();
  words.erase(words.begin());
  return StartProgram(program, words, show);
}

int HostProgramStarter::StartProgram(std::string_view program_word,
                                     const std::vector<std::string>& program_arguments,
                                     int /*show*/) {
  int error = dos_error::kNone;
  const std::optional<std::filesystem::path> program = ResolveProgram(program_word, error);
  if (!program) return error;
  struct stat info {};
  if (::stat(program->c_str(), &info) != 0) return WinExecError(errno);
  if (!S_ISREG(info.st_mode)) return kNotExecutable;
  std::vector<std::string> arguments{program->string()};
  arguments.insert(arguments.end(), program_arguments.begin(), program_arguments.end());
  std::vector<std::string> environment = ChildEnvironment(machine_);
  const std::vector<char*> argv = PointersTo(arguments);
  const std::vector<char*> envp = PointersTo(environment);
  const std::optional<std::filesystem::path> directory =
      machine_.ToHost(machine_.CurrentDirectory(machine_.current_drive()));
  const std::string working_directory = directory ? directory->string() : std::string();

  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return WinExecError(errno);
  const pid_t middle = ::fork();
  if (middle < 0) {
    const int fork_errno = errno;
    ::close(report[0]);
    ::close(report[1]);
    return WinExecError(fork_errno);
  }
  if (middle == 0) {
    // The middle process exits at once, so the program becomes init's child and nobody has
    // to wait for it.
    ::close(report[0]);
    const pid_t child = ::fork();
    if (child < 0) ReportErrno(report[1]);
    if (child != 0) ::_exit(0);
    ::setsid();
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (!working_directory.empty() && ::chdir(working_directory.c_str()) != 0) {
      // The inherited directory will do.
    }
    ::execve(argv.front(), argv.data(), envp.data());
    ReportErrno(report[1]);
    ::_exit(127);
  }
  ::close(report[1]);
  while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes without a word when exec succeeds; otherwise it carries the errno.
  int child_errno = 0;
  ssize_t got = 0;
  do {
    got = ::read(report[0], &child_errno, sizeof child_errno);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  if (got == static_cast<ssize_t>(sizeof child_errno)) return WinExecError(child_errno);
  return kStarted;
}

}  // namespace vorn
