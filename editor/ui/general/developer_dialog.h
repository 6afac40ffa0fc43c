#pragma once
// The developer dialog (dialog 400, help context 172): the provider's name, three address
// lines and the support and sales telephones, 64 characters each. OK stores them and marks
// the document modified; Cancel leaves the document as it was.
namespace vorn {

class EditorFrame;

void ShowDeveloperDialog(EditorFrame& frame);

}  // namespace vorn
