/*
 * Checks that the host prints a message box to its stream as one line with the answer it gives by
 * itself, and reports a file dialog as cancelled.
 */
#include "editor/core/console_host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace vorn {
namespace {

TEST(ConsoleHost, PrintsTheBoxWithTheAnswerThatChangesNothing) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  ConsoleHost host(out);
  MessageBoxRequest request;
  request.text = "Convert it?";
  request.caption = "Editor Error";
  request.buttons = MessageButtons::kYesNo;
  EXPECT_EQ(host.MessageBox(request), Answer::kNo);
  // An empty caption prints as Error.
  request.caption.clear();
  request.buttons = MessageButtons::kAbortRetryIgnore;
  EXPECT_EQ(host.MessageBox(request), Answer::kAbort);
  EXPECT_EQ(host.GetOpenFileName({}).status, FileDialogResult::Status::kCancelled);
  // A stream that was written must be repositioned before it is read; this also flushes the
  // output.
  std::rewind(out);
  char text[256] = {};
  const std::size_t read = std::fread(text, 1, sizeof text - 1, out);
  std::fclose(out);
  EXPECT_EQ(std::string(text, read), "Editor Error: Convert it? [No]\nError: Convert it? [Abort]\n");
}

}  // namespace
}  // namespace vorn
