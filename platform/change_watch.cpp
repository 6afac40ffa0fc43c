#include "platform/change_watch.h"

#include <linux/magic.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

namespace vorn {
namespace {

constexpr std::uint32_t kWatchedEvents =
    IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF;
// Room for the events of many files between two reads; an overflow only costs a new watch.
constexpr unsigned kCompletions = 64;

template <typename T>
T* At(void* base, std::uint32_t offset) {
  return reinterpret_cast<T*>(static_cast<char*>(base) + offset);
}

}  // namespace

std::unique_ptr<ChangeWatch> ChangeWatch::Open() {
  std::unique_ptr<ChangeWatch> watch(new ChangeWatch());
  watch->inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch->inotify_ < 0) return nullptr;

  io_uring_params params{};
  params.flags = IORING_SETUP_COOP_TASKRUN | IORING_SETUP_TASKRUN_FLAG | IORING_SETUP_CQSIZE;
  params.cq_entries = kCompletions;
  const int ring = static_cast<int>(::syscall(SYS_io_uring_setup, 1, &params));
  if (ring < 0) return nullptr;
  // The mappings keep the ring alive; its descriptor is closed once the guard is armed.
  struct RingDescriptor {
    int fd;
    ~RingDescriptor() { ::close(fd); }
  } ring_descriptor{ring};
  if ((params.features & IORING_FEAT_SINGLE_MMAP) == 0) return nullptr;

  const std::size_t submission_size = params.sq_off.array + params.sq_entries * sizeof(unsigned);
  const std::size_t completion_size = params.cq_off.cqes + params.cq_entries * sizeof(io_uring_cqe);
  watch->ring_size_ = std::max(submission_size, completion_size);
  void* rings = ::mmap(nullptr, watch->ring_size_, PROT_READ | PROT_WRITE,
                       MAP_SHARED | MAP_POPULATE, ring, IORING_OFF_SQ_RING);
  if (rings == MAP_FAILED) return nullptr;
  watch->ring_ = rings;
  const std::size_t entries_size = params.sq_entries * sizeof(io_uring_sqe);
  void* entries = ::mmap(nullptr, entries_size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE,
                         ring, IORING_OFF_SQES);
  if (entries == MAP_FAILED) return nullptr;

  auto* poll = static_cast<io_uring_sqe*>(entries);
  std::memset(poll, 0, sizeof *poll);
  poll->opcode = IORING_OP_POLL_ADD;
  poll->fd = watch->inotify_;
  poll->poll32_events = POLLIN;
  poll->len = IORING_POLL_ADD_MULTI;
  unsigned* tail = At<unsigned>(rings, params.sq_off.tail);
  At<unsigned>(rings, params.sq_off.array)[*tail & *At<unsigned>(rings, params.sq_off.ring_mask)] = 0;
  std::atomic_ref<unsigned>(*tail).store(*tail + 1, std::memory_order_release);
  const long submitted = ::syscall(SYS_io_uring_enter, ring, 1, 0, 0, nullptr, 0);
  ::munmap(entries, entries_size);
  if (submitted != 1) return nullptr;

  watch->ring_flags_ = At<unsigned>(rings, params.sq_off.flags);
  watch->completion_head_ = At<unsigned>(rings, params.cq_off.head);
  watch->completion_tail_ = At<unsigned>(rings, params.cq_off.tail);
  watch->completion_mask_ = *At<unsigned>(rings, params.cq_off.ring_mask);
  watch->completions_ = At<io_uring_cqe>(rings, params.cq_off.cqes);
  watch->process_ = ::getpid();
  watch->thread_ = ::pthread_self();
  // Nothing is watched yet, so anything already completed is a refusal of the poll.
  if (watch->MayHaveNews()) return nullptr;
  return watch;
}

ChangeWatch::~ChangeWatch() {
  // The ring goes first, taking the poll's hold on the inotify instance with it, so that the
  // instance ends with the close below: its end waits for the kernel to retire its watches
  // (a grace period, milliseconds), and that wait belongs here rather than in whatever system
  // call of this thread would otherwise come next.
  if (ring_ != nullptr) ::munmap(ring_, ring_size_);
  if (inotify_ >= 0) ::close(inotify_);
}

bool ChangeWatch::SeesEveryChange(int fd) {
  struct statfs status {};
  if (::fstatfs(fd, &status) != 0) return false;
  switch (static_cast<unsigned long>(status.f_type)) {
    case EXT4_SUPER_MAGIC:  // also ext2 and ext3
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case RAMFS_MAGIC:
    case MSDOS_SUPER_MAGIC:
      return true;
    default:
      return false;
  }
}

std::optional<int> ChangeWatch::Watch(int fd) {
  // The descriptor's link names the open file itself: no other file put at its path between
  // the open and this call is watched instead.
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  const int id = ::inotify_add_watch(inotify_, self.c_str(), kWatchedEvents);
  if (id < 0) return std::nullopt;
  return id;
}

bool ChangeWatch::Collect(const std::function<void(int id)>& changed) {
  if (::getpid() != process_ || !::pthread_equal(::pthread_self(), thread_)) return false;
  bool complete = true;
  // The completions are taken first: an event queued after the queue has been read below
  // completes the poll again and so shows at the next MayHaveNews.
  const unsigned tail = std::atomic_ref<unsigned>(*completion_tail_).load(std::memory_order_acquire);
  for (unsigned head = *completion_head_; head != tail; ++head) {
    if ((completions_[head & completion_mask_].flags & IORING_CQE_F_MORE) == 0) complete = false;
  }
  std::atomic_ref<unsigned>(*completion_head_).store(tail, std::memory_order_release);

  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t count = ::read(inotify_, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      if (errno != EAGAIN) complete = false;
      break;
    }
    for (ssize_t at = 0; at < count;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if ((event->mask & IN_Q_OVERFLOW) != 0) complete = false;
      if (event->wd >= 0) changed(event->wd);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  // Completions beyond the ring's room wait inside the kernel, and the poll may have stopped.
  if ((std::atomic_ref<unsigned>(*ring_flags_).load(std::memory_order_acquire) &
       IORING_SQ_CQ_OVERFLOW) != 0) {
    complete = false;
  }
  return complete;
}

}  // namespace vorn
