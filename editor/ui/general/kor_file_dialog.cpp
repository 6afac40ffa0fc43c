/*
 * Builds a table of labels and edit fields for the rule set's general information and lets
 * RunTextFieldsDialog do the work. Five fields point straight into the open document's header,
 * while the format points at a local string, so whatever is stored there is dropped on return.
 */
#include "editor/ui/general/kor_file_dialog.h"

#include "editor/core/document.h"
#include "editor/ui/frame/editor_commands.h"
#include "editor/ui/frame/editor_frame.h"
#include "editor/ui/frame/frame_strings.h"
#include "editor/ui/general/text_fields_dialog.h"

namespace vorn {
namespace {

namespace item {
inline constexpr int kFormat = 115;
inline constexpr int kHint = 113;
}  // namespace item

}  // namespace

void ShowKorFileDialog(EditorFrame& frame) {
  GeneralInformation& general = frame.editor().document.header.general;
  // The format is shown, never edited: a field that stores into a copy.
  std::string format = general.format_version;
  namespace limit = document_limit;
  // The form holds addresses, among them that of the local format, so it must not be used after
  // this function returns. Each width belongs to the field beside it and is a limit of the
  // document, not of the dialog.
  const TextFieldsForm form{
      editor_dialog::kKorFile,
      editor_help::kKorFile,
      251,
      {{101, 252}, {102, 78}, {104, 79}, {106, 80}, {108, 254}, {109, 255}, {111, 256},
       {kIdOk, frame_string::kOk}, {kIdCancel, frame_string::kCancel}},
      {{103, &general.name, limit::kKorName},
       {105, &general.version, limit::kKorVersion},
       {107, &general.description, limit::kKorExtendedName},
       {110, &general.environment_name, limit::kAppName},
       {112, &general.environment_version, limit::kAppVersion},
       {item::kFormat, &format, limit::kKorFormat}},
      item::kHint,
  };
  RunTextFieldsDialog(frame, form);
}

}  // namespace vorn
