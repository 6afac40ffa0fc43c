#pragma once
// The help context: the topic number F1 opens. A dialog that opens enters its own context and
// the previous one comes back when it closes, however it closes.
#include <utility>

namespace vorn {

class HelpContexts {
 public:
  explicit HelpContexts(int initial) : current_(initial) {}

  int current() const { return current_; }
  // For windows that replace the context on activation rather than on opening.
  void Set(int context) { current_ = context; }

  class [[nodiscard]] Scope {
   public:
    Scope(HelpContexts& contexts, int context)
        : contexts_(&contexts), previous_(std::exchange(contexts.current_, context)) {}
    ~Scope() {
      if (contexts_ != nullptr) contexts_->current_ = previous_;
    }
    Scope(Scope&& other) noexcept
        : contexts_(std::exchange(other.contexts_, nullptr)), previous_(other.previous_) {}
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    Scope& operator=(Scope&&) = delete;

   private:
    HelpContexts* contexts_;
    int previous_;
  };

  Scope Enter(int context) { return Scope(*this, context); }

 private:
  int current_;
};

}  // namespace vorn
