#pragma once
// The tests every file or path name a provider types goes through: DOS 8.3 names of the
// characters DOS accepts, paths absolute from a root. Each answers 0 when the name is
// accepted, else the number of the editor string that explains why (622 to 636, 641).
#include <string_view>

namespace vorn {

namespace name_error {
inline constexpr int kNoFileName = 622;
inline constexpr int kNameTooLong = 623;
inline constexpr int kExtensionTooLong = 624;
inline constexpr int kPathInvalid = 625;
inline constexpr int kPathTooLong = 626;
inline constexpr int kInvalidFileName = 627;
inline constexpr int kDirectoryTooLong = 628;
inline constexpr int kEmptyDirectory = 629;
inline constexpr int kBadDirectoryCharacter = 630;
inline constexpr int kBadNameCharacter = 631;
inline constexpr int kWildcard = 632;
inline constexpr int kDirectoryExtensionTooLong = 633;
inline constexpr int kBadExtensionCharacter = 634;
inline constexpr int kDriveWithoutBackslash = 635;
inline constexpr int kPathWithoutBackslash = 636;
inline constexpr int kNotPlainFileName = 641;
}  // namespace name_error

// The first character of text that a DOS name may not hold (letters, digits and
// ~`!@#$%^&()_-{}' are allowed; in directory mode also '\' and '.'), or 0 when there is none.
char FindBadNameCharacter(std::string_view text, bool directory_mode);

// A path to a file (file_required) or to a directory: drive "X:" followed by a backslash,
// directories beginning with a backslash, components of at most 8.3 characters (a component
// without a dot up to 12), no empty component, under 80 characters in all.
int CheckPathName(std::string_view text, bool file_required);

// A bare 8.3 file name without drive or directory.
int CheckPlainFileName(std::string_view text);

}  // namespace vorn
