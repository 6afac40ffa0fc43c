/*
 * Checks the layout arithmetic of the frame: dialogs opened through dialogs_ get a place in it by
 * their Placement, and MapClientPoint turns a point of one into the coordinates of another. A
 * second test checks that a resize calls the handler.
 */
#include "dialogs/headless_frame_window.h"

#include <gtest/gtest.h>

#include "dialogs/dialog.h"
#include "dialogs/dialog_fixture.h"

namespace vorn {
namespace {

using testing::DialogFixture;
using testing::RecordingProcedure;

class HeadlessFrameWindowTest : public DialogFixture {
 protected:
  // Works on dialogs_ of the base class, which is built before this member and destroyed after it.
  HeadlessFrameWindow frame_{dialogs_};
  RecordingProcedure procedure_;
};

// Bars stack along the top and the bottom in the order opened (the first bottom bar
// uppermost), the MDI area lies between them, and a moved child keeps its place in it.
TEST_F(HeadlessFrameWindowTest, PointsMapBetweenChildrenAndBarsOfTheFrame) {
  Dialog* top = dialogs_.ShowModeless(200, procedure_, nullptr, Placement::kBarTop);
  Dialog* upper = dialogs_.ShowModeless(200, procedure_, nullptr, Placement::kBarBottom);
  Dialog* lower = dialogs_.ShowModeless(200, procedure_, nullptr, Placement::kBarBottom);
  Dialog* child = dialogs_.ShowModeless(200, procedure_, nullptr, Placement::kMdiChild);
  Dialog* window = dialogs_.ShowModeless(200, procedure_, nullptr, Placement::kWindow);
  ASSERT_TRUE(top && upper && lower && child && window);
  // One height serves for all three bars, as they come from the same template.
  const int bar = top->client_size().height;
  frame_.Resize(Size{640, 400});
  frame_.MoveChild(*child, Point{30, 50});

  // With bars 40 high, say, the MDI area starts at y 40 and the child at (30, 90), so its point
  // (1, 2) lies at (31, 92).
  EXPECT_EQ(frame_.MapClientPoint(*child, *top, Point{1, 2}), (Point{31, bar + 52}));
  // In the same example the upper bar starts at 400 - 80 = 320, which is 320 - 90 = 230 seen from
  // the child.
  EXPECT_EQ(frame_.MapClientPoint(*upper, *child, Point{}), (Point{-30, 400 - 2 * bar - bar - 50}));
  EXPECT_EQ(frame_.MapClientPoint(*lower, *upper, Point{}), (Point{0, bar}));
  // A kWindow dialog has no place in the frame, so there is nothing to map through.
  EXPECT_EQ(frame_.MapClientPoint(*window, *child, Point{}), std::nullopt);
  dialogs_.DestroyDialog(*upper);
  EXPECT_EQ(frame_.MapClientPoint(*upper, *child, Point{}), std::nullopt);
  // The lower bar keeps to the bottom edge when the one above it goes: 360 - 90 = 270 in the
  // example.
  EXPECT_EQ(frame_.MapClientPoint(*lower, *child, Point{}), (Point{-30, 400 - bar - bar - 50}));
  for (Dialog* dialog : {top, lower, child, window}) dialogs_.DestroyDialog(*dialog);
}

TEST_F(HeadlessFrameWindowTest, AResizeReachesTheHandler) {
  std::vector<Size> seen;
  // Reading the size inside the handler shows that the frame already has the new one when it
  // calls.
  frame_.SetResizeHandler([&] { seen.push_back(frame_.client_size()); });
  frame_.Resize(Size{300, 200});
  EXPECT_EQ(seen, (std::vector<Size>{Size{300, 200}}));
}

}  // namespace
}  // namespace vorn
