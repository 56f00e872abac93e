#pragma once
// The seam between the launcher and the game layer. The game hands its entry points to the
// launcher explicitly, in main():
//
//   int main(int argc, char** argv) {
//     return app::Launcher::main(argc, argv, app::GameHooks{&game::registerGame, &game::startLevel});
//   }
//
// A build without a game passes empty hooks and every launch shows the "Sandbox" scene. No
// registry filled by static initialisers: what runs is what main() names.

#include <string>

namespace engine {
class App;
}
namespace gui {
class Toolkit;
}

namespace app {

struct LaunchOptions;

struct GameHooks {
  // Registers the game's scenes with app.scenes() and asks for its first scene. Called once per
  // launch (again after a script's `restart`), after the App and the Toolkit exist.
  void (*registerGame)(engine::App&, gui::Toolkit&, const LaunchOptions&) = nullptr;
  // Starts level `level` as the scene flow does, charging nothing. Empty when it started, else
  // why not (an unknown level number, no scene flow yet...), shown as an unmet script step.
  std::string (*startLevel)(engine::App&, gui::Toolkit&, int level) = nullptr;

  bool hasGame() const { return registerGame != nullptr; }
};

}  // namespace app
