#include "window/own_display.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace tavo::window {

namespace {

using namespace std::chrono_literals;

constexpr auto kServerStart = 10s;
constexpr auto kManagerStart = 5s;

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');)
    if (!folder.empty() && access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0) return true;
  return false;
}

// This process's environment with DISPLAY set to `display` (left as it is when empty).
std::vector<std::string> environmentWith(const std::string& display) {
  std::vector<std::string> entries;
  for (char** e = environ; *e; ++e)
    if (display.empty() || std::strncmp(*e, "DISPLAY=", 8) != 0) entries.emplace_back(*e);
  if (!display.empty()) entries.push_back("DISPLAY=" + display);
  return entries;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// Starts a program with its output discarded and `keepFd` left open across exec. The kernel
// sends it SIGTERM should this process die before it has stopped it.
pid_t spawn(std::vector<std::string> args, const std::string& display, int keepFd = -1) {
  std::vector<std::string> environment = environmentWith(display);
  const std::vector<char*> argv = pointers(args), envp = pointers(environment);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // The child: nothing but async-signal-safe calls until exec.
  if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(127);
  const int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
  }
  if (keepFd >= 0) fcntl(keepFd, F_SETFD, 0);
  execvpe(argv[0], argv.data(), envp.data());
  _exit(127);
}

// Asks the process to end, and kills it when it has not within two seconds.
void stop(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  const auto until = std::chrono::steady_clock::now() + 2s;
  while (waitpid(pid, nullptr, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      break;
    }
    std::this_thread::sleep_for(10ms);
  }
  pid = -1;
}

// The first line written to `fd` within the time allowed; empty when none came.
std::string firstLine(int fd, std::chrono::milliseconds allowed) {
  std::string line;
  const auto until = std::chrono::steady_clock::now() + allowed;
  while (line.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd p{fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return {};
    char buffer[32];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return {};  // the server ended without a display
    line.append(buffer, static_cast<std::size_t>(n));
  }
  return line.substr(0, line.find('\n'));
}

// Whether a window shown on the display is taken in by its window manager (reparented into a
// frame) within the time allowed: the manager then answers every window that follows.
bool framesAWindow(const std::string& display, std::chrono::milliseconds allowed) {
  Display* connection = XOpenDisplay(display.c_str());
  if (!connection) return false;
  const Window probe = XCreateSimpleWindow(connection, DefaultRootWindow(connection), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(connection, probe, StructureNotifyMask);
  XMapWindow(connection, probe);
  XFlush(connection);
  bool framed = false;
  const auto until = std::chrono::steady_clock::now() + allowed;
  for (XEvent event; !framed && std::chrono::steady_clock::now() < until;) {
    framed = XCheckTypedWindowEvent(connection, probe, ReparentNotify, &event);
    if (!framed) std::this_thread::sleep_for(10ms);
  }
  XDestroyWindow(connection, probe);
  XCloseDisplay(connection);
  return framed;
}

}  // namespace

bool OwnDisplay::available() { return onPath("Xvfb"); }

OwnDisplay::OwnDisplay(int width, int height, WindowManager manager) {
  if (!available()) return;
  startServer(width, height);
  if (!name_.empty() && manager == WindowManager::Openbox && onPath("openbox")) startOpenbox();
}

OwnDisplay::~OwnDisplay() {
  stop(openbox_);
  stop(xvfb_);
}

// Xvfb takes the first free display number and writes it to -displayfd once it accepts clients.
// -noreset: the server keeps its state when its last client leaves.
void OwnDisplay::startServer(int width, int height) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  xvfb_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
                {}, fds[1]);
  close(fds[1]);
  const std::string number = xvfb_ > 0 ? firstLine(fds[0], kServerStart) : std::string();
  close(fds[0]);
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
    stop(xvfb_);
    return;
  }
  name_ = ":" + number;
}

void OwnDisplay::startOpenbox() {
  openbox_ = spawn({"openbox", "--sm-disable"}, name_);
  if (openbox_ > 0 && !framesAWindow(name_, kManagerStart)) stop(openbox_);
}

}  // namespace tavo::window
