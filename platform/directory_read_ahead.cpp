#include "platform/directory_read_ahead.h"

#include <algorithm>
#include <new>
#include <optional>
#include <system_error>
#include <utility>

namespace vorn {

struct DirectoryReadAhead::Batch {
  enum class State { kQueued = 0, kReading, kRead, kTaken };
  std::shared_ptr<const DirectoryHandle> parent;
  std::vector<std::string> names;
  // Set under the mutex; the walk also reads them without it while it spins.
  std::vector<std::atomic<State>> states;
  std::vector<DirectoryListing> listings;
  std::size_t next = 0;  // the first name no one has started on
};

DirectoryReadAhead::DirectoryReadAhead(const WantedNames& wanted, std::size_t workers)
    : own_reader_(wanted, keep_access_times_), wanted_(wanted), planned_workers_(workers) {}

void DirectoryReadAhead::StartWorkers() {
  if (!workers_.empty()) return;
  workers_.reserve(planned_workers_);
  try {
    for (std::size_t i = 0; i < planned_workers_; ++i) workers_.emplace_back([this] { Work(); });
  } catch (const std::system_error&) {
    // No more threads to be had: the walk goes on with those that started, or alone.
  }
}

DirectoryReadAhead::~DirectoryReadAhead() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  work_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

DirectoryReadAhead::QueuedBatch DirectoryReadAhead::Queue(
    std::shared_ptr<const DirectoryHandle> parent, std::vector<std::string> names) {
  auto batch = std::make_shared<Batch>();
  batch->parent = std::move(parent);
  batch->states = std::vector<std::atomic<Batch::State>>(names.size());
  batch->listings.resize(names.size());
  batch->names = std::move(names);
  if (!workers_.empty()) {
    std::unique_lock lock(mutex_);
    batches_.push_back(batch);
    const bool wake = idle_ > 0;
    lock.unlock();
    if (wake) work_.notify_all();
  }
  return QueuedBatch(*this, std::move(batch));
}

DirectoryListing DirectoryReadAhead::Take(Batch& batch, std::size_t i) {
  std::unique_lock lock(mutex_);
  if (batch.states[i] == Batch::State::kQueued) {
    batch.states[i] = Batch::State::kTaken;
    batch.next = i + 1;
    lock.unlock();
    return own_reader_.Read(batch.parent->get(), batch.names[i].c_str());
  }
  if (batch.states[i] == Batch::State::kReading) {
    // A directory takes a few microseconds to read, about what putting the walk to sleep and
    // waking it again would cost; so the walk first waits awake for a while.
    lock.unlock();
    for (int spin = 0; spin < kSpins && batch.states[i].load() == Batch::State::kReading; ++spin) {
      std::this_thread::yield();
    }
    lock.lock();
    walk_waiting_ = true;
    read_.wait(lock, [&] { return batch.states[i] != Batch::State::kReading; });
    walk_waiting_ = false;
  }
  if (batch.states[i] == Batch::State::kQueued) {  // the worker could not read it
    batch.states[i] = Batch::State::kTaken;
    lock.unlock();
    return own_reader_.Read(batch.parent->get(), batch.names[i].c_str());
  }
  batch.states[i] = Batch::State::kTaken;
  const bool was_full = ahead_-- == kMaxAhead;
  const bool wake = was_full && idle_ > 0;
  lock.unlock();
  if (wake) work_.notify_one();
  return std::move(batch.listings[i]);
}

void DirectoryReadAhead::Drop(const std::shared_ptr<Batch>& batch) {
  if (workers_.empty()) return;
  const std::lock_guard lock(mutex_);
  // What a worker is reading still counts until it is read; what was read leaves with it.
  for (std::size_t i = 0; i < batch->states.size(); ++i) {
    if (batch->states[i] == Batch::State::kRead) --ahead_;
    batch->states[i] = Batch::State::kTaken;
  }
  batch->next = batch->names.size();
  // A batch queued before the workers started was never theirs.
  const auto queued = std::find(batches_.begin(), batches_.end(), batch);
  if (queued != batches_.end()) batches_.erase(queued);
  if (idle_ > 0) work_.notify_all();
}

std::shared_ptr<DirectoryReadAhead::Batch> DirectoryReadAhead::Next(std::size_t& i) const {
  for (auto it = batches_.rbegin(); it != batches_.rend(); ++it) {
    if ((*it)->next < (*it)->names.size()) {
      i = (*it)->next;
      return *it;
    }
  }
  return nullptr;
}

void DirectoryReadAhead::Work() {
  DirectoryReader reader(wanted_, keep_access_times_);
  std::unique_lock lock(mutex_);
  while (true) {
    std::size_t i = 0;
    std::shared_ptr<Batch> batch;
    const auto ready = [&] {
      return stop_ || (ahead_ < kMaxAhead && (batch = Next(i)) != nullptr);
    };
    if (!ready()) {
      ++idle_;
      work_.wait(lock, ready);
      --idle_;
    }
    if (stop_) return;
    batch->states[i] = Batch::State::kReading;
    batch->next = i + 1;
    ++ahead_;
    lock.unlock();
    std::optional<DirectoryListing> listing;
    try {
      listing = reader.Read(batch->parent->get(), batch->names[i].c_str());
    } catch (const std::bad_alloc&) {
      // Left to the walk, which reads it in its own thread and meets the shortage there.
    }
    lock.lock();
    if (batch->states[i] != Batch::State::kReading) {
      --ahead_;  // dropped while it was read
    } else if (!listing) {
      --ahead_;
      batch->states[i] = Batch::State::kQueued;
      if (walk_waiting_) read_.notify_one();
    } else {
      batch->listings[i] = std::move(*listing);
      batch->states[i] = Batch::State::kRead;
      if (walk_waiting_) read_.notify_one();
    }
  }
}

}  // namespace vorn
