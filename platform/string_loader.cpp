/*
 * Looks a string up and falls back on asking the user, so a caller gets either the string or the
 * failure text, both cut by the same rule.
 */
#include "platform/string_loader.h"

#include <algorithm>

#include "platform/host.h"
#include "platform/string_table.h"

namespace vorn {

int StringLoader::Load(int id, int width, std::string& out) {
  for (;;) {
    if (std::optional<std::string> text = table_.LoadString(id, width)) {
      out = std::move(*text);
      return static_cast<int>(out.size());
    }
    host_.MessageBeep(Beep::kStop);
    MessageBoxRequest request;
    request.text = failure_text_;
    request.buttons = MessageButtons::kRetryCancel;
    request.icon = MessageIcon::kStop;
    request.modality = MessageModality::kTask;
    if (host_.MessageBox(request) != Answer::kRetry) break;
  }
  // Width 10 keeps 9 characters; the floor of 0 stops width 0 from becoming a huge count in the
  // cast.
  out = failure_text_.substr(0, static_cast<std::size_t>(std::max(width - 1, 0)));
  return 0;
}

std::string StringLoader::Text(int id, int width) {
  std::string text;
  Load(id, width, text);
  return text;
}

}  // namespace vorn
