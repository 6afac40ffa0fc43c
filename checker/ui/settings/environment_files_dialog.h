#pragma once
// Configured Environment Files (dialog 300, help context 35, File menu "KOR Files"): the
// environment files the checker works with, at most 20, on a working copy.
//
// The list shows each file's name and extension; several rows may be selected. With exactly
// one selected the file's directory and its version information show: KOR_NAME,
// KOR_VERSION and KOR_EXTENDED_NAME for a usable file (About and Edit enabled), "Unable to
// locate environment file." for a missing one (Edit enabled, no directory), the status text
// otherwise. Remove is enabled while any row is selected; About and Edit only as said.
//
// Add (also Insert in the list or released on a button), disabled at 20 files, opens the file
// chooser ("Add Environment File", environment files, several at once, with the choices of
// template 1537: Select All and Copy Files to VORN PRO Directory, remembered while the
// dialog is open) and adds the files picked (environment_file_adding.h); after a refusal the
// chooser opens again until the user cancels it. Remove (also Delete) asks first and drops
// every selected file. Edit starts vornedit on the selected file (running_programs.h); without
// an EDITOR section in VORN.INI the Edit button is hidden and About takes its place. About and
// a double-click open About Environment File. After Add, Remove and Edit the focus and the
// default look go back to OK.
//
// OK after a change makes the working copy the configured files, marks the configuration
// changed and discards every current result; OK without a change and Cancel change nothing.
// True when the configured files changed.
namespace vorn {

struct CheckerContext;
struct CheckerDialogs;
class Dialog;

namespace environment_files_item {
inline constexpr int kFiles = 102;
inline constexpr int kAbout = 103;
inline constexpr int kAdd = 105;
inline constexpr int kRemove = 106;
inline constexpr int kVersion = 108;
inline constexpr int kStatusLine = 109;
inline constexpr int kDirectory = 110;
inline constexpr int kEdit = 112;
inline constexpr int kSelectAll = 1024;  // in template 1537
inline constexpr int kCopyFiles = 1041;  // in template 1537
}  // namespace environment_files_item

bool RunEnvironmentFiles(CheckerContext& context, CheckerDialogs& dialogs, Dialog* owner);

}  // namespace vorn
