#pragma once
// What a host does for dialogs: runs them modally or shows them modeless, opens viewers,
// prints, and runs the message loop. The Qt host shows real windows; the headless host runs
// every dialog without a screen, for tests.
//
// Message boxes, beeps, file pickers and help go through host() (platform/host.h).
#include <functional>
#include <optional>
#include <string>

#include "dialogs/geometry.h"
#include "dialogs/resource_name.h"

namespace vorn {

class Dialog;
class DialogProcedure;
class Host;
class Machine;
struct ResourceTemplates;

// Where a modeless dialog lives: its own window, a child of the MDI frame, or a bar along the
// top or bottom of the frame.
enum class Placement { kWindow, kMdiChild, kBarTop, kBarBottom };

// A read-only window on a text file: path (DOS), the name the program tags it with, title,
// font, and its place on the screen in pixels.
struct ViewerRequest {
  std::string path;
  std::string name;
  std::string title;
  std::string font_name = "System";
  int font_size = 10;
  Rect rect{0, 0, 400, 400};
};

// The printer chosen in the print setup.
struct PrinterSelection {
  std::string device;
  std::string driver;
  std::string port;
  bool is_default = false;  // it already was the default printer
};

class DialogHost {
 public:
  virtual ~DialogHost() = default;

  virtual Host& host() = 0;
  virtual Machine& machine() = 0;
  virtual const ResourceTemplates& templates() const = 0;

  // Creates the dialog from its template, initialises it and runs it until it is ended;
  // answers the result given to End. A dialog ended during its initialisation is never
  // shown. -1 when it cannot be shown: no template of that name, or one that names a control
  // class or a menu that does not exist (these two are also reported as faults).
  virtual int RunModal(const ResourceName& name, DialogProcedure& procedure, Dialog* owner) = 0;
  // Creates, initialises and shows a modeless dialog; nullptr when it cannot be shown. It
  // lives until DestroyDialog; ending it only records the result.
  virtual Dialog* ShowModeless(const ResourceName& name, DialogProcedure& procedure,
                               Dialog* owner, Placement placement = Placement::kWindow) = 0;
  // DestroyWindow of a modeless dialog: its procedure's OnDestroy runs and the window goes.
  // The object stays readable until the current event has been handled.
  virtual void DestroyDialog(Dialog& dialog) = 0;

  // Opens a viewer window and answers its number (never 0). A file that cannot be read gives
  // a viewer saying so. Closing a viewer that is gone does nothing.
  virtual int OpenViewer(const ViewerRequest& request) = 0;
  virtual void CloseViewer(int viewer) = 0;
  virtual bool IsViewerOpen(int viewer) const = 0;
  // Prints a text file with a title line on each page, after the platform's print dialog.
  // A file that cannot be read is reported to the user and nothing is printed: false.
  virtual bool PrintTextFile(const std::string& dos_path, const std::string& title) = 0;
  // The print setup dialog; nullopt when the user cancels it.
  virtual std::optional<PrinterSelection> PrintSetup(Dialog* owner) = 0;
  virtual Size screen_size() const = 0;

  // Runs task after the current event, in the order posted (PostMessage).
  virtual void Post(std::function<void()> task) = 0;
  // Called whenever the message queue is empty; it answers whether it wants to be called
  // again before the next event.
  virtual void SetIdleHandler(std::function<bool()> handler) = 0;
  // The message loop: answers the code given to Quit.
  virtual int RunMessageLoop() = 0;
  virtual void Quit(int exit_code) = 0;

  // A fault of the program or its templates (a control id that does not exist, a malformed
  // display string): reported loudly, never to the user as if it were theirs.
  virtual void ReportFault(const std::string& text) = 0;
};

}  // namespace vorn
