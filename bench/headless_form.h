#pragma once
// A main window on the headless host, playing in a folder of its own under the temporary folder
// (removed again afterwards), with its settings, sprites and surface made ready as the start-up
// makes them.
#include <chrono>
#include <filesystem>
#include <string>

#include "platform/headless/headless_host.h"
#include "shell/main_window.h"

namespace tavo::bench {

struct HeadlessForm {
  explicit HeadlessForm(const std::string& folderName)
      : dir(madeFolder(folderName)), form(host, dir) {
    form.loadSettings();
    form.loadSprites();
    form.DXDrawInitializeSurface();
  }
  ~HeadlessForm() {
    form.waitForFiles(std::chrono::seconds(10));  // the writes' thread is done with the folder
    std::error_code error;
    std::filesystem::remove_all(dir, error);
  }
  HeadlessForm(const HeadlessForm&) = delete;
  HeadlessForm& operator=(const HeadlessForm&) = delete;

  std::filesystem::path dir;
  HeadlessHost host;
  TForm1 form;

 private:
  static std::filesystem::path madeFolder(const std::string& name) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(folder);
    return folder;
  }
};

}  // namespace tavo::bench
