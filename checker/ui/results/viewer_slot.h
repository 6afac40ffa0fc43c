#pragma once
// One kind of viewer window a result view keeps: at most one is open at a time, opening a new
// one closes the one before, and the view closes it when it ends. A viewer the user closed
// is simply gone.
#include "dialogs/dialog_host.h"

namespace vorn {

class ViewerSlot {
 public:
  void Open(DialogHost& host, const ViewerRequest& request);
  void Close(DialogHost& host);
  // The number of the last viewer opened; 0 before the first and after Close.
  int viewer() const { return viewer_; }

 private:
  int viewer_ = 0;
};

}  // namespace vorn
