/*
 * Picks the start-up document by falling through its tests in order, the length test first so that
 * an overlong line is never taken for a path.
 */
#include "editor/ui/frame/first_document.h"

namespace vorn {

FirstDocument ChooseFirstDocument(std::string_view command_line, const EditorSettings& settings) {
  if (command_line.size() > kMaxCommandLine) return {FirstDocument::Kind::kNothing, {}};
  if (!command_line.empty()) return {FirstDocument::Kind::kOpen, std::string(command_line)};
  if (settings.work_directory.empty() || settings.work_file.empty()) return {};
  std::string path = settings.work_directory;
  if (path.back() != '\\') path += '\\';
  return {FirstDocument::Kind::kOpen, path + settings.work_file};
}

}  // namespace vorn
