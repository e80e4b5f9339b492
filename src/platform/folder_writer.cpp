/*
 * Runs posted jobs one after another on a single thread, under one hold of the folder's lock for
 * as many as are queued. post() fills the queue, work() empties it and keeps the completions in
 * done_, and deliver() runs those on its caller's thread. One mutex guards this shared state and
 * is released while a job or a completion runs; changed_ wakes both the thread and finish().
 */
#include "platform/folder_writer.h"

#include <pthread.h>

#include <algorithm>

#include "platform/folder_lock.h"

namespace tavo {

namespace {
constexpr std::chrono::milliseconds kBetweenAttempts{10};
}  // namespace

FolderWriter::FolderWriter(std::filesystem::path folder)
    : folder_(folder.empty() ? std::filesystem::path(".") : std::move(folder)) {}

FolderWriter::~FolderWriter() {
  {
    const std::lock_guard<std::mutex> guard(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void FolderWriter::post(const std::string& key, Job job) {
  {
    const std::lock_guard<std::mutex> guard(mutex_);
    const auto same = std::find_if(queue_.begin(), queue_.end(), [&](const Entry& e) { return e.key == key; });
    if (same != queue_.end())
      same->job = std::move(job);
    else
      queue_.push_back({key, std::move(job)});
    if (!thread_.joinable()) thread_ = std::thread([this] { work(); });
  }
  changed_.notify_all();
}

void FolderWriter::deliver() {
  std::vector<Completion> ready;
  {
    const std::lock_guard<std::mutex> guard(mutex_);
    // Swapped out so that the completions run without the mutex: one of them may call post(),
    // which locks it.
    ready.swap(done_);
  }
  for (const Completion& completion : ready)
    if (completion) completion();
}

bool FolderWriter::finish(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_until(lock, deadline, [this] { return queue_.empty() && !running_; });
}

std::vector<std::string> FolderWriter::withdraw() {
  const std::lock_guard<std::mutex> guard(mutex_);
  std::vector<std::string> keys;
  for (const Entry& e : queue_) keys.push_back(e.key);
  queue_.clear();
  waiting_ = false;
  return keys;
}

bool FolderWriter::waitingForLock() const {
  const std::lock_guard<std::mutex> guard(mutex_);
  return waiting_;
}

void FolderWriter::work() {
  ::pthread_setname_np(::pthread_self(), "tavo-files");  // as tools like top and perf show it
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    lock.unlock();
    const FolderLock folderLock(folder_);
    lock.lock();
    if (folderLock.busy()) {
      // withdraw() may have emptied the queue while the mutex was released.
      waiting_ = !queue_.empty();
      // Only stopping_ cuts this pause short; a new post does not.
      changed_.wait_for(lock, kBetweenAttempts, [this] { return stopping_; });
      continue;
    }
    waiting_ = false;
    const int lockError = folderLock.held() ? 0 : folderLock.error();
    // Everything queued meanwhile runs under the same hold.
    while (!queue_.empty() && !stopping_) {
      Entry entry = std::move(queue_.front());
      queue_.pop_front();
      // Set before the mutex is released: the job has left the queue, so finish() would otherwise
      // take an empty queue for finished work.
      running_ = true;
      lock.unlock();
      Completion completion = entry.job(lockError);
      lock.lock();
      running_ = false;
      // Stored before the notify, so a deliver() that follows a successful finish() gets it.
      if (completion) done_.push_back(std::move(completion));
      changed_.notify_all();
    }
  }
}

}  // namespace tavo
