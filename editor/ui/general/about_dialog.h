#pragma once
// About the editor (dialog ABOUT): its name, version, picture and its maker's line; OK, Esc
// and the close box end it.
namespace vorn {

class EditorFrame;

void ShowEditorAbout(EditorFrame& frame);

}  // namespace vorn
