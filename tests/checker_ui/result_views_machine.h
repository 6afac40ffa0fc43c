#pragma once
// The machine of the result views' tests, laid out on a checker machine (checker_machine.h):
// two environment files, ONE.KOR and TWO.KOR, both check C:\DOS\COMMAND.COM (ONE finds its
// size wrong), both monitor C:\AUTOEXEC.BAT, and both validate C:\CONFIG.SYS, whose FILES=30
// line both match, each with a parameter rule it breaks and an extended message of its own;
// ONE also wants a [386Enh] section the file does not have and forbids BREAK. The archived
// AUTOEXEC.BAT has one line more than the current one.
#include <string>
#include <string_view>
#include <vector>

#include "support/dos_machine_fixture.h"

namespace vorn::testing {

inline std::string ResultViewsKor(std::string_view name, std::string_view version_size,
                                  std::string_view rules, std::string_view messages) {
  return "[GENERAL]\nKOR_FORMAT=3.00\nKOR_NAME=" + std::string(name) +
         "\nKOR_EXTENDED_NAME=Rules\nKOR_VERSION=1.0\n"
         "[FILES1]\nENABLED=1\nFS_BEGIN\nc:\\dos\\command.com=1, 0, 0, " + std::string(version_size) +
         ", 2\nFS_END\n"
         "[MONITOR1]\nENABLED=1\nMN_BEGIN\nc:\\autoexec.bat\nMN_END\n"
         "[VALIDATE1]\nENABLED=1\nVA_BEGIN\n10|r|2|0|0|C:\\CONFIG.SYS|0|0|0|0|\n" + std::string(rules) +
         "VA_END\n[MESSAGES]\n" + std::string(messages);
}

// Writes the files and answers the configuration file (VORN.CFG) naming both environment files.
inline std::string LayOutResultViewsMachine(const DosMachineDirectory& machine) {
  machine.Write("C:\\CONFIG.SYS", "DEVICE=C:\\DOS\\HIMEM.SYS\r\nFILES=30\r\nBREAK=ON\r\n");
  machine.Write("C:\\AUTOEXEC.BAT", "PATH C:\\DOS\r\n");
  machine.SetDate("C:\\DOS\\COMMAND.COM", 1994, 6, 1, 8, 0);
  machine.Write("C:\\VORN\\WORK\\AUTOEXEC.BAT", "@ECHO OFF\r\nPATH C:\\DOS\r\n");
  machine.Write("C:\\KOR\\ONE.KOR",
                ResultViewsKor("One", "99",
                               "20|r|2|5|[386Enh]|\n20\n"
                               "30|r|1|1|80|FILES| |0|0|0|\n40|r|1|1|1|1|p|files|>|1|n|40|0|0|0|\n\n"
                               "30|f|3|2|80|BREAK| |0|0|0|\n\n",
                               "1,One wants more files.\n2,One forbids BREAK.\n5,One needs the 386 section.\n"));
  machine.Write("C:\\KOR\\TWO.KOR",
                ResultViewsKor("Two", "5",
                               "20\n30|r|2|3|80|FILES| |0|0|0|\n40|r|2|3|2|3|p|files|<|1|n|20|0|0|0|\n\n",
                               "3,Two only asks for FILES.\n"));
  return "[general]\nkor1=C:\\KOR\\ONE.KOR\nkor2=C:\\KOR\\TWO.KOR\n"
         "[logging]\nversions_log=C:\\LOGS\\VERSIONS.LOG\nchanges_log=C:\\LOGS\\CHANGES.LOG\n"
         "validations_log=C:\\LOGS\\VALID.LOG\n";
}

// The validation table of C:\CONFIG.SYS after a run: both environment files' findings, the
// FILES=30 line that both matched shown once, every finding under its line, higher levels
// first.
inline const std::vector<std::string>& ConfigSysValidationTable() {
  static const std::vector<std::string> table = {
      "c:\\config.sys",
      " ",
      "Line ?????:\t[386Enh]",
      " \tError:\tRequired section not found.",
      "Line 00002:\tFILES=30",
      " \tError:\t'files' should  be less than '20'.",
      " \tWarning:\t'files' should be greater than '40'.",
      "Line 00003:\tBREAK=ON",
      " \tCritical:\tLine not allowed.",
  };
  return table;
}

}  // namespace vorn::testing
