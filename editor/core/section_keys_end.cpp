/*
 * Scans a growing text line by line for the point after which one section's keys can no longer
 * change, keeping its position and whether the section was entered between calls.
 */
#include "editor/core/section_keys_end.h"

#include "platform/dos_path.h"
#include "platform/profile_line.h"

namespace vorn {

namespace {

constexpr char kCtrlZ = 0x1A;

}  // namespace

std::optional<std::size_t> SectionKeysEnd::Find(std::string_view text) {
  while (looked_at_ < text.size()) {
    const std::size_t lf = text.find('\n', looked_at_);
    if (lf == std::string_view::npos) return std::nullopt;  // a line not yet whole
    std::string_view line = text.substr(looked_at_, lf - looked_at_);
    if (const std::size_t ctrl_z = line.find(kCtrlZ); ctrl_z != std::string_view::npos) {
      return looked_at_ + ctrl_z;
    }
    if (line.ends_with('\r')) line.remove_suffix(1);
    const ProfileLine classified = ClassifyProfileLine(line);
    if (classified.kind == ProfileLine::Kind::kHeader) {
      // Tested before the name is compared, so a second header of the same name also ends the
      // section.
      if (inside_) return looked_at_;
      inside_ = EqualsIgnoreCase(classified.name, section_);
    }
    looked_at_ = lf + 1;
  }
  return std::nullopt;
}

}  // namespace vorn
