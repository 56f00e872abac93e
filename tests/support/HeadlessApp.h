#pragma once
// A headless App for tests: no window, no audio device, virtual time, and a fresh temporary
// folder for the store and the log that is removed afterwards.
//
//   test_support::HeadlessApp app;          // options as given, made headless
//   app->scenes().load("Main");
//   app.frames(30);

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/App.h"

namespace test_support {

// A unique folder under the system's temp folder, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fi-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp folder");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

class HeadlessApp {
 public:
  // Empty storePath/dataDir are pointed into the temp folder; headless is forced on.
  explicit HeadlessApp(engine::AppOptions options = {}) {
    options.headless = true;
    if (options.storePath.empty()) options.storePath = dir_.file("store.db");
    if (options.dataDir.empty()) options.dataDir = dir_.path().string();
    app_ = std::make_unique<engine::App>(std::move(options));
  }

  engine::App& app() { return *app_; }
  engine::App* operator->() { return app_.get(); }
  const TempDir& dir() const { return dir_; }

  void frames(int count) {
    for (int i = 0; i < count; ++i) app_->runFrame();
  }

 private:
  TempDir dir_;  // declared first: outlives the App that writes into it
  std::unique_ptr<engine::App> app_;
};

}  // namespace test_support
