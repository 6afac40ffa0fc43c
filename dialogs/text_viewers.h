#pragma once
// The open read-only viewer windows of a program, each numbered from 1 in opening order. A
// viewer holds the file's text as it was when opened; one on a file that cannot be read
// holds the reason instead, which the window shows.
#include <map>
#include <vector>

#include "dialogs/dialog_host.h"
#include "dialogs/text_document.h"

namespace vorn {

struct TextViewer {
  int number = 0;
  ViewerRequest request;
  TextDocument document;
};

class TextViewers {
 public:
  explicit TextViewers(Machine& machine) : machine_(machine) {}

  const TextViewer& Open(const ViewerRequest& request);
  bool Close(int number);  // false when it is not open
  const TextViewer* Find(int number) const;
  std::vector<const TextViewer*> open() const;

 private:
  Machine& machine_;
  std::map<int, TextViewer> viewers_;
  int next_ = 1;
};

}  // namespace vorn
