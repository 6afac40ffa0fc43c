// vornedit: the rules editor with its windows.
//
//   vornedit [FILE.KOR]
//
// The argument is the environment file to open: a DOS path of the machine (C:\VORN\RULES.KOR)
// or a host path, which is turned into the DOS path of the drive that holds it. The editor
// takes it when that DOS path has at most 80 characters; a longer one opens nothing. The
// machine is found as every program of the suite finds it (VORN_MACHINE, else the user's
// machine.ini, else the built-in one). When VORN_SHOTS names a directory, a picture of every
// window shown is saved there. The exit code is 0, or 1 when the machine description or the
// program's own resources cannot be read.
//
// One editor runs per user and machine. A second start hands its argument to the running
// editor through a local socket in a directory only the user can enter, and ends; the
// running editor comes forward and opens that file as a dropped file, once no dialog or box of
// its own is open. It answers peers of its own user only. When the running editor cannot be
// reached, the second start says that only one instance can run.
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMessageBox>
#include <QSessionManager>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "dialogs/qt/mdi_frame.h"
#include "dialogs/qt/qt_dialog_host.h"
#include "dialogs/qt/qt_host.h"
#include "dialogs/resource_templates.h"
#include "editor/ui/editor_media.h"
#include "editor/ui/frame/editor_session.h"
#include "editor/ui/frame/frame_strings.h"
#include "editor/ui/rules/rules_attachments.h"
#include "platform/clock.h"
#include "platform/machine.h"
#include "platform/profile.h"
#include "platform/string_table.h"
#include "resources/embedded_resources.h"

namespace {

constexpr int kHandOverTimeoutMs = 3000;
constexpr int kFrameShotDelayMs = 1500;
constexpr int kHandOverRetryMs = 200;

void ReportStartFailure(const std::string& text) {
  std::fprintf(stderr, "vornedit: %s\n", text.c_str());
  QMessageBox::critical(nullptr, QStringLiteral("VORN PRO Editor"), QString::fromStdString(text));
}

// $XDG_RUNTIME_DIR/vorn, else /tmp/vorn-<uid>: made when missing, and used only while it is a
// directory of this user alone.
std::optional<std::filesystem::path> PrivateDirectory(std::string& error) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::filesystem::path directory =
      runtime != nullptr && runtime[0] == '/' ? std::filesystem::path(runtime) / "vorn"
                                              : std::filesystem::path("/tmp") / ("vorn-" + std::to_string(getuid()));
  ::mkdir(directory.c_str(), 0700);
  struct stat status {};
  if (::lstat(directory.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != getuid() ||
      (status.st_mode & 077) != 0) {
    error = directory.string() + " is not a directory of this user alone";
    return std::nullopt;
  }
  return directory;
}

// The name of a machine's running editor, so that editors of different machines never meet.
std::string InstanceName(const vorn::Machine& machine) {
  const std::filesystem::path& source = machine.description().source;
  std::error_code error;
  std::string key = "built-in machine";
  if (!source.empty()) {
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(source, error);
    key = error ? std::filesystem::absolute(source, error).string() : canonical.string();
  }
  const QByteArray hash =
      QCryptographicHash::hash(QByteArray::fromStdString(key), QCryptographicHash::Sha256).toHex().left(16);
  return "vornedit-" + hash.toStdString();
}

bool HandOver(const QString& channel, const std::string& command_line) {
  QLocalSocket socket;
  socket.connectToServer(channel);
  if (!socket.waitForConnected(kHandOverTimeoutMs)) return false;
  socket.write(QByteArray::fromStdString(command_line + "\n"));
  if (!socket.waitForBytesWritten(kHandOverTimeoutMs)) return false;
  while (!socket.canReadLine()) {
    if (!socket.waitForReadyRead(kHandOverTimeoutMs)) return false;
  }
  return socket.readLine().trimmed() == "ok";
}

bool PeerIsThisUser(const QLocalSocket& peer) {
  struct ucred credentials {};
  socklen_t size = sizeof(credentials);
  if (::getsockopt(static_cast<int>(peer.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) {
    return false;
  }
  return credentials.uid == getuid();
}

// The argument as the DOS path the editor is given.
std::string CommandLine(int argc, char* argv[], const vorn::Machine& machine) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (!line.empty()) line += ' ';
    line += argv[i];
  }
  const bool dos = (line.size() >= 2 && line[1] == ':') || (!line.empty() && line[0] == '\\');
  if (line.empty() || dos) return line;
  std::error_code code;
  const std::filesystem::path host = std::filesystem::absolute(line, code);
  std::string error;
  if (std::optional<std::string> path = machine.ToDos(host, error)) return *path;
  std::fprintf(stderr, "vornedit: %s: %s\n", line.c_str(), error.c_str());
  return line;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("vornedit"));
  QApplication::setApplicationVersion(QStringLiteral(VORN_VERSION));

  std::string error;
  std::optional<vorn::Machine> machine = vorn::Machine::Locate(error);
  if (!machine) {
    ReportStartFailure(error);
    return 1;
  }
  const std::optional<vorn::ResourceTemplates> templates =
      vorn::ResourceTemplates::FromScripts(vorn_editor_resources(), error);
  const std::optional<vorn::StringTable> strings =
      templates ? vorn::StringTable::FromScripts(vorn_editor_resources(), error) : std::nullopt;
  if (!templates || !strings) {
    ReportStartFailure(error);
    return 1;
  }
  const std::optional<std::filesystem::path> directory = PrivateDirectory(error);
  if (!directory) {
    ReportStartFailure(error);
    return 1;
  }
  const std::string command_line = CommandLine(argc, argv, *machine);
  const std::string name = InstanceName(*machine);
  const QString channel = QString::fromStdString((*directory / (name + ".socket")).string());
  QLockFile lock(QString::fromStdString((*directory / (name + ".lock")).string()));
  lock.setStaleLockTime(0);
  if (!lock.tryLock(0)) {
    if (HandOver(channel, command_line)) return 0;
    QMessageBox box(QMessageBox::Critical,
                    QString::fromStdString(strings->LoadString(vorn::frame_string::kProgramName, 256).value_or("")),
                    QString::fromStdString(strings->LoadString(vorn::frame_string::kOneInstance, 256).value_or("")));
    box.exec();
    return 0;
  }

  vorn::Profiles profiles(*machine);
  vorn::SystemClock clock;
  vorn::QtHost host(*machine, vorn_editor_help_pages());
  vorn::QtDialogHost dialogs(host, *machine, *templates, vorn::ImageLibrary(vorn_editor_images()));
  const char* shots = std::getenv("VORN_SHOTS");
  if (shots != nullptr && *shots != '\0') dialogs.SetShotDirectory(shots);
  vorn::MdiFrame frame(*machine);
  frame.resize(820, 600);
  dialogs.SetMdiFrame(&frame);

  const vorn::EditorPlatform platform{*machine, profiles, clock, *strings, dialogs, frame, vorn::RulesAttachments()};
  std::unique_ptr<vorn::EditorSession> session = vorn::EditorSession::Open(platform);
  if (!session) return 0;
  vorn::EditorStart start;
  start.command_line = command_line;
  if (!session->Start(start)) return 0;

  // We hold the lock: a socket left there belongs to an editor that has ended.
  QLocalServer::removeServer(channel);
  // A file handed over waits while a dialog or box is open, so that nothing it works on is
  // replaced under it.
  std::deque<std::string> pending;
  QTimer hand_over_timer;
  hand_over_timer.setInterval(kHandOverRetryMs);
  QObject::connect(&hand_over_timer, &QTimer::timeout, [&] {
    if (QApplication::activeModalWidget() != nullptr) return;
    while (!pending.empty()) {
      session->frame().ReceiveHandOver(pending.front());
      pending.pop_front();
    }
    hand_over_timer.stop();
  });
  QLocalServer hand_over;
  hand_over.setSocketOptions(QLocalServer::UserAccessOption);
  QObject::connect(&hand_over, &QLocalServer::newConnection, [&] {
    while (QLocalSocket* peer = hand_over.nextPendingConnection()) {
      QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
      if (!PeerIsThisUser(*peer)) {
        peer->disconnectFromServer();
        continue;
      }
      QObject::connect(peer, &QLocalSocket::readyRead, peer, [&session, &pending, &hand_over_timer, peer] {
        if (!peer->canReadLine()) return;
        pending.push_back(peer->readLine().trimmed().toStdString());
        peer->write("ok\n");
        peer->flush();
        peer->disconnectFromServer();
        session->frame().Raise();
        hand_over_timer.start();
      });
    }
  });
  if (!hand_over.listen(channel)) {
    std::fprintf(stderr, "vornedit: %s: %s\n", channel.toLocal8Bit().constData(),
                 hand_over.errorString().toLocal8Bit().constData());
  }
  QObject::connect(&application, &QGuiApplication::commitDataRequest, [&](QSessionManager& manager) {
    if (!session->frame().QueryClose()) manager.cancel();
  });
  if (shots != nullptr && *shots != '\0') {
    QTimer::singleShot(kFrameShotDelayMs, &frame, [&] { dialogs.Shoot(frame, "frame"); });
  }
  const int exit_code = session->Run();
  dialogs.SetMdiFrame(nullptr);
  return exit_code;
}
