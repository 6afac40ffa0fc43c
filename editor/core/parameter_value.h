#pragma once
// The value syntax of a parameter rule: the text of the value field turned into the record's
// typed values, and the record's values shown as such a text again.
//
// Items are separated by commas (".." counts as a comma, so 5..8 is two items); blanks count
// only between double quotes, which also protect commas. An item beginning with a quote is
// text ('t', quotes kept), one beginning with 0x hexadecimal ('h', stored without the 0x),
// one of decimal digits only a number ('n'), anything else text. With the optional path
// prefix every item must be a bare file name and gets the type 'p'.
#include <string>
#include <string_view>

#include "editor/core/document.h"

namespace vorn {

namespace value_error {
inline constexpr int kTooManyItems = 347;
inline constexpr int kEmptyItem = 349;
inline constexpr int kNoValue = 350;
inline constexpr int kUnknownType = 351;
inline constexpr int kRangeCount = 353;
inline constexpr int kRangeTypes = 354;
inline constexpr int kRangeOrder = 355;
inline constexpr int kListCount = 357;
inline constexpr int kNumberTooBig = 358;
inline constexpr int kHexTooBig = 359;
inline constexpr int kValueTooLong = 360;
inline constexpr int kOpenQuote = 364;
}  // namespace value_error

// Fills record's value count and slots from text for condition ('=', '!', '<', '>', 'r',
// 'l', 'a', 'n'). Returns 0, or the number of the editor string that explains the error
// (the record may then hold partly filled slots). An empty item (two commas in a row, a
// comma at the end) is refused with 349; a hexadecimal item must be 0x and one to eight
// hexadecimal digits (351 otherwise, 359 above 0x7FFFFFFF).
int CheckParameterValue(ParameterRule& record, char condition, std::string_view text,
                        bool path_prefix);

// The value field's text for the record: hexadecimal values with 0x again, one value for
// '=', '!', '<', '>', a list joined by commas, a range as first..second, nothing for 'a'
// and 'n'.
std::string FormatParameterValue(const ParameterRule& record);

}  // namespace vorn
