#pragma once
// A program starter that starts nothing: it records each command line (the program, then its
// arguments, separated by single spaces) and answers 33, a successful start.
#include <string>
#include <string_view>
#include <vector>

#include "platform/program_start.h"

namespace vorn::testing {

class RecordingProgramStarter final : public ProgramStarter {
 public:
  int StartProgram(std::string_view program, const std::vector<std::string>& arguments,
                   int) override {
    std::string line(program);
    for (const std::string& argument : arguments) line += " " + argument;
    command_lines.push_back(line);
    return 33;
  }
  std::vector<std::string> command_lines;
};

}  // namespace vorn::testing
