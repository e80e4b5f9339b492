#include "platform/document_opener.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

extern char** environ;

namespace tavo {

namespace {

constexpr std::string_view kDefaultPath = "/usr/local/bin:/usr/bin:/bin";

// PATH with its empty and relative entries left out (an empty entry means the working folder).
std::string absolutePathEntries(std::string_view path) {
  std::string kept;
  while (!path.empty()) {
    const std::size_t end = std::min(path.find(':'), path.size());
    const std::string_view entry = path.substr(0, end);
    if (entry.starts_with('/')) {
      if (!kept.empty()) kept += ':';
      kept += entry;
    }
    path.remove_prefix(std::min(end + 1, path.size()));
  }
  return kept.empty() ? std::string(kDefaultPath) : kept;
}

// This process's environment for the opener, its PATH made safe.
std::vector<std::string> openerEnvironment() {
  std::vector<std::string> environment;
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string_view variable(*entry);
    if (!variable.starts_with("PATH=")) environment.emplace_back(variable);
  }
  const char* path = std::getenv("PATH");
  environment.push_back("PATH=" + absolutePathEntries(path ? path : ""));
  return environment;
}

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

constexpr std::size_t kMaxAnswerBytes = 4096;
constexpr int kAnswerMilliseconds = 2000;

// In the forked child, as below: the tool's standard output goes to `answer`.
[[noreturn]] void runForAnswer(const char* program, char* const argv[], char* const envp[], int answer) {
  if (::dup2(answer, STDOUT_FILENO) >= 0 && ::chdir("/") == 0) ::execve(program, argv, envp);
  ::_exit(127);
}

// What the tool writes to its standard output, up to a few kilobytes and a couple of seconds; a
// tool still running then is ended. Empty also when it could not be run.
std::string answerOf(const std::filesystem::path& tool, std::vector<std::string> arguments) {
  std::string program = tool.string();
  arguments.insert(arguments.begin(), program);
  std::vector<std::string> environment = openerEnvironment();
  const std::vector<char*> argv = pointersTo(arguments), envp = pointersTo(environment);
  int answer[2];
  if (::pipe2(answer, O_CLOEXEC) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) runForAnswer(program.c_str(), argv.data(), envp.data(), answer[1]);
  ::close(answer[1]);
  std::string text;
  if (child > 0) {
    pollfd readable{answer[0], POLLIN, 0};
    char buffer[512];
    while (text.size() < kMaxAnswerBytes && ::poll(&readable, 1, kAnswerMilliseconds) > 0) {
      const ssize_t n = ::read(answer[0], buffer, sizeof buffer);
      if (n <= 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
    }
    ::kill(child, SIGKILL);  // done with it, whether it has ended or not
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  ::close(answer[0]);
  return text;
}

// In the forked child: only calls that are safe after fork in a program with threads.
[[noreturn]] void runInChild(const char* program, char* const argv[], char* const envp[], int report) {
  // The grandchild runs the opener; the child ends at once, so the grandchild belongs to init.
  const pid_t grandchild = ::fork();
  if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
  if (::chdir("/") == 0) ::execve(program, argv, envp);
  const int error = errno;
  [[maybe_unused]] const ssize_t told = ::write(report, &error, sizeof error);
  ::_exit(127);
}

}  // namespace

std::filesystem::path findDocumentOpener(std::span<const char* const> folders) {
  return findDesktopTool("xdg-open", folders);
}

std::filesystem::path findDesktopTool(const char* name, std::span<const char* const> folders) {
  for (const char* folder : folders) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / name;
    struct stat info {};
    if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return {};
}

std::string fileUrl(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  std::string url = "file://";
  constexpr char kHex[] = "0123456789ABCDEF";
  for (const unsigned char c : (error ? path : absolute).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

bool startOpener(const std::filesystem::path& opener, const std::string& argument) {
  // Everything the child needs is made before the fork.
  std::string program = opener.string();
  std::vector<std::string> arguments{program, argument};
  std::vector<std::string> environment = openerEnvironment();
  const std::vector<char*> argv = pointersTo(arguments), envp = pointersTo(environment);
  // The grandchild writes the errno of a failed exec here; a successful one closes it unwritten.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t child = ::fork();
  if (child == 0) runInChild(program.c_str(), argv.data(), envp.data(), report[1]);
  ::close(report[1]);
  bool started = false;
  if (child > 0) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t n = 0;
    while ((n = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    started = WIFEXITED(status) && WEXITSTATUS(status) == 0 && n == 0;
  }
  ::close(report[0]);
  return started;
}

bool openDocumentInViewer(const std::filesystem::path& document) {
  const std::filesystem::path opener = findDocumentOpener();
  return !opener.empty() && startOpener(opener, fileUrl(document));
}

std::optional<std::string> defaultViewerFor(const std::string& mimeType, std::span<const char* const> folders) {
  const std::filesystem::path tool = findDesktopTool("xdg-mime", folders);
  if (tool.empty()) return std::nullopt;
  std::string name = answerOf(tool, {"query", "default", mimeType});
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
  return name;
}

}  // namespace tavo
