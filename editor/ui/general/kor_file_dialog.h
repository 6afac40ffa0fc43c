#pragma once
// The environment file information dialog (dialog 1200, help context 171): name, version and
// description of the rule set, name and version of the environment it is for, and its format
// (shown only). OK stores the five texts, each cut to its width (16, 16, 64, 64, 16), and
// marks the document modified, even when nothing changed; Cancel leaves the document as it
// was.
namespace vorn {

class EditorFrame;

void ShowKorFileDialog(EditorFrame& frame);

}  // namespace vorn
