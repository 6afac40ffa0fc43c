#pragma once
// Names of the temporary files the programs make, and how a later start proves a leftover its
// own: a safe write's temporary file is ".NAME.~vornPID.XXXXXXXX~" beside its target (PID the
// writer's process id, XXXXXXXX eight random hexadecimal digits). Its backup copy of a file
// with several hard links is ".NAME.~vornPID.XXXXXXXX.bak~": while a rewrite in place is under
// way it may hold the only whole copy, so no cleanup ever removes it.
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace vorn {

std::string SafeWriteTemporaryName(std::string_view target_name, pid_t pid, unsigned random);
std::string SafeWriteBackupName(std::string_view target_name, pid_t pid, unsigned random);

// The pid of the writer when name is a safe write's temporary name; nullopt otherwise (a
// backup name included).
std::optional<pid_t> SafeWriteTemporaryOwner(std::string_view name);

}  // namespace vorn
