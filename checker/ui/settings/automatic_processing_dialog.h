#pragma once
// Configure Automatic Processing (dialog 1300, help context 49, Options menu): whether the
// checker runs its tests by itself at start, ends when done, starts with Windows (normally or
// minimized), each test's schedule and when the window comes up after the run.
//
// Run at Windows start-up is -1 (no), 1 (yes) or 0 (yes, minimized). Unchecked, Run minimized
// is hidden; checking it shows Run minimized unchecked (1); Run minimized flips between 1 and
// 0. Each schedule list offers always, daily, weekly, monthly and never; a schedule that is
// none of them (typed into VORN.CFG by hand) selects nothing and is kept unless the user
// picks one.
//
// OK applies the check boxes, the start-up value, each schedule whose selected entry differs
// from it, and the maximize button last clicked; the configuration is marked changed when any
// of them differs. Cancel and Esc change nothing. True for OK.
namespace vorn {

struct CheckerContext;
struct CheckerDialogs;
class Dialog;

namespace automatic_item {
inline constexpr int kEnable = 103;
inline constexpr int kTerminate = 104;
inline constexpr int kStartup = 105;
inline constexpr int kMinimized = 106;
inline constexpr int kVersionsSchedule = 108;  // 110 changes, 112 validations
inline constexpr int kMaximizeAlways = 113;    // 113 to 116: always, on_warnings, on_errors, on_request
inline constexpr int kStatusLine = 117;
}  // namespace automatic_item

bool RunAutomaticProcessing(CheckerContext& context, CheckerDialogs& dialogs, Dialog* owner);

}  // namespace vorn
