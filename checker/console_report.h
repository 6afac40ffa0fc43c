#pragma once
// vorncheck --report: what the result views would show after the run, for every test that
// ran (its outcome is not -1), in the order versions, changes, validations. For each: the
// view's title, "Files checked:" and its file list rows; then, per listed file, a blank line
// and the rows of its table, every finding of the versions and validation tables followed by
// its extended message on a line of its own indented by two tabs, and every changes table
// followed, indented likewise, by the environment files its file was monitored for. Call it
// after the run and before the lists or result files are dropped.
#include <cstdio>

namespace vorn {

struct CheckerContext;

void PrintResultReport(CheckerContext& context, std::FILE* out);

}  // namespace vorn
