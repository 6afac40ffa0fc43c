/*
 * Keeps viewers in a map under numbers that only count up, so a closed viewer's number is not
 * reused.
 */
#include "dialogs/text_viewers.h"

namespace vorn {

// The reference stays valid while other viewers open or close, as map elements do not move;
// closing this one ends it.
const TextViewer& TextViewers::Open(const ViewerRequest& request) {
  const int number = next_++;
  TextViewer& viewer = viewers_[number];
  viewer.number = number;
  viewer.request = request;
  viewer.document = ReadTextDocument(machine_, request.path);
  return viewer;
}

bool TextViewers::Close(int number) { return viewers_.erase(number) > 0; }

const TextViewer* TextViewers::Find(int number) const {
  const auto found = viewers_.find(number);
  return found == viewers_.end() ? nullptr : &found->second;
}

std::vector<const TextViewer*> TextViewers::open() const {
  std::vector<const TextViewer*> list;
  for (const auto& [number, viewer] : viewers_) list.push_back(&viewer);
  return list;
}

}  // namespace vorn
