#pragma once
// The writes of the files of one folder, done on a thread of their own, each while the folder's
// lock is held. The thread takes the lock when no one else holds it, trying again every 10 ms,
// so whoever posts a write never waits for another process's; what a write found comes back to
// the poster's thread through deliver().
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tavo {

class FolderWriter {
 public:
  // What the poster's thread does with the outcome of a job; may be empty.
  using Completion = std::function<void()>;
  // Runs on the writer's thread with the folder's lock held (lockError 0), or, for a folder that
  // cannot be locked at all (missing, unreadable), with the errno of that, and writes nothing then.
  using Job = std::function<Completion(int lockError)>;

  explicit FolderWriter(std::filesystem::path folder);
  // The thread ends after the job it runs; the jobs not begun are dropped.
  ~FolderWriter();
  FolderWriter(const FolderWriter&) = delete;
  FolderWriter& operator=(const FolderWriter&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

  // Queued behind the others; a job of the same key that has not begun is replaced in its place
  // (only the newest content of a file matters).
  void post(const std::string& key, Job job);
  // Runs here the completions of the jobs done since the last call, in the order they ran.
  void deliver();
  // Waits until every job posted has run (true), or until the deadline (false).
  bool finish(std::chrono::steady_clock::time_point deadline);
  // Drops the jobs not begun and gives their keys, in their order.
  std::vector<std::string> withdraw();
  // Jobs wait because another process holds the folder's lock.
  bool waitingForLock() const;

 private:
  struct Entry {
    std::string key;
    Job job;
  };
  void work();

  std::filesystem::path folder_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Entry> queue_;
  std::vector<Completion> done_;
  bool running_ = false;  // a job runs now
  bool waiting_ = false;
  bool stopping_ = false;
  std::thread thread_;  // started by the first post
};

}  // namespace tavo
