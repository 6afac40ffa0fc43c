#pragma once
// The editor's help pages (vornedit-<context>.html) and pictures (toolbar buttons, window
// icons, the About picture), compiled into the programs that link the libraries
// vornedit_help and vornedit_images (resources/CMakeLists.txt).
#include <span>

#include "platform/embedded_file.h"

std::span<const vorn::EmbeddedFile> vorn_editor_help_pages();
std::span<const vorn::EmbeddedFile> vorn_editor_images();
