/*
 * Replaces and closes viewers by number.
 */
#include "checker/ui/results/viewer_slot.h"

#include <utility>

namespace vorn {

void ViewerSlot::Open(DialogHost& host, const ViewerRequest& request) {
  Close(host);
  viewer_ = host.OpenViewer(request);
}

void ViewerSlot::Close(DialogHost& host) {
  // The number is cleared as it is passed on, so a repeated Close does nothing.
  if (viewer_ != 0) host.CloseViewer(std::exchange(viewer_, 0));
}

}  // namespace vorn
