#pragma once
// The resource scripts compiled into each program (see resources/CMakeLists.txt).
#include <span>

#include "platform/embedded_file.h"

std::span<const vorn::EmbeddedFile> vorn_comm_resources();
std::span<const vorn::EmbeddedFile> vorn_checker_resources();
std::span<const vorn::EmbeddedFile> vorn_editor_resources();
