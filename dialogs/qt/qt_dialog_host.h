#pragma once
// The dialog host with real windows: modal dialogs run in their own event loop, modeless ones
// live in the application's; MDI children and bars go into the MDI frame when one is set.
//
// A dialog's window is built from its template before its initialisation runs, so what the
// initialisation sets is on the widgets when the window first shows. A finished or destroyed
// dialog object stays readable until the host goes (callers may still look at it once its
// window is gone); its window is deleted by the event loop.
//
// Faults (a control id that does not exist, a malformed display string, a template naming an
// unknown control class) go to the fault handler; by default they are written to standard
// error. With a shot directory set, a PNG of every dialog window is saved there when it first
// shows ("001-700.png", numbered in showing order).
#include <QObject>
#include <QPointer>
#include <QPrinter>
#include <QTimer>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "dialogs/dialog.h"
#include "dialogs/dialog_host.h"
#include "dialogs/qt/dialog_window.h"
#include "dialogs/qt/image_library.h"
#include "dialogs/qt/qt_host.h"
#include "dialogs/qt/text_viewer_window.h"
#include "dialogs/text_viewers.h"

namespace vorn {

class MdiFrame;

class QtDialogHost : public DialogHost {
 public:
  QtDialogHost(QtHost& host, Machine& machine, const ResourceTemplates& templates,
               ImageLibrary images = ImageLibrary());
  ~QtDialogHost() override;

  void SetFaultHandler(std::function<void(const std::string&)> handler) {
    on_fault_ = std::move(handler);
  }
  void SetShotDirectory(std::filesystem::path directory) { shots_ = std::move(directory); }
  void SetMdiFrame(MdiFrame* frame) { frame_ = frame; }
  // The window of a live dialog; nullptr once it is gone.
  DialogWindow* WindowOf(const Dialog& dialog) const;
  QWidget* ViewerWindow(int viewer) const;
  // What printing uses; tests point it at a PDF file.
  QPrinter& printer() { return *printer_; }
  // Saves a PNG of a window into the shot directory (when one is set).
  void Shoot(QWidget& window, const std::string& name);

  Host& host() override { return host_; }
  Machine& machine() override { return machine_; }
  const ResourceTemplates& templates() const override { return templates_; }
  int RunModal(const ResourceName& name, DialogProcedure& procedure, Dialog* owner) override;
  Dialog* ShowModeless(const ResourceName& name, DialogProcedure& procedure, Dialog* owner,
                       Placement placement) override;
  void DestroyDialog(Dialog& dialog) override;
  int OpenViewer(const ViewerRequest& request) override;
  void CloseViewer(int viewer) override;
  bool IsViewerOpen(int viewer) const override;
  bool PrintTextFile(const std::string& dos_path, const std::string& title) override;
  std::optional<PrinterSelection> PrintSetup(Dialog* owner) override;
  Size screen_size() const override;
  void Post(std::function<void()> task) override;
  void SetIdleHandler(std::function<bool()> handler) override;
  int RunMessageLoop() override;
  void Quit(int exit_code) override;
  void ReportFault(const std::string& text) override;

 private:
  std::unique_ptr<Dialog> Make(const DialogTemplate& source, DialogProcedure& procedure,
                               Dialog* owner, const QFont& font);
  DialogWindow* Open(Dialog& dialog, const QFont& font, Dialog* owner, Placement placement);
  void Retire(std::unique_ptr<Dialog> dialog);
  void KickIdle();

  QtHost& host_;
  Machine& machine_;
  const ResourceTemplates& templates_;
  ImageLibrary images_;
  std::function<void(const std::string&)> on_fault_;
  std::optional<std::filesystem::path> shots_;
  int shot_count_ = 0;
  MdiFrame* frame_ = nullptr;
  std::map<const Dialog*, QPointer<DialogWindow>> windows_;
  std::vector<std::unique_ptr<Dialog>> modeless_;
  std::vector<std::unique_ptr<Dialog>> retired_;
  std::vector<QPointer<QWidget>> dying_;  // windows of retired dialogs, deleted later
  TextViewers viewers_;
  std::map<int, QPointer<TextViewerWindow>> viewer_windows_;
  std::unique_ptr<QPrinter> printer_;
  QObject context_;
  QTimer idle_timer_;
  std::function<bool()> idle_;
  std::unique_ptr<QObject> idle_kicker_;
  std::optional<int> quit_code_;
};

}  // namespace vorn
