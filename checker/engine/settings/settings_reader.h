#pragma once
// Reading the checker's settings at start-up and by Load Configuration.
//
// ReadSettings, in order: the machine's PATH (at most 255 characters) into the DOS path list;
// vorn_ini and vorn_cfg of WIN.INI [vorn] (defaults "vorn.ini", "vorn.cfg"); both files found
// the way OpenFile finds a file and replaced by their full paths in lower case; VORN.INI
// [general]; then the configuration file. A settings file that is not found is reported (stop
// beep, string 506 or 519, caption string 509, stop icon) and fails the start-up.
//
// ReadConfiguration reads VORN.CFG alone: the configured environment files with their
// questions (configured_environment_files.h), [general] archive, tabs and change_span,
// [logging], [utilities] and [automatic_processing]. Every key has its default; empty values
// take the defaults the settings record names, and no word (schedule, maximize, archive) is
// checked against the words its user knows.
namespace vorn {

struct CheckerContext;

bool ReadSettings(CheckerContext& context);
void ReadConfiguration(CheckerContext& context);

}  // namespace vorn
