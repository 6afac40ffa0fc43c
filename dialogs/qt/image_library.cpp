/*
 * Finds embedded image files by resource name and turns them into pixmaps of the size asked for,
 * or into a drawn placeholder. Spoken names are kept in a map apart from the files, so a name
 * without a file can have one too.
 */
#include "dialogs/qt/image_library.h"

#include <QPainter>

#include "dialogs/qt/qt_text.h"
#include "platform/dos_path.h"

namespace vorn {

const EmbeddedFile* ImageLibrary::File(std::string_view name) const {
  for (const EmbeddedFile& file : files_) {
    // Without a dot rfind gives npos and substr keeps the whole name; "a.b.bmp" has the base
    // "a.b". Of two files with the same base the first is found.
    const std::string_view base = file.name.substr(0, file.name.rfind('.'));
    if (EqualsIgnoreCase(base, name)) return &file;
  }
  return nullptr;
}

bool ImageLibrary::Has(std::string_view name) const { return File(name) != nullptr; }

void ImageLibrary::SetSpokenName(std::string_view name, std::string spoken) {
  spoken_[ToUpperAscii(name)] = std::move(spoken);
}

std::string ImageLibrary::SpokenName(std::string_view name) const {
  const auto found = spoken_.find(ToUpperAscii(name));
  return found != spoken_.end() ? found->second : std::string(name);
}

QPixmap ImageLibrary::Find(std::string_view name, QSize size) const {
  if (name.empty() || size.isEmpty()) return QPixmap();
  QPixmap image;
  if (const EmbeddedFile* file = File(name)) {
    image.loadFromData(reinterpret_cast<const uchar*>(file->bytes.data()),
                       static_cast<uint>(file->bytes.size()));
  }
  // A 32x32 image asked for at 100x50 comes out as 50x50, so the result can be smaller than size
  // in one direction.
  if (!image.isNull()) return image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QPixmap placeholder(size);
  placeholder.fill(Qt::lightGray);
  QPainter painter(&placeholder);
  // The outline is drawn one pixel past the given width and height, hence the -1 that keeps it
  // inside the pixmap.
  painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
  painter.drawText(placeholder.rect(), Qt::AlignCenter | Qt::TextWrapAnywhere, ToQString(name));
  return placeholder;
}

}  // namespace vorn
