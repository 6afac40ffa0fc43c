#pragma once
// The checker's help pages (vornpro-<context>.html) and pictures (the light bitmaps, the
// logo, the icon fancy), compiled into the programs that link the libraries vornpro_help
// and vornpro_images (resources/CMakeLists.txt).
#include <span>

#include "platform/embedded_file.h"

std::span<const vorn::EmbeddedFile> vorn_checker_help_pages();
std::span<const vorn::EmbeddedFile> vorn_checker_images();
