#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dialogs/qt/dialog_window.h"
#include "gui_fixture.h"
#include "layout_faults.h"
#include "support/case_name.h"

namespace vorn {
namespace {

using testing::RecordingProcedure;

// Every resource script of the programs, as the build finds them: a script added later is
// checked as well.
std::vector<std::string> ResourceScripts() {
  std::vector<std::string> scripts;
  for (const auto& entry : std::filesystem::directory_iterator(VORN_RESOURCE_DIR)) {
    if (entry.path().extension() == ".rc") scripts.push_back(entry.path().filename().string());
  }
  std::sort(scripts.begin(), scripts.end());
  return scripts;
}

class TemplateLayoutTest : public testing::GuiFixture, public ::testing::WithParamInterface<std::string> {};

// Each dialog of the script, shown as the program shows it before its procedure changes
// anything: no control lies over another unless a frame or group box holds it whole, and
// every text fits its control in the dialog's font.
TEST_P(TemplateLayoutTest, EveryDialogShowsEachControlWholeAndApart) {
  std::ifstream file(std::filesystem::path(VORN_RESOURCE_DIR) / GetParam(), std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  const std::string bytes = text.str();
  const EmbeddedFile script{GetParam(), bytes};
  std::string error;
  const std::optional<ResourceTemplates> templates = ResourceTemplates::FromScripts({&script, 1}, error);
  ASSERT_TRUE(templates) << error;
  QtDialogHost dialogs(host_, machine_, *templates);
  dialogs.SetFaultHandler([](const std::string& fault) { ADD_FAILURE() << fault; });
  for (const DialogTemplate& source : templates->dialogs) {
    SCOPED_TRACE(source.name.Describe());
    RecordingProcedure procedure;
    Dialog* dialog = dialogs.ShowModeless(source.name, procedure, nullptr, Placement::kWindow);
    ASSERT_NE(dialog, nullptr);
    DialogWindow* window = dialogs.WindowOf(*dialog);
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();
    for (const std::string& fault : testing::LayoutFaults(*window)) ADD_FAILURE() << fault;
    dialogs.DestroyDialog(*dialog);
  }
}

INSTANTIATE_TEST_SUITE_P(ResourceScripts, TemplateLayoutTest, ::testing::ValuesIn(ResourceScripts()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return test::CaseName(info, info.param);
                         });

}  // namespace
}  // namespace vorn
