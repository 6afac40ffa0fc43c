#pragma once
// The three log files (versions, changes, validations; indexed by TestKind): permanent
// histories, newest run first, kept at a configured maximum size.
//
// A run's entry is written to a temporary file (~KORxxxx.TMP beside the log file) from Start
// to End. End merges it in front of the old log and puts the result in place with one rename
// over the old log (never deleting it first), so a failure at any moment leaves either the old
// log or the merged one in place; across devices the merged file is copied over the log as a
// safe write instead.
// Discard deletes the temporary files, so a cancelled run leaves the logs as they were.
//
// An entry: "VORN - <string 505>\n", "<string 518>: <user>, <PC>\n", the ctime line, the
// test's lines, and "\n==== End of Log Entry ===============================\n\n". When the
// merged log would pass the maximum size, whole lines of the old log are kept as far as they
// fit and string 8020 with the maximum ends the file.
#include <string_view>

#include "checker/engine/core/log_state.h"

namespace vorn {

struct CheckerContext;

// Succeeds at once when the kind is disabled or its entry is already open. A log file that
// cannot be looked up (any error but "file not found") or a temporary file that cannot be
// created asks the file-error question (file_error_question.h); the user may name another log
// file, which is used from then on (in memory). Fails when the user gives up.
bool StartLog(CheckerContext& context, TestKind kind);

// Pumps pending host events first, then writes text to the open entry when the kind is
// enabled. Nothing happens without an open entry.
void WriteToLog(CheckerContext& context, TestKind kind, std::string_view text);

// Closes the open entry and merges it into the log file; nothing when no entry is open.
// Returns false when the log could not be replaced (the old log is then unchanged; the
// failure has been shown and the entry is lost).
bool EndLog(CheckerContext& context, TestKind kind);

// Closes and deletes every open entry; the log files stay as they were.
void DiscardLogs(CheckerContext& context);

}  // namespace vorn
