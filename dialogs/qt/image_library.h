#pragma once
// The bitmaps and icons of a program by resource name ("grnlite", "fancy"): image files
// compiled into it, found by base name without regard to case or extension (grnlite.bmp,
// GRNLITE.PNG). A name no file holds, or a file Qt cannot read, gives a framed placeholder
// showing the name, so that a missing image is seen rather than silently blank.
//
// Each image has a name for screen readers: the one the program gives it, else its resource
// name.
#include <QPixmap>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "platform/embedded_file.h"

namespace vorn {

class ImageLibrary {
 public:
  ImageLibrary() = default;
  explicit ImageLibrary(std::span<const EmbeddedFile> files) : files_(files) {}

  // The image scaled into size (keeping its proportions); an empty name gives an empty pixmap.
  QPixmap Find(std::string_view name, QSize size) const;
  bool Has(std::string_view name) const;
  // What a screen reader says for the image ("Outcome: Error" for the red light, say).
  void SetSpokenName(std::string_view name, std::string spoken);
  std::string SpokenName(std::string_view name) const;

 private:
  const EmbeddedFile* File(std::string_view name) const;

  std::span<const EmbeddedFile> files_;
  std::map<std::string, std::string> spoken_;  // by upper-cased resource name
};

}  // namespace vorn
