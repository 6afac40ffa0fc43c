#pragma once
// A run view that shows nothing, for benchmarks of the checker's stages.
#include <string>

#include "checker/engine/core/run_view.h"

namespace vorn::bench {

class SilentRunView final : public RunView {
 public:
  void SetItemText(int, const std::string&) override {}
  void SetTitle(const std::string&) override {}
  bool IsMinimised() const override { return false; }
  void ShowProcessingWindow() override {}
  void CloseProcessingWindow() override {}
  void SetArchiveNowEnabled(bool) override {}
  void ShowOutcome(const OutcomeDisplay&) override {}
  void RefreshMainWindow() override {}
};

}  // namespace vorn::bench
