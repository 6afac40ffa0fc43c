/*
 * Lets the user walk the machine's drives and directories in a Qt dialog and turns a typed or
 * selected name into checked DOS paths. Enter sets directory_ and refills both lists from it,
 * while FillFiles alone runs when just the pattern changes. Selecting file rows only writes their
 * names into the name field, which accept then reads, so typed and picked names are handled alike.
 * accept closes the dialog only once Checked has passed every path and answer_ holds them;
 * otherwise the chooser stays open. Choose and ChooseDirectory run the dialog and read answer_
 * afterwards.
 */
#include "dialogs/qt/dos_file_chooser.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <set>

#include "dialogs/qt/qt_text.h"
#include "platform/directory_search.h"
#include "platform/dos_path.h"
#include "platform/machine.h"

namespace vorn {

namespace {

constexpr int kDriveCount = 26;

// Changes ASCII letters only; every other byte passes through as it is.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

bool HasWildcards(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

// Cuts at the last backslash but keeps the one of the root: "C:\VORN\SUB" gives "C:\VORN", and
// "C:\VORN", whose backslash is at index 2, gives "C:\". A root gives itself.
std::string ParentOf(const std::string& directory) {
  const std::size_t cut = directory.rfind('\\');
  if (cut == std::string::npos || cut <= 2) return directory.substr(0, 3);
  return directory.substr(0, cut);
}

bool IsRoot(const std::string& directory) { return directory.size() <= 3; }

// The names in a directory that match one of the patterns ("*.kor;*.ini"), of files or of
// subdirectories, upper-cased, each once, in order.
std::vector<std::string> Listing(Machine& machine, const std::string& directory,
                                 const std::string& patterns, bool directories) {
  // The set sorts the names and drops duplicates, so a file that matches two patterns is listed
  // once.
  std::set<std::string> names;
  std::size_t start = 0;
  while (start <= patterns.size()) {
    // A missing semicolon makes end the size of the text, so the last pattern runs to the end and
    // start then passes it. "*.kor;*.ini" is cut at 5 and 11, and start goes 0, 6, 12, which ends
    // the loop. An empty list gives no names.
    const std::size_t end = std::min(patterns.find(';', start), patterns.size());
    const std::string pattern = patterns.substr(start, end - start);
    start = end + 1;
    if (pattern.empty()) continue;
    DirectorySearch search(machine);
    FindData found;
    const std::uint8_t mask = directories ? file_attribute::kDirectory : file_attribute::kReadOnly | file_attribute::kArchive;
    for (bool more = search.FindFirst(JoinDosPath(directory, pattern), mask, found); more;
         more = search.FindNext(found)) {
      // The mask alone is not relied on to separate files from directories; each entry is tested
      // again by its own attributes. The "." and ".." entries are dropped here because Fill adds
      // its own "[..]" row.
      const bool is_directory = (found.attributes & file_attribute::kDirectory) != 0;
      if (is_directory != directories || found.name == "." || found.name == "..") continue;
      names.insert(ToUpperAscii(found.name));
    }
  }
  return {names.begin(), names.end()};
}

QLabel* LabelFor(const QString& text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  return label;
}

}  // namespace

DosFileChooser::DosFileChooser(Machine& machine, Mode mode, const FileDialogRequest& request,
                               QWidget* parent)
    : QDialog(parent),
      machine_(machine),
      mode_(mode),
      request_(request),
      name_(new QLineEdit(this)),
      files_(new QListWidget(this)),
      current_(new QLabel(this)),
      directories_(new QListWidget(this)),
      types_(new QComboBox(this)),
      drives_(new QComboBox(this)) {
  const bool files = mode != Mode::kDirectory;
  setWindowTitle(ToQString(!request.title.empty()          ? request.title
                           : mode == Mode::kSave           ? std::string("Save As")
                           : mode == Mode::kDirectory      ? std::string("Select Directory")
                                                           : std::string("Open")));
  name_->setObjectName(QStringLiteral("name"));
  files_->setObjectName(QStringLiteral("files"));
  current_->setObjectName(QStringLiteral("current directory"));
  directories_->setObjectName(QStringLiteral("directories"));
  types_->setObjectName(QStringLiteral("types"));
  drives_->setObjectName(QStringLiteral("drives"));
  current_->setAccessibleDescription(QStringLiteral("Current directory"));

  auto* layout = new QGridLayout(this);
  QLabel* name_label = LabelFor(QStringLiteral("File &Name:"), name_, this);
  QLabel* types_label = LabelFor(QStringLiteral("List Files of &Type:"), types_, this);
  layout->addWidget(name_label, 0, 0);
  layout->addWidget(name_, 1, 0);
  layout->addWidget(files_, 2, 0, 2, 1);
  layout->addWidget(LabelFor(QStringLiteral("&Directories:"), directories_, this), 0, 1);
  layout->addWidget(current_, 1, 1);
  layout->addWidget(directories_, 2, 1, 2, 1);
  layout->addWidget(types_label, 4, 0);
  layout->addWidget(types_, 5, 0);
  layout->addWidget(LabelFor(QStringLiteral("Dri&ves:"), drives_, this), 4, 1);
  layout->addWidget(drives_, 5, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
  layout->addWidget(buttons, 1, 2, 3, 1, Qt::AlignTop);
  connect(buttons, &QDialogButtonBox::accepted, this, &DosFileChooser::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  int row = 6;
  for (const auto& [text, checked] : request.choices) {
    auto* box = new QCheckBox(ToQString(text), this);
    box->setChecked(checked);
    box->setObjectName(QStringLiteral("choice %1").arg(choices_.size() + 1));
    layout->addWidget(box, row++, 0, 1, 2);
    choices_.push_back(box);
  }
  if (!request.select_all_text.empty() && mode == Mode::kOpen && request.allow_multiple) {
    // The action role keeps the button from closing the dialog, as an accept or reject role would.
    auto* select_all = buttons->addButton(ToQString(request.select_all_text), QDialogButtonBox::ActionRole);
    select_all->setObjectName(QStringLiteral("select all"));
    connect(select_all, &QPushButton::clicked, files_, &QListWidget::selectAll);
  }
  if (mode == Mode::kOpen && request.allow_multiple) {
    files_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  }
  files_->setMinimumSize(150, 120);
  directories_->setMinimumSize(150, 120);
  // In directory mode the file widgets are hidden but still exist, so the code below can fill and
  // read them without asking for the mode.
  name_label->setVisible(files);
  types_label->setVisible(files);
  name_->setVisible(files);
  files_->setVisible(files);
  types_->setVisible(files);

  for (const auto& [description, patterns] : request.filters) {
    types_->addItem(ToQString(description), ToQString(patterns));
  }
  // At least one type must exist: the clamp below needs an upper bound that is not under 0, and
  // Pattern reads the current entry.
  if (types_->count() == 0) types_->addItem(QStringLiteral("All Files (*.*)"), QStringLiteral("*.*"));
  // filter_index counts from 1, so 1 selects row 0. A 0 also ends at row 0, and a number past the
  // end selects the last type.
  types_->setCurrentIndex(std::clamp(request.filter_index - 1, 0, types_->count() - 1));
  // Unmapped drives are skipped, so a row number is not a drive number. With only A and C mapped,
  // C is row 1 but carries 2 as its data, which is what ChooseDrive and Fill look up.
  for (int drive = 0; drive < kDriveCount; ++drive) {
    if (!machine.IsDriveMapped(drive)) continue;
    drives_->addItem(QString(QChar('a' + drive)) + QLatin1Char(':'), drive);
  }

  // Connected only after the types are filled, because adding the first item already changes the
  // current index and would list files before directory_ is set. Choosing another type also drops
  // a typed pattern, which would otherwise keep overriding it.
  connect(types_, &QComboBox::currentIndexChanged, this, [this] {
    typed_pattern_.clear();
    FillFiles();
  });
  // activated is sent for the user's choice only, so the setCurrentIndex in Fill does not come
  // back here and enter the drive again.
  connect(drives_, &QComboBox::activated, this, &DosFileChooser::ChooseDrive);
  connect(directories_, &QListWidget::itemActivated, this, &DosFileChooser::EnterRow);
  connect(files_, &QListWidget::itemSelectionChanged, name_, [this] {
    QStringList names;
    for (int i = 0; i < files_->count(); ++i) {
      if (files_->item(i)->isSelected()) names.push_back(files_->item(i)->text());
    }
    // With nothing selected the name field keeps its text, so refilling the list does not wipe
    // what the user typed.
    if (!names.isEmpty()) name_->setText(names.join(QLatin1Char(' ')));
  });
  connect(files_, &QListWidget::itemActivated, this, [this] { accept(); });

  // A starting directory that is gone is replaced by its nearest existing parent: "C:\VORN\OLD"
  // tries "C:\VORN", then "C:\". ParentOf shortens the path down to a root, which ends the loop.
  // If even the root is missing, the current directory of the current drive is used.
  std::string start = machine.FullDosPath(request.initial_directory);
  if (start.empty()) start = machine.CurrentDirectory(machine.current_drive());
  while (!machine.DirectoryExists(start) && !IsRoot(start)) start = ParentOf(start);
  if (!machine.DirectoryExists(start)) start = machine.CurrentDirectory(machine.current_drive());
  if (!request.initial_name.empty()) {
    const std::string initial = Lower(request.initial_name);
    // The pattern has to be set before Enter below, which lists the files with it.
    if (HasWildcards(initial)) {
      typed_pattern_ = initial;
    }
    name_->setText(ToQString(initial));
  }
  Enter(start);
  (files ? static_cast<QWidget*>(name_) : static_cast<QWidget*>(directories_))->setFocus();
}

// A typed pattern wins over the selected type until another type is chosen.
std::string DosFileChooser::Pattern() const {
  if (!typed_pattern_.empty()) return typed_pattern_;
  return FromQString(types_->currentData().toString());
}

void DosFileChooser::Enter(const std::string& directory) {
  directory_ = directory;
  Fill();
}

void DosFileChooser::Fill() {
  current_->setText(ToQString(Lower(directory_)));
  directories_->clear();
  if (!IsRoot(directory_)) directories_->addItem(QStringLiteral("[..]"));
  for (const std::string& name : Listing(machine_, directory_, "*.*", true)) {
    directories_->addItem(QStringLiteral("[") + ToQString(Lower(name)) + QStringLiteral("]"));
  }
  if (directories_->count() > 0) directories_->setCurrentRow(0);
  // directory_ must begin with its drive letter, which becomes the number stored with the drive
  // row: "C:\VORN" gives 2.
  const int drive = ToUpperAscii(directory_.front()) - 'A';
  drives_->setCurrentIndex(drives_->findData(drive));
  FillFiles();
}

void DosFileChooser::FillFiles() {
  files_->clear();
  if (mode_ == Mode::kDirectory) return;
  for (const std::string& name : Listing(machine_, directory_, Pattern(), false)) {
    files_->addItem(ToQString(Lower(name)));
  }
}

void DosFileChooser::ChooseDrive(int index) {
  const int drive = drives_->itemData(index).toInt();
  const std::string directory = machine_.CurrentDirectory(drive);
  if (!machine_.DirectoryExists(directory)) {
    Refuse(QStringLiteral("Drive %1 cannot be read.").arg(drives_->itemText(index)));
    // The combo box already shows the refused drive, so it is set back to the one directory_ is
    // still on.
    drives_->setCurrentIndex(drives_->findData(ToUpperAscii(directory_.front()) - 'A'));
    return;
  }
  Enter(directory);
}

void DosFileChooser::EnterRow(QListWidgetItem* item) {
  if (item == nullptr) return;
  // Takes the brackets off: "[vorn]" has 6 characters, and 4 are taken from index 1. The text is
  // copied before Enter, which clears the list and deletes the item.
  const QString text = item->text().mid(1, item->text().size() - 2);
  Enter(text == QStringLiteral("..") ? ParentOf(directory_) : JoinDosPath(directory_, ToUpperAscii(FromQString(text))));
}

// The result is always false; callers show the message through it and then leave on their own.
bool DosFileChooser::Refuse(const QString& text) {
  QMessageBox::warning(this, windowTitle(), text);
  return false;
}

// Returns the path unchanged when the mode and options allow it. On nullopt the user has been told
// or has declined to replace a file, so callers just return.
std::optional<std::string> DosFileChooser::Checked(const std::string& path) {
  if (path.empty()) {
    Refuse(QStringLiteral("This is not a valid path on this machine."));
    return std::nullopt;
  }
  // One character of the room is held back: a max_length of 80 takes 79 characters, the number the
  // message names. Zero or less means no limit. This check comes before the directory mode
  // returns, so it holds there too.
  if (request_.max_length > 0 && path.size() >= static_cast<std::size_t>(request_.max_length)) {
    Refuse(QStringLiteral("The path %1 is too long; at most %2 characters fit.")
               .arg(ToQString(Lower(path)))
               .arg(request_.max_length - 1));
    return std::nullopt;
  }
  if (mode_ == Mode::kDirectory) return path;
  const DosPathParts parts = SplitDosPath(path);
  // A directory part longer than one character loses its last one, the closing backslash: "\VORN\"
  // is tested as "\VORN", while the root "\" must stay whole.
  if (!machine_.DirectoryExists(parts.drive + (parts.directory.size() > 1 ? parts.directory.substr(0, parts.directory.size() - 1) : parts.directory))) {
    Refuse(QStringLiteral("%1\nPath not found.\nPlease verify the correct path was given.").arg(ToQString(Lower(path))));
    return std::nullopt;
  }
  DirectorySearch search(machine_);
  FindData found;
  const bool exists = search.FindFirst(path, file_attribute::kReadOnly | file_attribute::kArchive, found);
  if (!exists && mode_ == Mode::kOpen && request_.options.file_must_exist) {
    Refuse(QStringLiteral("%1\nFile not found.\nPlease verify the correct filename was given.").arg(ToQString(Lower(path))));
    return std::nullopt;
  }
  // Any answer but Yes, closing the question included, leaves the chooser open for another name.
  if (exists && mode_ == Mode::kSave && request_.options.overwrite_prompt &&
      QMessageBox::question(this, windowTitle(),
                            QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(ToQString(Lower(path)))) !=
          QMessageBox::Yes) {
    return std::nullopt;
  }
  return path;
}

// Replaces QDialog's slot, so the OK button and an activated file row both end up here. Each
// return without QDialog::accept keeps the dialog open.
void DosFileChooser::accept() {
  if (mode_ == Mode::kDirectory) {
    if (std::optional<std::string> checked = Checked(directory_)) {
      answer_ = {*checked};
      QDialog::accept();
    }
    return;
  }
  const QString text = name_->text().trimmed();
  if (text.isEmpty()) return;
  // Several names (the selected rows of a multiple choice) are files of this directory.
  const QStringList names = mode_ == Mode::kOpen && request_.allow_multiple
                                ? text.split(QLatin1Char(' '), Qt::SkipEmptyParts)
                                : QStringList{text};
  // Several names are only checked; they are not treated as patterns or directories and get no
  // default extension. The list goes into answer_ after the last one has passed, so one refusal
  // means that none is taken.
  if (names.size() > 1) {
    std::vector<std::string> chosen;
    for (const QString& name : names) {
      std::optional<std::string> checked =
          Checked(ToUpperAscii(machine_.FullDosPath(JoinDosPath(directory_, FromQString(name)))));
      if (!checked) return;
      chosen.push_back(*checked);
    }
    answer_ = std::move(chosen);
    QDialog::accept();
    return;
  }
  const std::string typed = FromQString(text);
  if (HasWildcards(typed)) {
    typed_pattern_ = Lower(typed);
    FillFiles();
    return;
  }
  // A name is in the current directory, "\\X" on its drive, "D:X" where it says.
  const std::string whole = typed.size() >= 2 && typed[1] == ':' ? typed
                            : typed.front() == '\\'               ? directory_.substr(0, 2) + typed
                                                                  : JoinDosPath(directory_, typed);
  std::string path = ToUpperAscii(machine_.FullDosPath(whole));
  // Directories are tried before the default extension is added; otherwise typing the name of a
  // subdirectory would ask for a file such as "SUB.KOR".
  if (!path.empty() && machine_.DirectoryExists(path)) {
    name_->clear();
    Enter(path);
    return;
  }
  // "GAME" with the default extension "kor" becomes "GAME.KOR". This comes before Checked, so the
  // added characters count towards the length limit and the existence tests see the final name.
  if (!path.empty() && SplitDosPath(path).extension.empty() && !request_.default_extension.empty()) {
    path += "." + ToUpperAscii(request_.default_extension);
  }
  if (std::optional<std::string> checked = Checked(path)) {
    answer_ = {*checked};
    QDialog::accept();
  }
}

FileDialogResult DosFileChooser::Choose() {
  // Cleared first so that a second run that is cancelled cannot return the answer of the one
  // before.
  answer_.clear();
  if (exec() != QDialog::Accepted || answer_.empty()) return FileDialogResult{};
  FileDialogResult result;
  result.status = FileDialogResult::Status::kPicked;
  result.path = answer_.front();
  result.paths = answer_;
  result.file_title = DosFileName(result.path);
  for (const QCheckBox* box : choices_) result.choices.push_back(box->isChecked());
  return result;
}

std::optional<std::string> DosFileChooser::ChooseDirectory() {
  answer_.clear();
  if (exec() != QDialog::Accepted || answer_.empty()) return std::nullopt;
  return answer_.front();
}

}  // namespace vorn
