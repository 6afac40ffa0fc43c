// The editor's reader of environment files, and the writer on what it read: a file of any
// bytes loads, what the save would write reads back without fault, and the save's streaming
// read-back check, and its shortcut for plain records, find a difference exactly where reading
// the whole text back and writing it again does, and a note that loses data where that does.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/core/document_reader.h"
#include "editor/core/document_writer.h"
#include "editor/core/plain_records.h"
#include "editor/core/read_back.h"
#include "platform/ini_document.h"

namespace {

std::size_t WholeDocumentDifference(const std::string& text, std::vector<vorn::LoadNote>& notes) {
  const vorn::IniDocument keys(text);
  vorn::Document reread;
  vorn::ReadDocumentText(keys.text(), keys, reread, notes);
  vorn::PrepareForSaving(reread);
  std::string again;
  vorn::WriteProblem problem;
  if (!vorn::FormatDocument(reread, "STAMP", again, problem)) return 0;
  if (again == text) return vorn::kReadsBackTheSame;
  return static_cast<std::size_t>(
      std::mismatch(text.begin(), text.end(), again.begin(), again.end()).first - text.begin());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vorn::IniDocument keys(std::string(reinterpret_cast<const char*>(data), size));
  vorn::Document document;
  std::vector<vorn::LoadNote> notes;
  vorn::ReadDocumentText(keys.text(), keys, document, notes);
  vorn::PrepareForSaving(document);
  std::string text;
  vorn::WriteProblem problem;
  bool files_plain = true;
  const auto plain = [&files_plain](const vorn::FileRule& file) {
    files_plain = files_plain && vorn::PlainFileRule(file);
  };
  if (!vorn::FormatDocument(document, "STAMP", text, problem, plain)) return 0;
  std::vector<vorn::LoadNote> whole_notes, streamed_notes, checked_notes;
  const std::size_t whole = WholeDocumentDifference(text, whole_notes);
  if (vorn::ReadBackDifference(text, "STAMP", streamed_notes) != whole ||
      vorn::ReadBackDifference(document, files_plain, text, "STAMP", checked_notes) != whole ||
      vorn::AnyNoteLosesData(streamed_notes) != vorn::AnyNoteLosesData(whole_notes) ||
      vorn::AnyNoteLosesData(checked_notes) != vorn::AnyNoteLosesData(whole_notes)) {
    __builtin_trap();
  }
  return 0;
}
