/*
 * Runs an allocation callback until it completes, asking the user after each failed attempt
 * whether to go on.
 */
#include "checker/engine/core/memory_allocator.h"

#include <new>

#include "checker/engine/core/user_message.h"
#include "platform/host.h"

namespace vorn {

bool MemoryAllocator::Allocate(const std::function<void()>& allocate) {
  for (;;) {
    try {
      // A seam that returns true skips the callback and leads to the same question as a thrown
      // bad_alloc.
      if (!seam_ || !seam_()) {
        allocate();
        return true;
      }
    } catch (const std::bad_alloc&) {
      // Fall through to the question.
    }
    MessageBoxRequest request;
    request.text = failure_text_;
    request.buttons = MessageButtons::kRetryCancel;
    request.icon = MessageIcon::kStop;
    request.modality = MessageModality::kTask;
    if (BeepAndShow(host_, Beep::kStop, request) != Answer::kRetry) return false;
  }
}

}  // namespace vorn
