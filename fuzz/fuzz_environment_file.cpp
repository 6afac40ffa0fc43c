// The editor's reader of environment files, and the writer on what it read: a file of any
// bytes loads, and what the save would write reads back without fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/core/document_reader.h"
#include "editor/core/document_writer.h"
#include "platform/ini_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vorn::IniDocument keys(std::string(reinterpret_cast<const char*>(data), size));
  vorn::Document document;
  std::vector<vorn::LoadNote> notes;
  vorn::ReadDocumentText(keys.text(), keys, document, notes);
  vorn::PrepareForSaving(document);
  std::string text;
  vorn::WriteProblem problem;
  if (!vorn::FormatDocument(document, "STAMP", text, problem)) return 0;
  const vorn::IniDocument written(text);
  vorn::Document reread;
  vorn::ReadDocumentText(written.text(), written, reread, notes);
  return 0;
}
