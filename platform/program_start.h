#pragma once
// WinExec: starting a program from a command line, without a shell. The first word is the
// program, the rest are arguments split at blanks. A program of this suite (vornpro, vornedit,
// vorncheck, vornkor, with or without a DOS directory or .EXE) is the executable beside the
// running one; any other program is looked up on the machine's drives (as a DOS path, or a
// bare name in the current directory, the Windows directories and PATH, trying the name as
// written, then .EXE, .COM, .BAT when no extension is given) and then on the host PATH (empty
// parts skipped, never the host's current directory). A file that is not a regular file is
// not an executable (11); a file that exec refuses answers as exec says. The child inherits the machine
// description (VORN_MACHINE), runs in the host directory of the machine's current directory,
// in a session of its own, and is not waited for: no zombie is left behind. The show state
// has no meaning for a host program and is not passed on.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

class Machine;

namespace show_state {
inline constexpr int kHide = 0;
inline constexpr int kNormal = 1;
inline constexpr int kMinimized = 2;
}  // namespace show_state

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // 33 when started; else the error value nearest to the cause: 2 file not found, 3 path not
  // found, 5 access denied, 8 out of memory, 11 not an executable, 0 otherwise.
  int WinExec(std::string_view command_line, int show);
  // The same with the arguments already apart, for callers that pass a path which may hold
  // blanks as one argument.
  virtual int StartProgram(std::string_view program, const std::vector<std::string>& arguments,
                           int show) = 0;
};

class HostProgramStarter final : public ProgramStarter {
 public:
  explicit HostProgramStarter(Machine& machine) : machine_(machine) {}
  int StartProgram(std::string_view program, const std::vector<std::string>& arguments,
                   int show) override;
  // The host file that the program word of a command line names, by the rules above; nullopt
  // with error 2 (not found) or 3 (its directory does not exist) otherwise. A suite program
  // is the file beside the running executable whether or not it is there.
  std::optional<std::filesystem::path> ResolveProgram(std::string_view program, int& error);

 private:
  Machine& machine_;
};

}  // namespace vorn
