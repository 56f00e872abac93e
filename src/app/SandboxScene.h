#pragma once
// The "Sandbox" scene: one component of a package file on its own, sized to the root, for
// trying a package without the game (and the first scene of a build without a game). It logs
// what the player does to it, so scripts can check it with `expect log`:
//   sandbox: click Main/btnGo          a click (on the deepest object clicked)
//   sandbox: page Main.c1 = right      a controller of any component changed page (not the
//                                      "button" controller that shows a button pressed)
//   sandbox: changed Main/volume = 40  a slider (with its value) or a list said Changed
//   sandbox: item Main/tiles/tile      a list item was clicked

#include <optional>
#include <string>

#include "app/LaunchOptions.h"
#include "engine/SceneObject.h"
#include "gui/Types.h"

namespace engine {
class App;
}

namespace app {

// What a sandbox target names once its file has been read.
struct SandboxPackage {
  std::string packageName;
  std::string component;
};

class SandboxScene : public engine::SceneObject {
 public:
  static constexpr const char* kSceneName = "Sandbox";

  // Registers the scene; without a target it shows nothing and says so in the log.
  static void registerScene(engine::App& app, std::optional<SandboxTarget> target);
  // Reads the package file and finds the component: nullopt with `error` set when the file
  // cannot be read, has a fault (the parser's message, naming file and place) or lacks the
  // component. The launcher checks --sandbox with it before anything starts.
  static std::optional<SandboxPackage> inspect(const SandboxTarget& target, std::string& error);

  explicit SandboxScene(std::optional<SandboxTarget> target);
  ~SandboxScene() override;

  // The component on show, or null.
  gui::Ref<gui::Object> content() const;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  // Adds the logging listeners to the object and everything inside it.
  void watch(gui::Object& object);

  std::optional<SandboxTarget> target_;
  gui::WeakRef<gui::Object> content_;
};

}  // namespace app
