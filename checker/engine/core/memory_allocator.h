#pragma once
// The allocation routine: every group, entry array, names buffer and extra copy of the
// checker's lists is obtained through it. When memory cannot be had the user is asked (stop
// beep, the memory failure text, Retry and Cancel, stop icon, task-modal, no caption): Retry
// tries again, Cancel reports the failure to the caller, which leaves out what it was
// building. Nothing is thrown past it.
#include <functional>
#include <string>

namespace vorn {

class Host;

class MemoryAllocator {
 public:
  // Test seam, asked before every attempt: true makes that attempt fail as if memory had run
  // out.
  using FailureSeam = std::function<bool()>;

  MemoryAllocator(Host& host, std::string memory_failure_text)
      : host_(host), failure_text_(std::move(memory_failure_text)) {}

  // Runs allocate (code that obtains memory and may throw std::bad_alloc, with the strong
  // guarantee of resize, reserve or make_unique) until it completes. False after Cancel.
  bool Allocate(const std::function<void()>& allocate);

  void set_memory_failure_text(std::string text) { failure_text_ = std::move(text); }
  void SetFailureSeam(FailureSeam seam) { seam_ = std::move(seam); }

 private:
  Host& host_;
  std::string failure_text_;
  FailureSeam seam_;
};

}  // namespace vorn
