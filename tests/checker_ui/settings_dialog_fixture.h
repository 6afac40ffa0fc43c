#pragma once
// The checker of checker_ui_fixture.h with a menu command that opens one of the settings
// dialogs while a test script acts as the user, and the state a discarded result leaves.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "checker_ui/checker_ui_fixture.h"

namespace vorn::testing {

class SettingsDialogFixture : public CheckerUiFixture {
 protected:
  // Chooses the menu command of the main window; the dialog it opens runs the script.
  void Choose(int command, int dialog, std::function<void(Dialog&)> script) {
    dialogs_.ExpectDialog(dialog, std::move(script));
    ASSERT_TRUE(ChooseCommand(main(), command));
  }
  // Starts and performs one run, so that there are results to keep or discard.
  void StartWithResults() {
    ASSERT_TRUE(Start());
    RunTests();
    ASSERT_EQ(context().run.overall, 0);
    result_file_ = context().results.version_path;
    ASSERT_TRUE(Exists(result_file_));
  }
  // The results of the run are gone, as the main window and the engine show it, and the
  // result file with them.
  bool ResultsDiscarded() {
    return context().run.overall == -1 && main().item(106).image() == "blklite" &&
           !main().item(102).enabled() && context().lists.versions.empty() &&
           context().results.version_path.empty() && !Exists(result_file_);
  }
  // The results of the run are all still there.
  bool ResultsKept() {
    return context().run.overall == 0 && main().item(106).image() == "grnlite" &&
           main().item(102).enabled() && !context().lists.versions.empty() &&
           context().results.version_path == result_file_ && Exists(result_file_);
  }
  bool Exists(const std::string& dos_path) { return files_.Stat(dos_path).error == 0; }
  static std::vector<std::string> Rows(Dialog& dialog, int id) {
    std::vector<std::string> rows;
    for (const ListItem& item : dialog.item(id).items()) rows.push_back(item.text);
    return rows;
  }

  std::string result_file_;
};

// Names a case of a parameterised test by its name field.
struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

}  // namespace vorn::testing
