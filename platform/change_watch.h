#pragma once
// Tells which of the watched files changed, without a system call as long as none did.
//
// Each watch is an inotify watch of the file itself (its inode): a write or truncation, a
// change of its times, mode or link count, a move or a deletion. A replacement by rename, as
// a safe write of another program does it, lowers the old file's link count, so it is seen
// too. A read must not even ask the inotify descriptor whether it holds events: one system
// call costs as much as the whole lookup of a key. So a multishot io_uring poll of the
// descriptor stands guard, set up so that the kernel marks the ring's flags word in the very
// system call that queues an event, whichever process makes it (the task-run flag): the change
// is in memory before the call that made it returns, and the question costs two loads. A
// watcher thread would not do: it sees an event only once it has been scheduled, so a read
// right after a change (even the reader's own) could answer from the old file; so could a
// check of the file at every n-th read only. The kernel completes the poll in the thread that
// opened the watch (at its next return from any system call, waking it from an interruptible
// wait): a call there that is not restarted, such as epoll_wait, may then fail with EINTR, as
// with any io_uring use.
//
// Not reported: changes that do not pass through this kernel's file system layer (network,
// cluster and FUSE file systems; SeesEveryChange tells them apart, and the caller checks those
// files itself) and writes through a shared mapping until the writer closes the file. The
// ring's memory is shared with a process forked without exec: such a child must not use the
// watch (Collect refuses it), and a watch is only read by the thread that opened it (Collect
// refuses others, and the caller opens a new watch).
#include <linux/io_uring.h>
#include <pthread.h>
#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

namespace vorn {

class ChangeWatch {
 public:
  // nullptr when this system offers no such watch (no inotify or io_uring, a limit reached,
  // a sandbox that forbids them).
  static std::unique_ptr<ChangeWatch> Open();
  ~ChangeWatch();
  ChangeWatch(const ChangeWatch&) = delete;
  ChangeWatch& operator=(const ChangeWatch&) = delete;

  // Whether every change of the file open as fd passes through this kernel (a local file
  // system), so that a watch of it reports them all.
  static bool SeesEveryChange(int fd);

  // Starts watching the file open as fd (the very file, whatever its path meanwhile names);
  // the watch's id, or nullopt when it cannot be watched (the limit of watches reached).
  // Files open as one inode share an id.
  std::optional<int> Watch(int fd);

  // Whether a change may have been reported since the last Collect.
  bool MayHaveNews() const {
    constexpr unsigned kNews = IORING_SQ_TASKRUN | IORING_SQ_CQ_OVERFLOW;
    return (std::atomic_ref<unsigned>(*ring_flags_).load(std::memory_order_acquire) & kNews) != 0 ||
           std::atomic_ref<unsigned>(*completion_tail_).load(std::memory_order_acquire) !=
               *completion_head_;
  }

  // Calls changed with the id of every watch that reported a change since the last call (a
  // watch whose file is gone reports one too). false when changes may have gone unreported
  // (the event queue overflowed, the guard stopped, another thread or process asks): then
  // every watched file has to be taken as changed, and this watch is of no further use.
  bool Collect(const std::function<void(int id)>& changed);

 private:
  ChangeWatch() = default;

  int inotify_ = -1;
  void* ring_ = nullptr;  // the submission and completion rings, in one mapping
  std::size_t ring_size_ = 0;
  unsigned* ring_flags_ = nullptr;
  unsigned* completion_head_ = nullptr;
  unsigned* completion_tail_ = nullptr;
  unsigned completion_mask_ = 0;
  const io_uring_cqe* completions_ = nullptr;
  pid_t process_ = 0;
  pthread_t thread_{};
};

}  // namespace vorn
