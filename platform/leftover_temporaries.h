#pragma once
// The temporary files a killed run left behind, and their removal by a later start.
//
// Two kinds of temporary file outlive a process that is killed (kill -9, a crash): the DOS
// temporary files of GetTempFileName ("~KORhhhh.TMP": the name has no room for an owner) and
// the hidden temporary files of the safe write (platform/temporary_names.h: the name carries
// the writer's pid). So that a later start can prove which are its own, every process records
// each DOS temporary file it makes (host path, device, inode and birth time) in a record of
// its own, "<state>/vorn/temporaries/<pid>", where <state> is $XDG_STATE_HOME, else
// ~/.local/state. The record names the host and the boot it was made in; a normal exit
// removes it. Without a home to keep records in, nothing is recorded and no DOS temporary file
// is ever removed.
//
// A leftover is removed only when all of these hold: its process no longer runs (or ran
// before the machine's last boot), it is a regular file owned by this user, and either it is
// a safe write's temporary name in one of the directories given, or it is a DOS temporary
// file that a record of this host names with the same device, inode and (where the file
// system keeps one) birth time. Anybody else's file, a live run's file, a safe write's backup
// copy (it may hold the only whole copy of a file) and everything of another host sharing the
// home stay.
#include <filesystem>
#include <vector>

namespace vorn {

// Notes a DOS temporary file this process has just made (called by GetTempFileName). Given the
// descriptor it is open as, its identity is taken from that rather than by looking the path up
// again.
void RecordTemporaryFile(const std::filesystem::path& host_path, int fd = -1);

// Removes the leftovers of dead runs: the recorded DOS temporary files wherever they are, and
// the safe write's temporary files in each of the host directories. Returns how many files
// were removed. To be called once at a program's start, before it makes temporary files of
// its own, with the directories it writes to (the work directory, the directories of its
// settings and log files).
int RemoveLeftoverTemporaries(const std::vector<std::filesystem::path>& directories);

}  // namespace vorn
