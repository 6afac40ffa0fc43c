#pragma once
// Everything one checker keeps for its whole run, in one object passed by reference: the
// machine and the services over it, the user's host and run view, the settings, the run
// state, the three lists, the open logs, the result files and the environment files' messages
// as last read. Nothing of the checker lives in
// globals, so several checkers can run side by side (tests do).
#include "checker/engine/core/lists.h"
#include "checker/engine/core/log_state.h"
#include "checker/engine/core/memory_allocator.h"
#include "checker/engine/core/message_catalogs.h"
#include "checker/engine/core/result_files.h"
#include "checker/engine/core/run_state.h"
#include "checker/engine/core/settings.h"

namespace vorn {

class Clock;
class FileServices;
class Host;
class Machine;
class ProgramStarter;
class Profiles;
class RunView;
class StringLoader;

struct CheckerContext {
  CheckerContext(Machine& machine, Profiles& profiles, FileServices& files, Host& host,
                 Clock& clock, ProgramStarter& programs, StringLoader& strings, RunView& view);
  CheckerContext(const CheckerContext&) = delete;
  CheckerContext& operator=(const CheckerContext&) = delete;

  Machine& machine;
  Profiles& profiles;
  FileServices& files;
  Host& host;
  Clock& clock;
  ProgramStarter& programs;
  StringLoader& strings;
  RunView& view;

  // Asks with the memory failure text once start-up has loaded it.
  MemoryAllocator allocator;
  Settings settings;
  RunData run;
  CheckerLists lists;
  LogState logs;
  ResultFiles results;
  MessageCatalogs messages;
};

}  // namespace vorn
