/*
 * Runs short scripts against a whole session to check which scene it starts with, how level
 * requests are answered and in what order things are torn down. FakeGame takes the place of a real
 * game through the two hooks and writes what it sees into statics. Those outlive a session, so
 * tests that read them call reset() first and can still look at them after the session is gone.
 */
#include "app/GameSession.h"

#include <gtest/gtest.h>

#include "SandboxSession.h"
#include "app/SandboxScene.h"
#include "engine/SceneManager.h"
#include "gui/Root.h"
#include "gui/Toolkit.h"

namespace app {
namespace {

using app_test::SandboxSession;

// A stand-in for the game layer: one scene, a level flow that records what it was asked.
struct FakeGame {
  static inline std::vector<int> levels;
  static inline std::vector<std::string> order;  // what was still there when the game ended
  static inline bool openAllSeen = false;

  // Lives in the fake scene, so its destruction marks the moment the game ends. It then notes
  // whether the toolkit and the app can still be reached.
  class Marker : public engine::SceneObject {
   protected:
    void onDestroy() override {
      order.push_back(std::string(gui::Toolkit::current() ? "toolkit" : "no toolkit") + "+" +
                      (engine::App::current() ? "app" : "no app"));
    }
  };

  static void registerGame(engine::App& app, gui::Toolkit&, const LaunchOptions& options) {
    openAllSeen = options.openAll;
    app.scenes().registerScene("Fake", [](engine::SceneManager& scenes) { scenes.spawn<Marker>(); });
    app.scenes().load("Fake");
  }
  static std::string startLevel(engine::App&, gui::Toolkit&, int level) {
    // An empty string means the level started; other text is the reason it did not, which the
    // script runner puts after "level 21: ". The refusal returns before the level is recorded.
    if (level > 20) return "no level " + std::to_string(level);
    levels.push_back(level);
    return {};
  }
  static void reset() {
    levels.clear();
    order.clear();
    openAllSeen = false;
  }
};

GameHooks fakeHooks() { return GameHooks{&FakeGame::registerGame, &FakeGame::startLevel}; }

// Drops the sandbox target so that the game's own scene is shown, and sets openAll so a test can
// see the flag reach the hook.
void noSandbox(LaunchOptions& o) {
  o.sandbox.reset();
  o.openAll = true;
}

TEST(GameSession, AGameInTheBuildRegistersItsScenesAndServesLevels) {
  FakeGame::reset();
  SandboxSession s(fakeHooks(), noSandbox);
  const auto r = s.run("expect scene Fake\nlevel 3\nlevel 21\n");
  EXPECT_EQ(r.failure, "t.fis:3: level 21: no level 21");
  // Level 21 was refused, so just the 3 from the script's second line is listed.
  EXPECT_EQ(FakeGame::levels, (std::vector<int>{3}));
  EXPECT_TRUE(FakeGame::openAllSeen);
}

TEST(GameSession, ASandboxFlagShowsTheSandboxEvenWithAGame) {
  FakeGame::reset();
  // The options are left alone here, so the sandbox target stays set and wins over the hooks. The
  // level command then finds no level flow, although a startLevel hook was passed in.
  SandboxSession s(fakeHooks());
  const auto r = s.run("expect scene Sandbox\nexpect visible Main/door\nlevel 1\n");
  EXPECT_EQ(r.failure, "t.fis:3: level: no level flow in this build");
}

TEST(GameSession, WithoutAGameOrAPackageTheSandboxIsEmpty) {
  SandboxSession s({}, [](LaunchOptions& o) { o.sandbox.reset(); });
  const auto r = s.run("expect scene Sandbox\nexpect log \"sandbox: no package to show\"\nexpect count root 0\n");
  EXPECT_EQ(r.code, 0) << r.failure;
}

TEST(GameSession, TheGameEndsBeforeTheToolkitAndTheApp) {
  FakeGame::reset();
  {
    // The inner scope destroys the session before the last checks. The restart ends the first game
    // and adds one entry; leaving the scope ends the second and adds another.
    SandboxSession s(fakeHooks(), noSandbox);
    ASSERT_EQ(s.run("restart\n").code, 0);
    EXPECT_EQ(FakeGame::order, (std::vector<std::string>{"toolkit+app"}));
  }
  EXPECT_EQ(FakeGame::order, (std::vector<std::string>{"toolkit+app", "toolkit+app"}));
  EXPECT_EQ(engine::App::current(), nullptr);
  EXPECT_EQ(gui::Toolkit::current(), nullptr);
}

TEST(GameSession, TheSandboxComponentFillsTheRoot) {
  SandboxSession s;
  auto* sandbox = s.app().scenes().find<SandboxScene>();
  ASSERT_NE(sandbox, nullptr);
  auto content = sandbox->content();
  ASSERT_TRUE(content);
  EXPECT_EQ(content->name(), "Main");
  EXPECT_EQ(content->parent(), &s.session().toolkit().root());
  // The size is that of the root, which the component is made to fill.
  EXPECT_EQ(content->width(), 1280);
  EXPECT_EQ(content->height(), 720);
}

TEST(GameSession, InspectingASandboxTargetNamesWhatIsWrong) {
  std::string error;
  auto ok = SandboxScene::inspect({app_test::sandboxPackage(), ""}, error);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(ok->packageName, "Sandbox");
  EXPECT_EQ(ok->component, "Main");  // the first exported component in the file

  EXPECT_FALSE(SandboxScene::inspect({app_test::sandboxPackage(), "Nope"}, error));
  EXPECT_EQ(error, app_test::sandboxPackage() + ": no component named \"Nope\"");
  EXPECT_FALSE(SandboxScene::inspect({app_test::sandboxPackage(), "wood"}, error));
  EXPECT_EQ(error, app_test::sandboxPackage() + ": no component named \"wood\"");
  EXPECT_FALSE(SandboxScene::inspect({"/nonexistent/p.json", ""}, error));
  EXPECT_EQ(error, "/nonexistent/p.json: cannot read the package file");
  const std::string broken = std::string(FI_TEST_DATA) + "/ui/Broken_Kind.json";
  EXPECT_FALSE(SandboxScene::inspect({broken, ""}, error));
  // rfind from position 0 is a prefix test: the message must start with the path and the place in
  // the file, while the rest of the wording is left open.
  EXPECT_EQ(error.rfind(broken + ": items", 0), 0u) << error;
}

}  // namespace
}  // namespace app
