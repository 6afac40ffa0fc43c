/*
 * Provides the shared ground for the dialog tests: a fixture that owns the machine, the templates
 * and both hosts, and a procedure that logs its notifications. The fixture turns unexpected events
 * into test failures while a test runs and looks for unused expectations when it ends. Tests pass
 * a RecordingProcedure to the dialog host and compare its log with the order they expect.
 */
#pragma once
// A headless dialog host on a scratch machine (drive C: a temporary directory) with the sample
// templates. Faults fail the test unless the test collects them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dialogs/headless_dialog_host.h"
#include "dialogs/resource_templates.h"
#include "dialogs/sample_templates.h"
#include "platform/headless_host.h"
#include "platform/machine.h"
#include "platform/scratch_directory.h"

namespace vorn::testing {

inline Machine ScratchMachine(const ScratchDirectory& scratch) {
  MachineDescription description;
  // Drives are indexed from A: at 0, so 2 is C:.
  description.drives[2] = DriveMapping{scratch.path(), drive_type::kFixed};
  description.current = "C:\\";
  return Machine(description);
}

inline ResourceTemplates SampleTemplates() {
  std::string error;
  std::optional<ResourceTemplates> templates = ResourceTemplates::FromScripts(kSampleFiles, error);
  EXPECT_TRUE(templates) << error;
  // A failed parse has already been reported, and an empty set of templates lets the test go on to
  // fail normally instead of reading an empty optional.
  return templates ? std::move(*templates) : ResourceTemplates{};
}

class DialogFixture : public ::testing::Test {
 protected:
  DialogFixture() : machine_(ScratchMachine(scratch_)), dialogs_(host_, machine_, templates_) {
    host_.SetUnexpectedHandler([](const std::string& text) { ADD_FAILURE() << text; });
    // The flag is read when a fault arrives, so a test may set collect_faults_ at any time before
    // the fault it expects.
    dialogs_.SetFaultHandler([this](const std::string& text) {
      if (collect_faults_) {
        faults_.push_back(text);
      } else {
        ADD_FAILURE() << text;
      }
    });
  }
  // Something scripted but never used means the test did not reach the point it was written for,
  // so leftovers count as failures.
  ~DialogFixture() override {
    EXPECT_EQ(host_.unused_answers(), 0u) << "scripted answers left over";
    EXPECT_EQ(dialogs_.unused_expectations(), 0u) << "expected dialogs did not open";
  }

  // Members are built in this order, whatever the initialiser list says. The machine needs the
  // scratch directory, and dialogs_ takes the host, the machine and the templates, so it has to
  // follow them.
  ScratchDirectory scratch_;
  Machine machine_;
  ResourceTemplates templates_ = SampleTemplates();
  HeadlessHost host_;
  HeadlessDialogHost dialogs_;
  bool collect_faults_ = false;
  std::vector<std::string> faults_;
};

}  // namespace vorn::testing

namespace vorn::testing {

// Writes every notification it gets as one line: "init", "clicked 1", "focus 101", ...
class RecordingProcedure : public DialogProcedure {
 public:
  void OnInit(Dialog&) override { log.push_back("init"); }
  void OnClicked(Dialog& dialog, int id) override {
    log.push_back("clicked " + std::to_string(id));
    // The click is logged first, so "clicked 1" comes before anything that ending the dialog
    // causes. A test that presses several buttons in one dialog sets end_on_click to false.
    if (end_on_click && (id == kIdOk || id == kIdCancel)) dialog.End(id);
  }
  void OnDoubleClicked(Dialog&, int id) override { log.push_back("double " + std::to_string(id)); }
  void OnChanged(Dialog&, int id) override { log.push_back("changed " + std::to_string(id)); }
  void OnSelectionChanged(Dialog&, int id) override {
    log.push_back("selection " + std::to_string(id));
  }
  void OnFocus(Dialog&, int id) override { log.push_back("focus " + std::to_string(id)); }
  bool OnKey(Dialog&, int id, const KeyStroke& stroke) override {
    // Takes and logs the key-down of this one code. Other strokes pass on without leaving a line.
    if (stroke.phase == KeyPhase::kDown && stroke.code == consume_key) {
      log.push_back("key " + std::to_string(id));
      return true;
    }
    return false;
  }
  void OnCommand(Dialog&, int command) override {
    log.push_back("command " + std::to_string(command));
  }
  bool OnSystemClose(Dialog&) override {
    log.push_back("system close");
    return allow_close;
  }
  bool OnClose(Dialog&) override {
    log.push_back("close");
    return true;
  }
  void OnActivate(Dialog&) override { log.push_back("activate"); }
  void OnResize(Dialog&, ShowState state) override {
    log.push_back(state == ShowState::kMinimized   ? "resize minimized"
                  : state == ShowState::kMaximized ? "resize maximized"
                                                   : "resize normal");
  }
  void OnDestroy(Dialog&) override { log.push_back("destroy"); }

  // Hands out the log and leaves it empty, so that a test can drop the lines its preparation
  // caused.
  std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

  std::vector<std::string> log;
  bool end_on_click = true;
  bool allow_close = true;
  int consume_key = -1;
};

}  // namespace vorn::testing
