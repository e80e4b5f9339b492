#pragma once
// A sound server of a test's own, as a player's desktop runs one: PulseAudio, or PipeWire with
// WirePlumber and pipewire-pulse (and a D-Bus of its own, which WirePlumber needs), on a null sink,
// in a runtime folder of its own, so that tests run side by side never meet. It can be killed
// and started again on the same socket. Its clients find it through the environment that
// clientEnvironment() names, and SDL in the test process through clientVariables().
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "window/desktop_support.h"

namespace tavo::window {

enum class SoundServerKind { PulseAudio, PipeWire };

class SoundServer {
 public:
  SoundServer(const std::filesystem::path& folder, SoundServerKind kind)
      : kind_(kind), runtime_(folder / "runtime"), home_(folder / "home") {
    std::filesystem::create_directories(runtime_);
    std::filesystem::create_directories(home_);
    ::chmod(runtime_.c_str(), 0700);
    environment_ = {{"XDG_RUNTIME_DIR", runtime_.string()},
                    {"PULSE_SERVER", "unix:" + (runtime_ / "pulse" / "native").string()},
                    {"PULSE_COOKIE", (home_ / "cookie").string()},
                    {"PULSE_CLIENTCONFIG", (home_ / "client.conf").string()}};
    std::system(("echo 'autospawn = no' >'" + (home_ / "client.conf").string() + "'").c_str());
  }
  ~SoundServer() { kill(); }
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  // Whether this kind of server is installed here.
  static bool available(SoundServerKind kind) {
    if (!haveTool("pactl") || !haveTool("parec")) return false;
    if (kind == SoundServerKind::PulseAudio) return haveTool("pulseaudio");
    return haveTool("pipewire") && haveTool("wireplumber") && haveTool("pipewire-pulse") && haveTool("dbus-daemon");
  }

  // Starts the server, again after kill(); true once it answers with the null sink as its default.
  bool start() {
    kill();
    const std::string own = "env HOME='" + home_.string() + "' XDG_CONFIG_HOME='" + (home_ / "config").string() +
                            "' XDG_STATE_HOME='" + (home_ / "state").string() + "' DISPLAY= " + clientEnvironment() + " ";
    const std::string log = (home_ / "server.log").string();
    if (kind_ == SoundServerKind::PulseAudio) {
      processes_.emplace_back(own + "pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --system=no "
                                    "--realtime=no --high-priority=no -L 'module-null-sink sink_name=null' "
                                    "-L 'module-native-protocol-unix auth-anonymous=1 socket=" +
                                  (runtime_ / "pulse" / "native").string() + "'",
                              log);
    } else {
      const std::string bus = "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (runtime_ / "bus").string() + " ";
      processes_.emplace_back("dbus-daemon --session --nofork --nopidfile --address=unix:path=" +
                                  (runtime_ / "bus").string(),
                              log + ".dbus");
      if (!within(10, [&] { return std::filesystem::exists(runtime_ / "bus"); })) return false;
      processes_.emplace_back(own + bus + "pipewire", log);
      if (!within(10, [&] { return std::filesystem::exists(runtime_ / "pipewire-0"); })) return false;
      processes_.emplace_back(own + bus + "wireplumber", log + ".wireplumber");
      processes_.emplace_back(own + bus + "pipewire-pulse", log + ".pulse");
    }
    if (!within(15, [&] { return pactl("info").find("Server Name") != std::string::npos; })) return false;
    if (kind_ == SoundServerKind::PipeWire) {
      pactl("load-module module-null-sink sink_name=null");
      pactl("set-default-sink null");
    }
    return within(15, [&] { return pactl("info").find("Default Sink: null") != std::string::npos; });
  }
  // Kills every process of the server at once, as a crash would.
  void kill() {
    for (Background& process : processes_) process.kill();
    processes_.clear();
  }

  // What a client needs to find the server, as `NAME=VALUE` words for env.
  std::string clientEnvironment() const {
    std::string words;
    for (const auto& [name, value] : environment_) words += name + "='" + value + "' ";
    return words;
  }
  const std::vector<std::pair<std::string, std::string>>& clientVariables() const { return environment_; }

  std::string pactl(const std::string& args) const {
    return output("env " + clientEnvironment() + " timeout 10 pactl " + args + " 2>/dev/null");
  }
  // The streams playing to the server, as `pactl list sink-inputs` prints them.
  std::string streams() const { return pactl("list sink-inputs"); }
  int streamCount() const {
    const std::string list = pactl("list short sink-inputs");
    return static_cast<int>(std::count(list.begin(), list.end(), '\n'));
  }
  // The loudest sample the null sink played over about a fifth of a second, read from its monitor.
  int loudest() const {
    constexpr int kBytes = 44100 / 5 * 4;
    const std::string raw = output("env " + clientEnvironment() +
                                   " timeout 5 parec -d null.monitor --raw --format=s16le --rate=44100 --channels=2"
                                   " 2>/dev/null | head -c " + std::to_string(kBytes));
    int loudest = 0;
    for (std::size_t i = 0; i + 1 < raw.size(); i += 2) {
      const auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(raw[i]) |
                                                    static_cast<std::uint8_t>(raw[i + 1]) << 8);
      loudest = std::max(loudest, std::abs(int{sample}));
    }
    return loudest;
  }

 private:
  SoundServerKind kind_;
  std::filesystem::path runtime_, home_;
  std::vector<std::pair<std::string, std::string>> environment_;
  std::list<Background> processes_;
};

}  // namespace tavo::window
