#pragma once
// Work of a large file shared between threads without a fixed split: the pieces, in file
// order, are taken one at a time from the front by the thread that needs the result and from
// the back by threads started to help, until the two ends meet. However late a helper starts
// (a busy machine may give it a processor only once the others wait) and however long each
// piece takes, no thread waits long for another; a helper that never runs leaves everything
// to the front. What the front takes precedes what the back takes, in file order.
#include <cstddef>
#include <mutex>
#include <optional>

namespace vorn {

class TwoEndedClaims {
 public:
  explicit TwoEndedClaims(std::size_t pieces) : back_(pieces) {}

  // The index of the next piece from the front, or from the back; nullopt once the two ends
  // have met.
  std::optional<std::size_t> Front() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (front_ == back_) return std::nullopt;
    return front_++;
  }
  std::optional<std::size_t> Back() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (front_ == back_) return std::nullopt;
    return --back_;
  }

 private:
  std::mutex mutex_;
  std::size_t front_ = 0;
  std::size_t back_;
};

}  // namespace vorn
