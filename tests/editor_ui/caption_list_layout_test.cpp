#include "editor/ui/frame/caption_list_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/ui/frame/status_line.h"
#include "editor/ui/frame/toolbar.h"
#include "editor/ui/rules/rules_attachments.h"
#include "editor/ui/rules/rules_resources.h"
#include "editor_ui/editor_ui_fixture.h"

namespace vorn {
namespace {

struct ChildCase {
  const char* name;
  int template_id;
};

class CaptionListLayoutTest : public testing::EditorUiFixture, public ::testing::WithParamInterface<ChildCase> {
 protected:
  CaptionListLayoutTest() { attachments_ = RulesAttachments(); }

  Dialog& Window() {
    Dialog* window = dialogs_.FindDialog(GetParam().template_id);
    EXPECT_NE(window, nullptr);
    return *window;
  }
  // The user makes the frame's client area that high.
  void ResizeFrameTo(int height) {
    frame_window_.Resize(Size{640, height});
    dialogs_.ProcessPending();
  }
  int BarHeights() {
    return frame().toolbar().dialog()->client_size().height + frame().status_line().dialog()->client_size().height;
  }
};

// The frame shrinks until its status line cuts through each window: the list then ends 6
// pixels under the status line's top edge; grown again, the list reaches down to 2 pixels
// above the window's bottom. The window itself keeps its size throughout.
TEST_P(CaptionListLayoutTest, AFrameResizeFitsEveryListAboveTheStatusLine) {
  ASSERT_TRUE(StartOn("C:\\DOS\\HIMEM.SYS= 0, 1, 1, 94, 3, 10, 6, 20, 2, 0, 1\r\n", "C:\\AUTOEXEC.BAT\r\n"));
  Dialog& window = Window();
  const Size client = window.client_size();
  ASSERT_GT(client.height, 80);
  frame_window_.MoveChild(window, Point{0, 10});

  ResizeFrameTo(BarHeights() + 10 + 60);
  EXPECT_EQ(window.item(101).rect(), (Rect{2, 2, client.width - 4, 3}));
  EXPECT_EQ(window.item(102).rect(), (Rect{2, 7, client.width - 4, 60 + 6 - 7}));

  ResizeFrameTo(BarHeights() + 10 + client.height + 40);
  EXPECT_EQ(window.item(102).rect(), (Rect{2, 7, client.width - 4, client.height - 9}));
  EXPECT_EQ(window.client_size(), client);
}

INSTANTIATE_TEST_SUITE_P(Windows, CaptionListLayoutTest,
                         ::testing::Values(ChildCase{"Versions", editor_dialog::kVersionsWindow},
                                           ChildCase{"Monitoring", editor_dialog::kMonitoringWindow},
                                           ChildCase{"Validations", rules_dialog::kRulesWindow}),
                         [](const ::testing::TestParamInfo<ChildCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorn
