#pragma once
// Window and control style bits of dialog templates, and their names in resource scripts.
//
// The values are the classic ones, so a style written as a number in a script means what it
// always meant. StyleValue knows the names of every style family a template may use (WS_,
// WS_EX_, DS_, ES_, BS_, SS_, LBS_, CBS_, SBS_ and the shade styles BSS_); an unknown name
// answers nullopt and the reader reports it.
#include <cstdint>
#include <optional>
#include <string_view>

namespace vorn::style {

using Bits = std::uint32_t;

inline constexpr Bits kPopup = 0x80000000;
inline constexpr Bits kChild = 0x40000000;
inline constexpr Bits kMinimize = 0x20000000;
inline constexpr Bits kVisible = 0x10000000;
inline constexpr Bits kDisabled = 0x08000000;
inline constexpr Bits kMaximize = 0x01000000;
inline constexpr Bits kCaption = 0x00C00000;
inline constexpr Bits kBorder = 0x00800000;
inline constexpr Bits kDialogFrame = 0x00400000;
inline constexpr Bits kVerticalScroll = 0x00200000;
inline constexpr Bits kHorizontalScroll = 0x00100000;
inline constexpr Bits kSystemMenu = 0x00080000;
inline constexpr Bits kThickFrame = 0x00040000;
inline constexpr Bits kGroup = 0x00020000;
inline constexpr Bits kTabStop = 0x00010000;
// The bits of WS_GROUP and WS_TABSTOP: on a window they are its minimise and maximise boxes.
inline constexpr Bits kMinimizeBox = 0x00020000;
inline constexpr Bits kMaximizeBox = 0x00010000;

inline constexpr Bits kDialogSystemModal = 0x0002;
inline constexpr Bits kDialogModalFrame = 0x0080;
inline constexpr Bits kDialogCenter = 0x0800;

inline constexpr Bits kEditCenter = 0x0001;
inline constexpr Bits kEditRight = 0x0002;
inline constexpr Bits kEditMultiLine = 0x0004;
inline constexpr Bits kEditUpperCase = 0x0008;
inline constexpr Bits kEditLowerCase = 0x0010;
inline constexpr Bits kEditPassword = 0x0020;
inline constexpr Bits kEditReadOnly = 0x0800;
inline constexpr Bits kEditWantReturn = 0x1000;
inline constexpr Bits kEditNumber = 0x2000;

// The low four bits of a button's style are its type.
inline constexpr Bits kButtonTypeMask = 0x000F;
inline constexpr Bits kPushButton = 0x0000;
inline constexpr Bits kDefPushButton = 0x0001;
inline constexpr Bits kCheckBox = 0x0002;
inline constexpr Bits kAutoCheckBox = 0x0003;
inline constexpr Bits kRadioButton = 0x0004;
inline constexpr Bits k3State = 0x0005;
inline constexpr Bits kAuto3State = 0x0006;
inline constexpr Bits kGroupBox = 0x0007;
inline constexpr Bits kAutoRadioButton = 0x0009;
inline constexpr Bits kButtonLeftText = 0x0020;

// The low five bits of a static's style are its type.
inline constexpr Bits kStaticTypeMask = 0x001F;
inline constexpr Bits kStaticLeft = 0x0000;
inline constexpr Bits kStaticCenter = 0x0001;
inline constexpr Bits kStaticRight = 0x0002;
inline constexpr Bits kStaticIcon = 0x0003;
inline constexpr Bits kStaticBlackRect = 0x0004;
inline constexpr Bits kStaticWhiteFrame = 0x0009;
inline constexpr Bits kStaticSimple = 0x000B;
inline constexpr Bits kStaticLeftNoWordWrap = 0x000C;
inline constexpr Bits kStaticBitmap = 0x000E;
inline constexpr Bits kStaticEtchedHorizontal = 0x0010;
inline constexpr Bits kStaticEtchedVertical = 0x0011;
inline constexpr Bits kStaticEtchedFrame = 0x0012;
inline constexpr Bits kStaticNoPrefix = 0x0080;

inline constexpr Bits kListNotify = 0x0001;
inline constexpr Bits kListSort = 0x0002;
inline constexpr Bits kListMultipleSelection = 0x0008;
inline constexpr Bits kListUseTabStops = 0x0080;
inline constexpr Bits kListExtendedSelection = 0x0800;
inline constexpr Bits kListNoSelection = 0x4000;

inline constexpr Bits kComboTypeMask = 0x0003;
inline constexpr Bits kComboSimple = 0x0001;
inline constexpr Bits kComboDropDown = 0x0002;
inline constexpr Bits kComboDropDownList = 0x0003;
inline constexpr Bits kComboSort = 0x0100;

inline constexpr Bits kScrollVertical = 0x0001;

// Shaded frames and lines (BorShade): the low bits are the shape.
inline constexpr Bits kShadeTypeMask = 0x000F;
inline constexpr Bits kShadeGroup = 0x0001;
inline constexpr Bits kShadeHorizontalDip = 0x0002;
inline constexpr Bits kShadeVerticalDip = 0x0003;
inline constexpr Bits kShadeHorizontalBump = 0x0004;
inline constexpr Bits kShadeVerticalBump = 0x0005;

// The value of a style name ("WS_TABSTOP"), compared without regard to case.
std::optional<Bits> StyleValue(std::string_view name);

}  // namespace vorn::style
