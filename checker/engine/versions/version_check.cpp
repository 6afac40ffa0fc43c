/*
 * Takes each entry of a group, and then the copies chained to it, through comparison, grading and
 * writing. The status bits carry the result from one step to the next: CompareVersion sets them,
 * GradeVersion turns them into a level, and WriteFindings reads both. The steps must therefore run
 * in that order. The level also travels upward, to the primary entry and to the outcome of the
 * run.
 */
#include "checker/engine/versions/version_check.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/checks_strings.h"
#include "checker/engine/core/progress.h"
#include "checker/engine/logs/log_files.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

// With one of these bits set, WriteFindings reports the incomplete data and returns before it
// writes any size or date.
constexpr std::uint16_t kIncomplete =
    entry_status::kSizeIncomplete | entry_status::kDateIncomplete | entry_status::kTimeIncomplete;
// The bits CompareVersion owns. It clears them before it sets any, so checking an entry again does
// not keep an earlier answer; the other status bits are left as they are.
constexpr std::uint16_t kComparisonBits =
    entry_status::kOlder | entry_status::kSame | entry_status::kNewer | entry_status::kSizeDiffers;
constexpr int kLabelWidth = 10;

// Record kinds of the version result file.
constexpr long kEntryRecord = 1;
constexpr long kSizeRecord = 2;
constexpr long kDateRecord = 3;
// The level recorded with the actual size and datestamp, which state a value and are not graded.
constexpr int kInforms = -1;

// "MM-DD-YY hh:mm", each field at least two digits; the year as DOS shows it, two digits
// also from 2000 on.
std::string DateText(const VersionDateTime& stamp) {
  char text[64];
  // Adding 80 and keeping the last two digits prints a year value of 0 as 80 and one of 25 as 05
  // (105 % 100).
  std::snprintf(text, sizeof text, "%2.2i-%2.2i-%2.2i %2.2i:%2.2i", stamp.month, stamp.day,
                (stamp.year + 80) % 100, stamp.hour, stamp.minute);
  return text;
}

// The label that begins a log line of that level.
std::string LevelLabel(CheckerContext& context, std::int16_t level) {
  constexpr std::array<int, 4> kLabels = {checks_string::kNote, checks_string::kWarning,
                                          checks_string::kError, checks_string::kCritical};
  if (level < 0 || level > 3) return std::to_string(level) + ": ";
  return context.strings.Text(kLabels[static_cast<std::size_t>(level)], kLabelWidth) + ": ";
}

// Ties one entry to the log and the version result file while its findings are written. It holds
// references only, so the context and the entry must outlive it.
class VersionWriter {
 public:
  VersionWriter(CheckerContext& context, const VersionEntry& entry)
      : context_(context), entry_(entry) {}

  void Log(const std::string& text) { WriteToLog(context_, TestKind::kVersions, text); }
  void Record(long kind, int level, const std::string& text) {
    context_.results.versions.WriteRecord(kind, level, 0,
                                          static_cast<unsigned>(entry_.environment_index), text);
  }
  // A finding with a level: labelled in the log, recorded with its level.
  void Finding(long kind, std::int16_t level, const std::string& text) {
    Log(LevelLabel(context_, level) + text + "\n");
    Record(kind, level, text);
  }
  std::string Text(int id) { return context_.strings.Text(id); }

 private:
  CheckerContext& context_;
  const VersionEntry& entry_;
};

// The level and remark of a date difference that is to be remarked on; id 0 when none is.
struct DateRemark {
  std::int16_t level = 0;
  int id = 0;
};

// CompareVersion sets at most one of the three date bits, so at most one branch can apply. A level
// of 0 means that this date result is not worth a remark, and the id stays 0.
DateRemark RemarkOnDate(const VersionEntry& entry) {
  if ((entry.status & entry_status::kOlder) != 0 && entry.older_level != 0) {
    return {entry.older_level, checks_string::kDatestampLower};
  }
  if ((entry.status & entry_status::kNewer) != 0 && entry.newer_level != 0) {
    return {entry.newer_level, checks_string::kDatestampHigher};
  }
  if ((entry.status & entry_status::kSame) != 0 && entry.same_level != 0) {
    return {entry.same_level, checks_string::kShouldBeDifferent};
  }
  return {};
}

void WriteFindings(CheckerContext& context, const VersionEntry& entry) {
  VersionWriter out(context, entry);
  out.Log("\n\t" + entry.path + "\n");
  // Tested before found(), so an entry that is both incomplete and missing gets the invalid text,
  // recorded with the level 2 that GradeVersion gives a missing file.
  if ((entry.status & kIncomplete) != 0) {
    const std::string invalid = out.Text(checks_string::kExpectedVersionInvalid);
    out.Log("\t\t" + invalid + "\n");
    out.Record(kEntryRecord, entry.level, invalid);
    return;
  }
  if (!entry.found()) {
    const std::string not_found = out.Text(checks_string::kFileNotFound);
    out.Log(out.Text(checks_string::kError) + ":\t" + not_found + "\n");
    out.Record(kEntryRecord, entry.level, not_found);
    return;
  }
  const std::string size = out.Text(checks_string::kSize) + " " + std::to_string(entry.actual_size);
  out.Log("\t\t" + size + "\n");
  out.Record(kSizeRecord, kInforms, size);
  const std::string expected = out.Text(checks_string::kExpected) + " ";
  // A differing size is written whatever its level, so at size level 0 it appears as a note. The
  // date remark further down needs a level other than 0.
  if ((entry.status & entry_status::kSizeDiffers) != 0) {
    out.Finding(kSizeRecord, entry.size_level,
                expected + std::to_string(entry.expected_size) + ", " +
                    out.Text(checks_string::kSizeDifferent));
  }
  const std::string datestamp = out.Text(checks_string::kDatestamp) + " " + DateText(entry.actual);
  out.Log("\t\t" + datestamp + "\n");
  out.Record(kDateRecord, kInforms, datestamp);
  const DateRemark remark = RemarkOnDate(entry);
  if (remark.id == 0) return;
  out.Finding(kDateRecord, remark.level,
              expected + DateText(entry.expected) + ", " + out.Text(remark.id));
}

void CheckVersionEntry(CheckerContext& context, VersionEntry& entry) {
  ShowFile(context, entry.path);
  CompareVersion(entry);
  // Must be read before WriteFindings adds to the file, since it marks where this entry's block
  // begins.
  entry.result_offset = static_cast<std::int32_t>(context.results.versions.length());
  entry.level = GradeVersion(entry);
  // Only ever raises: a copy at level 1 leaves a primary at 2 alone, and a copy at 3 lifts it to
  // 3.
  if (entry.primary != nullptr) entry.primary->level = std::max(entry.primary->level, entry.level);
  WriteFindings(context, entry);
  context.results.versions.Write("\n");
  context.run.RaiseOutcome(TestKind::kVersions, entry.level);
}

}  // namespace

void CompareVersion(VersionEntry& entry) {
  entry.status &= static_cast<std::uint16_t>(~kComparisonBits);
  if ((entry.checks & version_check::kSize) != 0 && entry.actual_size != entry.expected_size) {
    entry.status |= entry_status::kSizeDiffers;
  }
  // Without a date check no date bit is set, so neither a date level nor a date remark can follow.
  if ((entry.checks & version_check::kDate) == 0) return;
  const VersionDateTime& actual = entry.actual;
  const VersionDateTime& expected = entry.expected;
  // Ordered from the most to the least significant field, because the first difference decides. An
  // actual date of January 1 in year 26 is newer than an expected December 31 in year 25: the
  // years differ, and month and day are not looked at.
  std::array<std::pair<std::uint16_t, std::uint16_t>, 5> fields = {
      std::pair{actual.year, expected.year}, std::pair{actual.month, expected.month},
      std::pair{actual.day, expected.day}, std::pair{actual.hour, expected.hour},
      std::pair{actual.minute, expected.minute}};
  // Without the time check only year, month and day count, so two stamps from the same day are the
  // same whatever the hour.
  const std::size_t compared = (entry.checks & version_check::kTime) != 0 ? 5 : 3;
  for (std::size_t i = 0; i < compared; ++i) {
    if (fields[i].first == fields[i].second) continue;
    entry.status |= fields[i].first < fields[i].second ? entry_status::kOlder : entry_status::kNewer;
    return;
  }
  entry.status |= entry_status::kSame;
}

std::int16_t GradeVersion(const VersionEntry& entry) {
  std::int16_t level = 0;
  if ((entry.status & kIncomplete) != 0) level = 3;
  // A date compared in part is no comparison: its levels were never read.
  if ((entry.status & entry_status::kDateIncomplete) == 0) {
    if ((entry.status & entry_status::kOlder) != 0) level = entry.older_level;
    if ((entry.status & entry_status::kSame) != 0) level = entry.same_level;
    if ((entry.status & entry_status::kNewer) != 0) level = entry.newer_level;
  }
  // The size can raise the level but not lower it: older at level 1 with a size level of 2 gives
  // 2, with a size level of 0 it stays 1.
  if ((entry.status & entry_status::kSizeDiffers) != 0) level = std::max(level, entry.size_level);
  // Stands last because it replaces whatever came before; the comparison of a missing file used
  // actual values of 0 and says nothing about it.
  if (!entry.found()) level = 2;
  return level;
}

void CheckVersionGroup(CheckerContext& context, Group<VersionEntry>& group) {
  for (VersionEntry& entry : group.entries) {
    // The group's entry is the head of its own chain and is checked first. The pointer only
    // borrows the copies; next_copy keeps owning them.
    for (VersionEntry* copy = &entry; copy != nullptr; copy = copy->next_copy.get()) {
      CheckVersionEntry(context, *copy);
    }
  }
}

}  // namespace vorn
