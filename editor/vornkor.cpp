// vornkor: the environment-file tool for providers, on the rules editor's core.
//
//   vornkor [--machine FILE] stamp NAME
//   vornkor [--machine FILE] verify FILE...
//   vornkor [--machine FILE] normalize FILE [-o OUT]
//   vornkor [--machine FILE] lint FILE...
//   vornkor [--machine FILE] dump FILE
//
// Exit status: 0 done, 1 a check failed or a file could not be read or written, 64 bad usage.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/stampable_name.h"
#include "common/vorncomm.h"
#include "editor/core/console_host.h"
#include "editor/core/document_reader.h"
#include "editor/core/editor_strings.h"
#include "editor/core/kor_lint.h"
#include "editor/core/load_notes.h"
#include "editor/core/rules_list.h"
#include "editor/core/save_document.h"
#include "editor/core/text_format.h"
#include "platform/dos_path.h"
#include "platform/machine.h"
#include "platform/profile.h"
#include "platform/string_loader.h"
#include "platform/string_table.h"
#include "resources/embedded_resources.h"

#ifndef VORN_VERSION
#define VORN_VERSION "unknown"
#endif

// The name stamp library shows its texts through this hook of the program that hosts it:
// verify prints them as the verdict on each file.
extern "C" __attribute__((visibility("default"))) void VornCommMessageHook(const char* text,
                                                                           const char* caption) {
  static_cast<void>(caption);
  std::printf("%s\n", text);
}

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 64;

constexpr std::string_view kUsage =
    "usage: vornkor [--machine FILE] COMMAND ...\n"
    "\n"
    "  stamp NAME                the CHECKSUM stamp of the file name NAME (its name and "
    "extension)\n"
    "  verify FILE...            does each file's stamp name the file it is in?\n"
    "  normalize FILE [-o OUT]   load FILE as the editor opens it and write it as the editor "
    "saves\n"
    "                            it, stamped for the name it is written under (default: in place;\n"
    "                            not in place, nor onto FILE by another name, when lines would be\n"
    "                            lost; never when the result would not read back as written)\n"
    "  lint FILE...              list what the editor refuses or the checker would misread\n"
    "  dump FILE                 the validation rules as the editor's rules window lists them\n"
    "\n"
    "FILE is a host path or a DOS path (C:\\KOR\\RULES.KOR) of the machine: the description named\n"
    "by --machine, else $VORN_MACHINE, else $XDG_CONFIG_HOME/vorn/machine.ini, else the built-in\n"
    "machine whose drive Z: is the host root.\n"
    "\n"
    "Exit status: 0 done, 1 a check failed or a file could not be read or written, 64 bad usage.\n";

struct Arguments {
  std::string machine_file;
  std::string command;
  std::vector<std::string> operands;
  std::string output;  // normalize -o
  bool help = false;
  bool version = false;
};

int Usage(const std::string& problem) {
  std::fprintf(stderr, "vornkor: %s\n%.*s", problem.c_str(), static_cast<int>(kUsage.size()),
               kUsage.data());
  return kExitUsage;
}

// Parses the command line; an empty text means it was understood.
std::string ParseArguments(int argc, char** argv, Arguments& arguments) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      arguments.help = true;
    } else if (argument == "--version") {
      arguments.version = true;
    } else if (argument == "--machine" || argument == "-o") {
      if (i + 1 == argc) return std::string(argument) + " needs a file";
      (argument == "-o" ? arguments.output : arguments.machine_file) = argv[++i];
    } else if (argument.starts_with("-") && argument.size() > 1) {
      return "unknown option " + std::string(argument);
    } else if (arguments.command.empty()) {
      arguments.command = argument;
    } else {
      arguments.operands.emplace_back(argument);
    }
  }
  if (arguments.help || arguments.version) return {};
  const std::string& command = arguments.command;
  const std::size_t count = arguments.operands.size();
  if (command.empty()) return "no command given";
  if (!arguments.output.empty() && command != "normalize") return "-o belongs to normalize";
  if (command == "stamp" || command == "normalize" || command == "dump") {
    if (count != 1) return command + " takes one " + (command == "stamp" ? "NAME" : "FILE");
    return {};
  }
  if (command == "verify" || command == "lint") {
    return count == 0 ? command + " takes at least one FILE" : std::string();
  }
  return "unknown command " + command;
}

// The tool's services; the machine is the one the name stamp library finds as well.
class Tool {
 public:
  explicit Tool(vorn::Machine machine)
      : machine_(std::move(machine)),
        profiles_(machine_),
        strings_(table_, host_, "") {}

  bool LoadStrings() {
    std::string error;
    std::optional<vorn::StringTable> table =
        vorn::StringTable::FromScripts(vorn_editor_resources(), error);
    if (!table) {
      std::fprintf(stderr, "vornkor: %s\n", error.c_str());
      return false;
    }
    table_ = std::move(*table);
    return true;
  }

  // The DOS path of a FILE operand: "X:..." is a DOS path, anything else a host path.
  std::optional<std::string> DosPath(const std::string& operand) {
    if (vorn::DosDriveNumber(operand) >= 0) return machine_.FullDosPath(operand);
    std::string error;
    std::optional<std::string> path = machine_.ToDos(operand, error);
    if (!path) std::fprintf(stderr, "vornkor: %s\n", error.c_str());
    return path;
  }

  // What keeps a path from being a regular file the tool can read or replace; nullptr when
  // nothing does (a missing file is a problem only where it is to be read).
  const char* FileProblem(const std::string& path, bool must_exist) {
    const std::optional<std::filesystem::path> host = machine_.ToHost(path);
    struct stat status {};
    if (!host || ::stat(host->c_str(), &status) != 0) return must_exist ? "no such file" : nullptr;
    if (S_ISDIR(status.st_mode)) return "is a directory";
    if (!S_ISREG(status.st_mode)) return "is not a regular file";
    return nullptr;
  }

  // The file must exist as a file the tool can read.
  bool Readable(const std::string& operand, const std::string& path) {
    const char* problem = FileProblem(path, true);
    if (problem == nullptr) return true;
    std::fprintf(stderr, "vornkor: %s: %s\n", operand.c_str(), problem);
    return false;
  }

  // Whether two DOS paths name one host file (through another spelling, a link, a mapping).
  bool SameFile(const std::string& a, const std::string& b) {
    const std::optional<std::filesystem::path> host_a = machine_.ToHost(a);
    const std::optional<std::filesystem::path> host_b = machine_.ToHost(b);
    struct stat status_a {
    }, status_b{};
    return host_a && host_b && ::stat(host_a->c_str(), &status_a) == 0 &&
           ::stat(host_b->c_str(), &status_b) == 0 && status_a.st_dev == status_b.st_dev &&
           status_a.st_ino == status_b.st_ino;
  }

  // Loads a file as the editor opens it (a 2.00 file converted without asking).
  bool Load(const std::string& operand, const std::string& path, vorn::Document& document,
            std::vector<vorn::LoadNote>& notes) {
    if (!Readable(operand, path)) return false;
    std::string format;
    if (vorn::ReadKorFormat(profiles_, path, format) == vorn::KorFormat::kUnsupported) {
      std::fprintf(stderr, "vornkor: %s: %s\n", operand.c_str(),
                   strings_.Text(vorn::editor_string::kUnsupportedFormat).c_str());
      return false;
    }
    const int error = vorn::ReadDocument(machine_, profiles_, path, document, notes);
    if (error != 0) {
      std::fprintf(stderr, "vornkor: %s: %s\n", operand.c_str(), std::strerror(error));
      return false;
    }
    document.path = path;
    return true;
  }

  // A file written under this name can never pass the stamp check: the provider is told.
  static void WarnIfUnstampable(const std::string& name) {
    if (const char* why = vorn::WhyNameIsUnstampable(name)) {
      std::fprintf(stderr, "vornkor: warning: %s %s; no check accepts its stamp\n", name.c_str(),
                   why);
    }
  }

  static int Stamp(const std::string& operand) {
    const std::string name = vorn::DosFileName(operand);
    WarnIfUnstampable(name);
    std::printf("%s\n", vorn::NameStamp(name).c_str());
    return kExitOk;
  }

  int Verify(const std::vector<std::string>& operands) {
    int status = kExitOk;
    for (const std::string& operand : operands) {
      const std::optional<std::string> path = DosPath(operand);
      if (!path) {
        status = kExitFailed;
        continue;
      }
      if (ISVALIDKORFILE("vornkor", path->c_str()) != 0) {
        status = kExitFailed;
        continue;
      }
      std::printf("%s: the stamp names this file\n", path->c_str());
    }
    return status;
  }

  int Normalize(const std::string& operand, const std::string& output) {
    const std::optional<std::string> path = DosPath(operand);
    if (!path) return kExitFailed;
    vorn::Document document;
    std::vector<vorn::LoadNote> notes;
    if (!Load(operand, *path, document, notes)) return kExitFailed;
    for (const vorn::LoadNote& note : notes) {
      std::fprintf(stderr, "vornkor: %s:%d: %s\n", operand.c_str(), note.line,
                   vorn::DescribeLoadNote(note, strings_).c_str());
    }
    std::optional<std::string> target = path;
    if (!output.empty()) target = DosPath(output);
    if (!target) return kExitFailed;
    if (!output.empty()) {
      if (const char* problem = FileProblem(*target, false)) {
        std::fprintf(stderr, "vornkor: %s: %s\n", output.c_str(), problem);
        return kExitFailed;
      }
      WarnIfUnstampable(vorn::DosFileName(*target));
    }
    // -o that names the input by another spelling, path or link is in place all the same.
    const bool in_place = output.empty() || SameFile(*path, *target);
    if (in_place && vorn::AnyNoteLosesData(notes)) {
      std::fprintf(stderr,
                   "vornkor: %s: not normalized in place: the lines named above would be lost; "
                   "write the result elsewhere with -o\n",
                   operand.c_str());
      return kExitFailed;
    }
    const vorn::DocumentWrite write = vorn::WriteDocumentFile(machine_, document, *target);
    return ReportWrite(write, *target) ? kExitOk : kExitFailed;
  }

  int Lint(const std::vector<std::string>& operands) {
    int status = kExitOk;
    for (const std::string& operand : operands) {
      const std::optional<std::string> path = DosPath(operand);
      if (!path || !Readable(operand, *path)) {
        status = kExitFailed;
        continue;
      }
      std::vector<vorn::LintFinding> findings;
      int error = 0;
      if (!vorn::LintEnvironmentFile(machine_, profiles_, strings_, *path, findings, error)) {
        std::fprintf(stderr, "vornkor: %s: %s\n", operand.c_str(), std::strerror(error));
        status = kExitFailed;
        continue;
      }
      for (const vorn::LintFinding& finding : findings) {
        std::printf("%s:%d: %s\n", operand.c_str(), finding.line, finding.text.c_str());
      }
      if (!findings.empty()) status = kExitFailed;
    }
    return status;
  }

  int Dump(const std::string& operand) {
    const std::optional<std::string> path = DosPath(operand);
    if (!path) return kExitFailed;
    vorn::Document document;
    std::vector<vorn::LoadNote> notes;
    if (!Load(operand, *path, document, notes)) return kExitFailed;
    const vorn::RulesListTexts texts = vorn::LoadRulesListTexts(strings_);
    for (const vorn::RulesListItem& item : vorn::BuildRulesList(document.files, texts)) {
      std::printf("%s\n", item.text.c_str());
    }
    return kExitOk;
  }

 private:
  bool ReportWrite(const vorn::DocumentWrite& write, const std::string& path) {
    using Outcome = vorn::DocumentWrite::Outcome;
    namespace text = vorn::editor_string;
    switch (write.outcome) {
      case Outcome::kWritten:
        return true;
      case Outcome::kCannotOpen:
        std::fprintf(stderr, "vornkor: %s: %s\n",
                     vorn::FormatText(strings_.Text(text::kOpenError), path.c_str()).c_str(),
                     std::strerror(write.error));
        return false;
      case Outcome::kWriteFailed:
        std::fprintf(stderr, "vornkor: %s\n",
                     vorn::FormatText(strings_.Text(text::kWriteError), path.c_str(),
                                      std::strerror(write.error))
                         .c_str());
        return false;
      case Outcome::kLineTooLong:
        std::fprintf(stderr, "vornkor: %s\n",
                     vorn::FormatText(strings_.Text(text::kLineTooLong), path.c_str(),
                                      static_cast<int>(write.line.size()), write.line.c_str())
                         .c_str());
        return false;
      case Outcome::kNotReadBack:
        std::fprintf(stderr, "vornkor: %s\n",
                     vorn::FormatText(strings_.Text(text::kNotReadBack), path.c_str(),
                                      write.line_number, write.line.c_str())
                         .c_str());
        return false;
      case Outcome::kUnwritableRecord:
        std::fprintf(stderr, "vornkor: %s\n",
                     vorn::FormatText(strings_.Text(text::kRecordUnwritable), path.c_str(),
                                      write.line.c_str())
                         .c_str());
        return false;
    }
    return false;
  }

  vorn::Machine machine_;
  vorn::Profiles profiles_;
  vorn::ConsoleHost host_;
  vorn::StringTable table_;
  vorn::StringLoader strings_;
};

// The machine of --machine (also made the one the name stamp library reads), else the one
// the programs find by themselves.
std::optional<vorn::Machine> FindMachine(const std::string& machine_file) {
  std::string error;
  std::optional<vorn::Machine> machine;
  if (machine_file.empty()) {
    machine = vorn::Machine::Locate(error);
  } else {
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(machine_file, ignored);
    machine = vorn::Machine::Load(absolute, error);
    if (machine) ::setenv("VORN_MACHINE", absolute.c_str(), 1);
  }
  if (!machine) std::fprintf(stderr, "vornkor: %s\n", error.c_str());
  return machine;
}

// The command's status, unless what it printed could not all be written: a full disk or a
// closed pipe behind standard output is a failure like any other write error.
int FinishOutput(int status) {
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
  std::fprintf(stderr, "vornkor: cannot write the output: %s\n",
               std::strerror(errno != 0 ? errno : EIO));
  return kExitFailed;
}

int Run(int argc, char** argv) {
  Arguments arguments;
  const std::string problem = ParseArguments(argc, argv, arguments);
  if (!problem.empty()) return Usage(problem);
  if (arguments.help) {
    std::printf("%.*s", static_cast<int>(kUsage.size()), kUsage.data());
    return kExitOk;
  }
  if (arguments.version) {
    std::printf("vornkor %s\n", VORN_VERSION);
    return kExitOk;
  }
  if (arguments.command == "stamp") return Tool::Stamp(arguments.operands[0]);
  std::optional<vorn::Machine> machine = FindMachine(arguments.machine_file);
  if (!machine) return kExitFailed;
  Tool tool(std::move(*machine));
  if (!tool.LoadStrings()) return kExitFailed;

  const std::string& command = arguments.command;
  const std::vector<std::string>& operands = arguments.operands;
  if (command == "verify") return tool.Verify(operands);
  if (command == "normalize") return tool.Normalize(operands[0], arguments.output);
  if (command == "lint") return tool.Lint(operands);
  return tool.Dump(operands[0]);
}
}  // namespace

int main(int argc, char** argv) { return FinishOutput(Run(argc, argv)); }
