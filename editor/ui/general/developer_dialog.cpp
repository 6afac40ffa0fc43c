/*
 * Describes the dialog as data and leaves running it to RunTextFieldsDialog. Labels are pairs of
 * item and string number; edit fields are triples of item, target string and width, the targets
 * lying in the open document's header.
 */
#include "editor/ui/general/developer_dialog.h"

#include "editor/core/document.h"
#include "editor/ui/frame/editor_commands.h"
#include "editor/ui/frame/editor_frame.h"
#include "editor/ui/frame/frame_strings.h"
#include "editor/ui/general/text_fields_dialog.h"

namespace vorn {

void ShowDeveloperDialog(EditorFrame& frame) {
  // A reference, not a copy: the field pointers below must reach the live document, which has to
  // stay in place until the dialog returns.
  ProviderInformation& provider = frame.editor().document.header.provider;
  constexpr int kWidth = document_limit::kProviderText;
  constexpr int kHint = 113;
  const TextFieldsForm form{
      editor_dialog::kDeveloper,
      editor_help::kDeveloper,
      421,
      {{101, 422}, {102, 424}, {104, 423}, {108, 425}, {109, 426}, {111, 427},
       {kIdOk, frame_string::kOk}, {kIdCancel, frame_string::kCancel}},
      {{103, &provider.company_name, kWidth},
       {105, &provider.address1, kWidth},
       {106, &provider.address2, kWidth},
       {107, &provider.address3, kWidth},
       {110, &provider.support_phone, kWidth},
       {112, &provider.sales_phone, kWidth}},
      kHint,
  };
  RunTextFieldsDialog(frame, form);
}

}  // namespace vorn
