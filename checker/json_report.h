#pragma once
// vorncheck --json: one JSON document of the run, for tools that collect findings. Its fields
// are described in docs/json-report.md and checked by docs/vorncheck-report.schema.json.
//
// It holds what --report shows, as data: each test's outcome; every finding of the versions
// and validation tables with its test, file, line number (validation only), level, text, the
// provider's extended message and the environment file it came from; each monitored file with
// its changed lines (number, kind, text) and the notes of its table; and the files that
// duplicate search found in several places. Texts from the DOS machine are taken as Latin-1
// and written as UTF-8. Call it after the run and before the lists or result files are
// dropped.
#include <cstdint>
#include <string>

namespace vorn {

struct CheckerContext;

struct JsonRunFacts {
  std::int64_t started = 0;  // seconds since 1970, as the clock gives them
  std::int64_t ended = 0;
  std::int16_t overall = -1;  // the run's outcome; -1 when no test ran
  std::string version;        // of the program
};

std::string JsonReport(CheckerContext& context, const JsonRunFacts& facts);

}  // namespace vorn
