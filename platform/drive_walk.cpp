#include "platform/drive_walk.h"

#include <fcntl.h>
#include <sched.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <thread>
#include <utility>

#include "platform/directory_read_ahead.h"
#include "platform/directory_reader.h"

namespace vorn {
namespace {

// The host path with every link resolved; empty when it cannot be resolved.
std::string RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

class Walk {
 public:
  Walk(const std::string& dos_root, const std::filesystem::path& host_root,
       const WantedNames& wanted, std::set<HostDirectoryIdentity>& visited,
       const std::function<bool(const WalkedDirectory&)>& visit, ReadAhead read_ahead)
      : drive_folder_(RealPath(host_root.string())), visited_(visited), visit_(visit),
        dos_(dos_root), host_(host_root.string()), workers_after_(read_ahead.after),
        read_ahead_(wanted, read_ahead.workers) {}

  bool EnterRoot() { return Enter(read_ahead_.ReadHere(AT_FDCWD, host_.c_str())); }

 private:
  // Enters the directory read as listing, whose paths are dos_ and host_. False when the walk
  // is to end.
  bool Enter(DirectoryListing listing) {
    if (!listing.identity || !visited_.insert(*listing.identity).second) return true;
    if (entered_++ == workers_after_) read_ahead_.StartWorkers();
    if (!visit_(WalkedDirectory{dos_, host_, std::move(listing.wanted)})) return false;
    if (listing.subdirectories.empty()) return true;
    // A link is followed only once the walk knows it stays inside the drive, so the workers
    // read plain subdirectories only.
    std::vector<std::string> plain;
    for (const ListedSubdirectory& subdirectory : listing.subdirectories) {
      if (!subdirectory.link) plain.push_back(subdirectory.name);
    }
    DirectoryReadAhead::QueuedBatch batch = read_ahead_.Queue(listing.handle, std::move(plain));
    std::size_t taken = 0;
    for (const ListedSubdirectory& subdirectory : listing.subdirectories) {
      const std::size_t dos_length = dos_.size();
      const std::size_t host_length = host_.size();
      dos_ += subdirectory.name;
      dos_ += '\\';
      if (!host_.empty() && host_.back() != '/') host_ += '/';
      host_ += subdirectory.name;
      const bool go_on =
          subdirectory.link
              ? !InsideDrive(host_) ||
                    Enter(read_ahead_.ReadHere(listing.handle->get(), subdirectory.name.c_str()))
              : Enter(batch.Take(taken++));
      dos_.resize(dos_length);
      host_.resize(host_length);
      if (!go_on) return false;
    }
    return true;
  }

  // Does the link lead to a directory inside the drive's host folder?
  bool InsideDrive(const std::string& link) const {
    if (drive_folder_.empty()) return false;
    const std::string target = RealPath(link);
    if (target.empty()) return false;
    if (drive_folder_ == "/") return true;
    return target == drive_folder_ ||
           (target.size() > drive_folder_.size() && target.compare(0, drive_folder_.size(), drive_folder_) == 0 &&
            target[drive_folder_.size()] == '/');
  }

  const std::string drive_folder_;
  std::set<HostDirectoryIdentity>& visited_;
  const std::function<bool(const WalkedDirectory&)>& visit_;
  // The paths of the directory being entered: each subdirectory appends its name and takes it
  // off again on the way back, so a walk builds no path of its own.
  std::string dos_;
  std::string host_;
  const std::size_t workers_after_;
  std::size_t entered_ = 0;
  DirectoryReadAhead read_ahead_;  // last: its workers are joined before the rest goes
};

}  // namespace

std::uint32_t WantedNames::Hash(std::string_view upper_name) {
  std::uint32_t hash = kHashStart;
  for (const char c : upper_name) hash = HashStep(hash, c);
  return hash;
}

void WantedNames::Add(std::string upper_name) {
  const std::uint32_t hash = Hash(upper_name);
  if (Contains(upper_name, hash)) return;
  names_.push_back(std::move(upper_name));
  if (2 * names_.size() <= slots_.size()) {
    Place(hash, static_cast<std::uint32_t>(names_.size()));
    return;
  }
  slots_.assign(std::max<std::size_t>(16, 2 * slots_.size()), Slot{});
  for (std::size_t i = 0; i < names_.size(); ++i) {
    Place(Hash(names_[i]), static_cast<std::uint32_t>(i + 1));
  }
}

bool WantedNames::Contains(std::string_view upper_name, std::uint32_t hash) const {
  if (slots_.empty()) return false;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.name == 0) return false;
    if (slot.hash == hash && names_[slot.name - 1] == upper_name) return true;
  }
}

void WantedNames::Place(std::uint32_t hash, std::uint32_t name) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = hash & mask;
  while (slots_[at].name != 0) at = (at + 1) & mask;
  slots_[at] = Slot{hash, name};
}

ReadAhead ReadAheadOfThisMachine() {
  // Three readers keep the walk busy on a machine with cores to spare; where there are few, the
  // handing over of listings costs more than it saves, so the walk reads alone. A tree of a few
  // thousand directories (the size of a whole DOS machine) is walked before they would pay.
  constexpr std::size_t kWorkersAfter = 4096;
  // The cores this process may run on, not those of the machine.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  const int cores = ::sched_getaffinity(0, sizeof allowed, &allowed) == 0
                        ? CPU_COUNT(&allowed)
                        : static_cast<int>(std::thread::hardware_concurrency());
  return {cores >= 4 ? 3u : 0u, kWorkersAfter};
}

bool WalkDrive(const std::string& dos_root, const std::filesystem::path& host_root,
               const WantedNames& wanted, std::set<HostDirectoryIdentity>& visited,
               const std::function<bool(const WalkedDirectory&)>& visit,
               ReadAhead read_ahead) {
  Walk walk(dos_root, host_root, wanted, visited, visit, read_ahead);
  return walk.EnterRoot();
}

}  // namespace vorn
