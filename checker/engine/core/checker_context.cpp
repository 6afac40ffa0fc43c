/*
 * Binds references to services the caller owns, so each must outlive the context; the host also
 * goes to the allocator, and the settings, lists and logs start from their own defaults.
 */
#include "checker/engine/core/checker_context.h"

namespace vorn {

CheckerContext::CheckerContext(Machine& machine, Profiles& profiles, FileServices& files,
                               Host& host, Clock& clock, ProgramStarter& programs,
                               StringLoader& strings, RunView& view)
    : machine(machine),
      profiles(profiles),
      files(files),
      host(host),
      clock(clock),
      programs(programs),
      strings(strings),
      view(view),
      allocator(host, std::string()) {}

}  // namespace vorn
