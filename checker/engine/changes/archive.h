#pragma once
// Archiving: renewing the archived copies of the monitored files in which the last changes
// pass found changes, so that the next comparison starts from their present state. A file
// seen for the first time is archived by change detection itself.
//
// Each archive writes its report as a change-log entry of its own, started for the report
// and ended after it (an entry that is already open takes the report instead and stays
// open); when the change log is disabled, or the user gives up on an unreachable log file,
// the files are archived without a report:
//   "\nThe following files have been archived:\n"
//   "\t\tUnable to create archive copy of <path>\n"   before the path of a copy that failed
//   "\t<path>\n"                                      for every changed file, copied or not
// A copy is a safe write over the old copy in the work directory (the old copy stays when it
// fails) and keeps the monitored file's date and time. last_archive of VORN.INI [history]
// then becomes the current time, whatever failed. While the copies are made the run state is
// archiving, so no events are pumped; the state is put back afterwards. The changed flags stay
// set.
//
// The archive setting decides what happens when the program ends: "never" and "on_request"
// nothing, "always" an archive whenever a file changed; "daily", "weekly", "monthly" an
// archive when a file changed and the schedule is due against last_archive (an empty one is
// always due; one that is not a number reads as 1970); any other word only while last_archive
// is empty. Words are compared without regard to case.
namespace vorn {

struct CheckerContext;

// At least one entry of the monitor lists has its changed flag set.
bool AnyFileChanged(const CheckerContext& context);

// Clears the changed flag of every monitor entry: the changes pass that set them was cancelled
// and its findings discarded, so none of those files may be archived.
void ForgetChanges(CheckerContext& context);

// Copies every changed monitored file over its archived copy, with the report, then stamps
// last_archive.
void ArchiveChangedFiles(CheckerContext& context);

// Whether the schedule of the archive setting is due at the current time.
bool ArchiveScheduleDue(CheckerContext& context);

// The decision at program end, after the settings were saved and before the lists are
// dropped: archives when the setting says so. Always succeeds.
bool ArchiveAtExit(CheckerContext& context);

// Menu command Archive Now: asks (question beep, Yes and No, question icon, owned by the main
// window) and on Yes archives whatever the setting, drops the monitor lists with their result
// files, greys the command, sets the changes outcome to not run and shows the outcome again.
// No changes nothing. Refused without a word while a run is in progress (the run walks the
// lists it would drop).
void ArchiveNow(CheckerContext& context);

}  // namespace vorn
