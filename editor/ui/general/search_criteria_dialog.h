#pragma once
// The search criteria dialog (dialog 700, help context 173): the fast path, where the checker
// looks for files (fast paths, Windows directories, DOS path, local and network drives), and
// duplicate search. OK tests every element of the fast path with the path test (no file
// required; an empty element passes): a failure shows its message in the hint line and
// stores nothing. With Fastpath ticked and no fast path the user is asked whether to go on.
// Then the fast path (cut to 128 characters) and the choices are stored, the document is
// marked modified, and an active versions window shows the new fast path. Cancel leaves the
// document as it was.
namespace vorn {

class EditorFrame;

void ShowSearchCriteriaDialog(EditorFrame& frame);

}  // namespace vorn
