/*
 * Drives engine::App without a window, frame by frame, and checks what its clients and scene
 * objects see of it. The recording client and the recording object append to one shared Journal,
 * so a single list shows the order of the stages across both. A test injects pointers or changes a
 * setting between frames, runs some frames, then compares the journal, the clock or a service.
 * Clients are registered by plain pointer and are destroyed before the app, so each has to be
 * removed from it first.
 */
#include "engine/App.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/DebugGui.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "support/HeadlessApp.h"

namespace {

using engine::App;
using engine::PointerEvent;
using Journal = std::vector<std::string>;

// A frame client that writes each call into a journal.
class RecordingClient : public engine::FrameClient {
 public:
  explicit RecordingClient(Journal* journal) : journal_(journal) {}
  std::vector<PointerEvent> pointers;
  // One (game seconds, wall seconds) pair for each advance; the two differ when the time scale is
  // not 1.
  std::vector<std::pair<double, double>> advances;
  std::function<void()> onPointerHook;

  void onPointer(const PointerEvent& e) override {
    pointers.push_back(e);
    journal_->push_back("pointer");
    // Called last, when the event is already on record, so a hook may quit the app or remove
    // clients in the middle of the stage.
    if (onPointerHook) onPointerHook();
  }
  void onAdvance(double gameDt, double wallDt) override {
    advances.emplace_back(gameDt, wallDt);
    journal_->push_back("advance");
  }
  void onRender(engine::Renderer&) override { journal_->push_back("render"); }

 private:
  Journal* journal_;
};

// A scene object that writes its update, routine steps and GUI pass into a journal.
class RecordingObject : public engine::SceneObject {
 public:
  explicit RecordingObject(Journal* journal) : journal_(journal) {}

 protected:
  void start() override { startRoutine(tick()); }
  void update() override { journal_->push_back("update"); }
  void onGui(engine::DebugGui& gui) override {
    journal_->push_back("gui");
    gui.label({0, 100, 200, 200}, "FPS:60.00");
  }

 private:
  engine::Routine tick() {
    for (;;) {
      // Waits before it writes, so the frame that starts the routine leaves no "routine" entry and
      // each later resume leaves exactly one.
      co_await engine::NextFrame{};
      journal_->push_back("routine");
    }
  }
  Journal* journal_;
};

PointerEvent pointer(PointerEvent::Type type, float x, float y) {
  PointerEvent e;
  e.type = type;
  e.pos = {x, y};
  return e;
}

TEST(App, OneAppAtATimeIsReachableAndASecondOneIsRefused) {
  EXPECT_EQ(App::current(), nullptr);
  {
    test_support::HeadlessApp app;
    EXPECT_EQ(App::current(), &app.app());
    // The constructor throws inside the macro, and the check after it shows that the failed
    // attempt leaves the first app as the current one.
    EXPECT_THROW(test_support::HeadlessApp second, std::logic_error);
    EXPECT_EQ(App::current(), &app.app());
  }
  EXPECT_EQ(App::current(), nullptr);
  test_support::HeadlessApp again;  // the whole game can boot again in one process
  EXPECT_EQ(App::current(), &again.app());
}

TEST(App, AFrameRunsInputAdvanceRoutinesUpdateThenRender) {
  Journal journal;
  test_support::HeadlessApp app;
  RecordingClient client(&journal);
  app->addClient(&client);
  app->scenes().registerScene("Main", [&](engine::SceneManager& s) { s.spawn<RecordingObject>(&journal); });
  app->scenes().load("Main");
  app.frames(1);  // loads the scene: no routine has waited yet
  // Drops what the loading frame wrote, so that the list below covers exactly one frame.
  journal.clear();
  app->injectPointer(pointer(PointerEvent::Type::Down, 10, 20));
  app.frames(1);
  // The client and the scene object take turns in one list: the routine resumes between the
  // client's advance and the object's update, and the GUI pass follows the client's render.
  EXPECT_EQ(journal, (Journal{"pointer", "advance", "routine", "update", "render", "gui"}));
  EXPECT_EQ(app->debugGui().labels(), (std::vector<engine::DebugGui::Label>{{{0, 100, 200, 200}, "FPS:60.00"}}));
  app->removeClient(&client);
}

TEST(App, HeadlessFramesStepBothClocksByExactlyOneFrameOfTheTargetRate) {
  test_support::HeadlessApp app;
  Journal journal;
  RecordingClient client(&journal);
  app->addClient(&client);
  EXPECT_EQ(app->targetFrameRate(), 60);
  app->clock().setTimeScale(0.5);
  app.frames(60);
  // Sixty steps of 1/60 s make one real second, and half of that in game time at scale 0.5. The
  // sums gather rounding errors, hence the tolerance.
  EXPECT_NEAR(app->clock().realTime(), 1.0, 1e-9);
  EXPECT_NEAR(app->clock().gameTime(), 0.5, 1e-9);
  // Exact comparison works here because halving a double loses nothing, so 0.5 / 60 equals half of
  // 1.0 / 60.
  EXPECT_EQ(client.advances.back(), std::make_pair(0.5 / 60, 1.0 / 60));
  app->setTargetFrameRate(30);
  app.frames(1);
  EXPECT_DOUBLE_EQ(client.advances.back().second, 1.0 / 30);
  app->setTargetFrameRate(0);  // no rate at all means the default
  EXPECT_EQ(app->targetFrameRate(), 60);
  // Sixty frames and then one more; changing the rate neither resets the count nor runs a frame.
  EXPECT_EQ(app->clock().frameCount(), 61);
  app->removeClient(&client);
}

TEST(App, InjectedPointersReachEveryClientInOrderOnTheNextFrame) {
  test_support::HeadlessApp app;
  Journal journal;
  RecordingClient a(&journal), b(&journal);
  app->addClient(&a);
  app->addClient(&b);
  app->addClient(&a);  // a second add changes nothing
  app->injectPointer(pointer(PointerEvent::Type::Down, 1, 2));
  app->injectPointer(pointer(PointerEvent::Type::Move, 3, 4));
  app->injectPointer(pointer(PointerEvent::Type::Up, 3, 4));
  // Injecting only queues the event; nothing reaches a client until a frame runs.
  EXPECT_TRUE(a.pointers.empty());
  app.frames(1);
  for (const RecordingClient* c : {&a, &b}) {
    // Three and not six for the client that was added twice. ASSERT stops the test here, as the
    // lines below index into the list.
    ASSERT_EQ(c->pointers.size(), 3u);
    EXPECT_EQ(c->pointers[0].type, PointerEvent::Type::Down);
    EXPECT_EQ(c->pointers[1].pos, (engine::Vec2{3, 4}));
    EXPECT_EQ(c->pointers[2].type, PointerEvent::Type::Up);
  }
  app.frames(1);
  EXPECT_EQ(a.pointers.size(), 3u);  // delivered once
  app->removeClient(&a);
  app->removeClient(&b);
}

TEST(App, WhilePlayerInputIsHeldOnlyDrivenPointersArrive) {
  test_support::HeadlessApp app;
  Journal journal;
  RecordingClient client(&journal);
  app->addClient(&client);
  app->holdPlayerInput(true);
  EXPECT_TRUE(app->playerInputHeld());
  app->injectPointer(pointer(PointerEvent::Type::Down, 1, 2));
  // Both events are of type Down, so the position is what tells the driven one from the player's.
  app->drivePointer(pointer(PointerEvent::Type::Down, 5, 6));
  app.frames(1);
  ASSERT_EQ(client.pointers.size(), 1u);
  EXPECT_EQ(client.pointers[0].pos, (engine::Vec2{5, 6}));
  // Released, the player's input arrives again, and what was dropped does not come back.
  app->holdPlayerInput(false);
  app->injectPointer(pointer(PointerEvent::Type::Up, 7, 8));
  app.frames(1);
  ASSERT_EQ(client.pointers.size(), 2u);
  EXPECT_EQ(client.pointers[1].pos, (engine::Vec2{7, 8}));
  app->removeClient(&client);
}

TEST(App, AClientRemovedDuringAStageGetsNoFurtherCalls) {
  test_support::HeadlessApp app;
  Journal journal;
  RecordingClient first(&journal);
  // Held by a unique_ptr so that the hook can destroy it while the app is still handing out
  // events.
  auto second = std::make_unique<RecordingClient>(&journal);
  first.onPointerHook = [&] {
    app->removeClient(second.get());
    second.reset();  // the removed client may die at once
    app->removeClient(&first);
  };
  app->addClient(&first);
  app->addClient(second.get());
  app->injectPointer(pointer(PointerEvent::Type::Down, 0, 0));
  app->injectPointer(pointer(PointerEvent::Type::Up, 0, 0));
  app.frames(2);
  // One entry from two events and two frames: the first client gets the Down and removes both, so
  // the queued Up and the later advance and render stages find nobody to call.
  EXPECT_EQ(journal, (Journal{"pointer"}));
}

TEST(App, OptionsChooseSeedPlatformStartTimeAndWhereFilesGo) {
  engine::AppOptions options;
  options.seed = 77;
  options.platform = engine::Platform::Android;
  options.now = "2024-05-06T07:08:09";
  test_support::HeadlessApp app(options);
  EXPECT_EQ(app->random().seed(), 77u);
  EXPECT_EQ(app->platform(), engine::Platform::Android);
  EXPECT_EQ(app->clock().now(), *engine::Clock::parseLocalTime("2024-05-06T07:08:09"));
  EXPECT_EQ(app->store().path(), app.dir().file("store.db"));
  EXPECT_EQ(app->log().filePath(), app.dir().file("forgetful-isle.log"));
  EXPECT_TRUE(std::filesystem::exists(app.dir().file("forgetful-isle.log")));
}

TEST(App, AMalformedStartTimeIsLoggedAndTheRealTimeUsed) {
  engine::AppOptions options;
  options.now = "tomorrow";
  // Taken before the app is built, so a start read from the system clock cannot be earlier.
  const auto before = std::chrono::system_clock::now();
  test_support::HeadlessApp app(options);
  EXPECT_TRUE(app->log().contains("tomorrow"));
  EXPECT_GE(app->clock().now(), before);
}

TEST(App, HeadlessRunLoopsUntilQuitIsAsked) {
  test_support::HeadlessApp app;
  Journal journal;
  RecordingClient client(&journal);
  client.onPointerHook = [&] { app->quit(); };
  app->addClient(&client);
  app->injectPointer(pointer(PointerEvent::Type::Down, 0, 0));
  // The loop ends only because the queued pointer sets off the hook. A frame count of 1 shows that
  // the frame in which quit was asked is also the last.
  EXPECT_EQ(app->run(), 0);
  EXPECT_TRUE(app->quitRequested());
  EXPECT_EQ(app->clock().frameCount(), 1);
  app->removeClient(&client);
}

TEST(App, ScenesEndBeforeTheServicesTheyUseGoAway) {
  // An object's onDestroy at shutdown may still write to the store and the log.
  class Saver : public engine::SceneObject {
   protected:
    void onDestroy() override {
      // Goes through App::current(), so the app must still be reachable while its scenes are being
      // torn down.
      App::current()->store().setInt("Saved", 1);
      App::current()->log().info("saved on the way out");
    }
  };
  test_support::TempDir dir;
  engine::AppOptions options;
  options.headless = true;
  // Both apps below use this same store file, which is how the second can read what the first one
  // wrote while shutting down.
  options.storePath = dir.file("store.db");
  options.dataDir = dir.path().string();
  {
    // The inner scope destroys this app, which sets off onDestroy and also makes room for the next
    // one, since two cannot exist at once.
    App app(options);
    app.scenes().spawn<Saver>()->dontDestroyOnLoad();
    app.runFrame();
  }
  App app(options);
  EXPECT_EQ(app.store().getInt("Saved"), 1);
}

TEST(App, MultiTouchIsOnUntilTheGameTurnsItOff) {
  test_support::HeadlessApp app;
  EXPECT_TRUE(app->multiTouch());
  app->setMultiTouch(false);
  EXPECT_FALSE(app->multiTouch());
}

}  // namespace
