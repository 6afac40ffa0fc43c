/*
 * Checks how MemoryAllocator runs an allocation passed as a callable and asks the user to retry or
 * cancel when it fails. Failures come from a seam that returns true to make an attempt fail, or
 * from a real std::bad_alloc. StrictHost fails a test on any box that was not announced, so the
 * expected boxes also limit how often the user is asked.
 */
#include "checker/engine/core/memory_allocator.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "loading_fixture.h"

namespace vorn {
namespace {

using testing::StrictHost;

TEST(MemoryAllocator, AnAllocationThatSucceedsAsksNothing) {
  StrictHost host;
  MemoryAllocator allocator(host, "no memory");
  std::vector<int> block;
  EXPECT_TRUE(allocator.Allocate([&] { block.resize(100); }));
  EXPECT_EQ(block.size(), 100u);
  EXPECT_TRUE(host.events().empty());
}

TEST(MemoryAllocator, RetryTriesAgainAndCancelReportsFailure) {
  StrictHost host;
  MemoryAllocator allocator(host, "VORN PRO unable to allocate required memory.");
  int attempts = 0;
  // Attempts 1 to 3 fail and are answered Retry, Retry and Cancel. A fourth would succeed, so
  // attempts staying at 3 and ran staying false show that Cancel ends the loop.
  allocator.SetFailureSeam([&] { return ++attempts <= 3; });
  host.ExpectMessageBox(Answer::kRetry, "", "unable to allocate");
  host.ExpectMessageBox(Answer::kRetry);
  host.ExpectMessageBox(Answer::kCancel);
  bool ran = false;
  EXPECT_FALSE(allocator.Allocate([&] { ran = true; }));
  EXPECT_FALSE(ran);
  EXPECT_EQ(attempts, 3);

  const std::vector<MessageBoxEvent> boxes = host.boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].request.buttons, MessageButtons::kRetryCancel);
  EXPECT_EQ(boxes[0].request.icon, MessageIcon::kStop);
  EXPECT_EQ(boxes[0].request.modality, MessageModality::kTask);
  EXPECT_EQ(boxes[0].request.caption, "");
  EXPECT_EQ(host.beeps(), (std::vector<Beep>{Beep::kStop, Beep::kStop, Beep::kStop}));
}

TEST(MemoryAllocator, RetryThatSucceedsRunsTheAllocation) {
  StrictHost host;
  MemoryAllocator allocator(host, "no memory");
  int attempts = 0;
  // Only the first attempt fails, so the callable runs once, on the second.
  allocator.SetFailureSeam([&] { return ++attempts == 1; });
  host.ExpectMessageBox(Answer::kRetry);
  int runs = 0;
  EXPECT_TRUE(allocator.Allocate([&] { ++runs; }));
  EXPECT_EQ(runs, 1);
}

TEST(MemoryAllocator, RealExhaustionIsAskedAboutAndNotThrown) {
  StrictHost host;
  MemoryAllocator allocator(host, "no memory");
  host.ExpectMessageBox(Answer::kCancel);
  EXPECT_FALSE(allocator.Allocate([] { throw std::bad_alloc(); }));
}

}  // namespace
}  // namespace vorn
