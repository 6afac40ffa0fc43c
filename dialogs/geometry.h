#pragma once
// Rectangles in dialog units or pixels, and the conversion between them.
//
// A template places everything in dialog units: a horizontal unit is a quarter of the dialog
// font's average character width, a vertical unit an eighth of its height. Live controls are
// placed in pixels of the dialog's client area, as the programs move them around.
namespace vorn {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int right() const { return x + width; }
  int bottom() const { return y + height; }
  bool Contains(const Rect& inner) const {
    return inner.x >= x && inner.y >= y && inner.right() <= right() && inner.bottom() <= bottom();
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The dialog base units of a font in pixels: average character width and character height.
struct BaseUnits {
  int x = 8;  // the System font's
  int y = 16;
  friend bool operator==(const BaseUnits&, const BaseUnits&) = default;
};

// MapDialogRect: dialog units to pixels, rounding down as Windows does.
Rect MapDialogRect(const Rect& dialog_units, BaseUnits base);

}  // namespace vorn
