// vornpro: the checker with its windows.
//
//   vornpro [--minimized]
//
// --minimized starts the main window minimised, as a start from the load key of WIN.INI does;
// the checker takes no other argument and ignores whatever else it is given. The machine is
// found as every program of the suite finds it (VORN_MACHINE, else the user's machine.ini,
// else the built-in one). When VORN_SHOTS names a directory, a picture of every window shown
// is saved there. The exit code is the checker's (0), or 1 when the machine description or
// the program's own resources cannot be read.
//
// A second start on the same drive does not run: the first one is asked through a local
// socket beside the drive's checker lock to bring its window forward; when nobody answers
// (vorncheck holds the lock, say), string 23 is shown. The socket lives in the lock directory,
// which only its owner can enter, and a connection to it does nothing but raise the window.
#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QSessionManager>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "checker/engine/run/single_instance.h"
#include "checker/ui/checker_media.h"
#include "checker/ui/checker_session.h"
#include "checker/ui/spoken_image_names.h"
#include "dialogs/qt/qt_dialog_host.h"
#include "dialogs/qt/qt_host.h"
#include "dialogs/resource_templates.h"
#include "platform/clock.h"
#include "platform/file_services.h"
#include "platform/machine.h"
#include "platform/profile.h"
#include "platform/program_start.h"
#include "platform/string_table.h"
#include "resources/embedded_resources.h"

namespace {

constexpr int kRaiseTimeoutMs = 2000;

// The socket of a drive's running vornpro: named, as the checker lock is, after the drive
// that holds the settings, so that every description of that drive finds it.
QString RaiseChannel(vorn::Machine& machine, const std::string& settings_file) {
  const std::optional<std::string> key = vorn::DriveKey(machine, settings_file);
  const std::filesystem::path socket =
      vorn::DefaultLockDirectory() / ("vornpro-" + key.value_or("unknown") + ".raise");
  return QString::fromStdString(socket.string());
}

bool AskRunningToRaise(const QString& channel) {
  QLocalSocket socket;
  socket.connectToServer(channel);
  if (!socket.waitForConnected(kRaiseTimeoutMs)) return false;
  socket.disconnectFromServer();
  return true;
}

void ReportStartFailure(const std::string& text) {
  std::fprintf(stderr, "vornpro: %s\n", text.c_str());
  QMessageBox::critical(nullptr, QStringLiteral("VORN PRO"), QString::fromStdString(text));
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("vornpro"));
  QApplication::setApplicationVersion(QStringLiteral(VORN_VERSION));
  bool minimized = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--minimized") minimized = true;
  }

  std::string error;
  std::optional<vorn::Machine> machine = vorn::Machine::Locate(error);
  if (!machine) {
    ReportStartFailure(error);
    return 1;
  }
  const std::optional<vorn::ResourceTemplates> templates =
      vorn::ResourceTemplates::FromScripts(vorn_checker_resources(), error);
  const std::optional<vorn::StringTable> strings =
      templates ? vorn::StringTable::FromScripts(vorn_checker_resources(), error) : std::nullopt;
  if (!templates || !strings) {
    ReportStartFailure(error);
    return 1;
  }

  vorn::Profiles profiles(*machine);
  vorn::FileServices files(*machine);
  vorn::SystemClock clock;
  vorn::HostProgramStarter programs(*machine);
  vorn::QtHost host(*machine, vorn_checker_help_pages());
  vorn::ImageLibrary images(vorn_checker_images());
  for (const vorn::SpokenImageName& name : vorn::SpokenImageNames(*strings)) {
    images.SetSpokenName(name.image, name.spoken);
  }
  vorn::QtDialogHost dialogs(host, *machine, *templates, std::move(images));
  if (const char* shots = std::getenv("VORN_SHOTS"); shots != nullptr && *shots != '\0') {
    dialogs.SetShotDirectory(shots);
  }

  const vorn::CheckerPlatform platform{*machine, profiles, files, clock, programs, *strings, dialogs};
  std::unique_ptr<vorn::CheckerSession> session = vorn::CheckerSession::Open(platform);
  if (!session) return 0;
  // The settings are read by the time the lock is asked for, and so by the time either needs it.
  const auto channel = [&] { return RaiseChannel(*machine, session->context().settings.initialization_file); };
  vorn::CheckerStart start;
  start.show_state = minimized ? vorn::ShowState::kMinimized : vorn::ShowState::kNormal;
  start.raise_running = [&channel] { return AskRunningToRaise(channel()); };
  if (!session->Start(start)) return 0;

  // We hold the lock: a socket file left there belongs to a checker that has ended.
  const QString own_channel = channel();
  QLocalServer::removeServer(own_channel);
  QLocalServer raise_server;
  raise_server.setSocketOptions(QLocalServer::UserAccessOption);
  QObject::connect(&raise_server, &QLocalServer::newConnection, [&] {
    while (QLocalSocket* caller = raise_server.nextPendingConnection()) {
      caller->disconnectFromServer();
      caller->deleteLater();
      session->RaiseMainWindow();
    }
  });
  if (!raise_server.listen(own_channel)) {
    std::fprintf(stderr, "vornpro: %s: %s\n", own_channel.toLocal8Bit().constData(),
                 raise_server.errorString().toLocal8Bit().constData());
  }
  QObject::connect(&application, &QGuiApplication::commitDataRequest, [&](QSessionManager& manager) {
    if (!session->QueryEndSession()) manager.cancel();
  });
  return session->Run();
}
