#pragma once
// Directories of a drive walk read ahead by a few worker threads while the walk goes on in
// its own thread. The walk queues the subdirectories of each directory it enters, in the order
// it will enter them, and takes each listing when it gets there; the workers always read the
// queued directory the walk will reach soonest (the first unread of the batch queued last,
// since a walk in pre-order finishes the newest batch before going back to older ones). A
// listing nobody has started yet when the walk wants it is read by the walk itself, so the
// walk never waits for a worker that is not already reading for it. At most kMaxAhead
// listings (and so as many open directory handles) are held read ahead; beyond that the
// workers wait. The pool belongs to one walk:
// its destructor stops and joins the workers, however the walk ends.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/directory_reader.h"
#include "platform/drive_walk.h"

namespace vorn {

class DirectoryReadAhead {
 public:
  static constexpr std::size_t kMaxAhead = 64;
  static constexpr int kSpins = 100;
  struct Batch;

  // workers: how many threads StartWorkers starts; until then, and with 0, every directory is
  // read in the walk's own thread.
  DirectoryReadAhead(const WantedNames& wanted, std::size_t workers);
  ~DirectoryReadAhead();
  DirectoryReadAhead(const DirectoryReadAhead&) = delete;
  DirectoryReadAhead& operator=(const DirectoryReadAhead&) = delete;

  // The subdirectories of one directory, queued to be read ahead; ended (what is not read
  // yet never will be) when it goes out of scope, however the walk leaves the directory.
  class QueuedBatch {
   public:
    ~QueuedBatch() { owner_.Drop(batch_); }
    QueuedBatch(const QueuedBatch&) = delete;
    QueuedBatch& operator=(const QueuedBatch&) = delete;
    // The listing of name i; each is taken once, in order.
    DirectoryListing Take(std::size_t i) { return owner_.Take(*batch_, i); }

   private:
    friend class DirectoryReadAhead;
    QueuedBatch(DirectoryReadAhead& owner, std::shared_ptr<Batch> batch)
        : owner_(owner), batch_(std::move(batch)) {}
    DirectoryReadAhead& owner_;
    std::shared_ptr<Batch> batch_;
  };

  // Queues the subdirectories names of the directory open as parent, in the order they will be
  // taken, ahead of every batch queued before.
  void StartWorkers();

  QueuedBatch Queue(std::shared_ptr<const DirectoryHandle> parent, std::vector<std::string> names);

  // Reads a directory in the walk's own thread, as the workers would.
  DirectoryListing ReadHere(int parent, const char* name) { return own_reader_.Read(parent, name); }

 private:
  DirectoryListing Take(Batch& batch, std::size_t i);
  void Drop(const std::shared_ptr<Batch>& batch);
  void Work();
  // The batch and index of the directory the walk will reach soonest and no one is reading;
  // null when there is none.
  std::shared_ptr<Batch> Next(std::size_t& i) const;

  std::atomic<bool> keep_access_times_{true};
  DirectoryReader own_reader_;
  const WantedNames& wanted_;
  std::mutex mutex_;
  std::condition_variable work_;  // something to read, room to hold it, or the end
  std::condition_variable read_;  // a listing was read
  std::vector<std::shared_ptr<Batch>> batches_;  // the newest last
  std::size_t ahead_ = 0;  // listings being read or read by workers and not taken yet
  std::size_t idle_ = 0;   // workers waiting for work
  bool walk_waiting_ = false;
  bool stop_ = false;
  const std::size_t planned_workers_;
  std::vector<std::thread> workers_;  // last: started once everything else is in place
};

}  // namespace vorn
