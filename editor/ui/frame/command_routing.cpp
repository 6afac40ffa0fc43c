/*
 * Looks a menu identifier up in a fixed table and answers the command to run in its place, with
 * the flag that says whether it has to be queued.
 */
#include "editor/ui/frame/command_routing.h"

#include <array>

namespace vorn {
namespace {

struct Reissue {
  int identifier;
  int command;
  bool queued;
};

// 2023 becomes 3023, which is itself listed and becomes 1020, so the caller must look up each
// result again. Rows that led back to themselves would never end.
constexpr std::array<Reissue, 34> kReissues = {{
    {1012, 3015, false}, {2001, 3001, false}, {4001, 3001, false}, {2002, 3002, false},
    {4002, 3002, false}, {2003, 3003, false}, {4003, 3003, false}, {2004, 3004, false},
    {4004, 3004, false}, {2010, 3010, false}, {4013, 3010, false}, {4012, 3009, false},
    {4014, 3011, false}, {4015, 3012, false}, {4016, 3013, false}, {4018, 3015, false},
    {2020, 1017, false}, {3020, 1017, false}, {4023, 1017, false}, {2021, 1018, false},
    {3021, 1018, false}, {4024, 1018, false}, {2022, 1019, false}, {3022, 1019, false},
    {4025, 1019, false}, {2023, 3023, false}, {3023, 1020, false}, {4026, 1020, false},
    {2011, 3011, true},  {2012, 3012, true},  {2013, 3013, true},  {2014, 3014, true},
    {2015, 3015, true},  {4017, 3014, true},
}};

}  // namespace

std::optional<ReissuedCommand> ReissueOf(int identifier) {
  for (const Reissue& reissue : kReissues) {
    if (reissue.identifier == identifier) return ReissuedCommand{reissue.command, reissue.queued};
  }
  return std::nullopt;
}

}  // namespace vorn
