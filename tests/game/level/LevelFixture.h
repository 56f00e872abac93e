#pragma once
// A level of the running game for the level controller's tests: the game's long-lived
// controllers as the entry scene makes them (tables read, first-run store, stamina clock), the
// game's panel package, CommunalPacket and the test level package tests/data/ui/LevelKit.json,
// and every level scene of the level table built as a real level scene is: a LevelController
// and, beside it, a small level script (TestLevel) that binds LevelKit's level root to it.
//
//   game::test::LevelFixture f;
//   f.openLevel(4);                       // level 4's scene, as the scene flow leaves it
//   f.tap(*f.level().child("axe"));       // a finger on the item
//   f.seconds(0.5);
//
// Time moves only when the test runs frames (60 a second of game and wall time). What both
// level fixtures share is in LevelHost.h.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "game/level/LevelController.h"
#include "game/level/LevelHost.h"
#include "gui/Component.h"
#include "gui/PackageRegistry.h"
#include "gui/Toolkit.h"
#include "gui/Transition.h"
#include "ui/CommunalPacket.h"
#include "ui/UIVeltrum.h"

namespace game::test {

// The items of LevelKit's scene, all in the middle view: three of CommunalPacket, two of its own.
inline const std::vector<std::string>& testItems() {
  static const std::vector<std::string> items = {"axe", "shuzhi", "yezi", "shell", "gem"};
  return items;
}

// The level script of the test level, following the pattern of every level script: the level
// root made when the object is created and handed to the controller, the items wired before
// the first frame. Props are wired by each test.
class TestLevel : public engine::SceneObject {
 public:
  explicit TestLevel(std::string rootName) : engine::SceneObject("TestLevel"), rootName_(std::move(rootName)) {}

  gui::Ref<gui::Component> m_UI_LevelCurrent;
  int scenesChanged = 0;
  int disposals = 0;

  gui::Ref<gui::Component> content() const {
    return m_UI_LevelCurrent ? m_UI_LevelCurrent->getChildAs<gui::Component>("Content") : nullptr;
  }
  gui::Ref<gui::Component> child(std::string_view name) const {
    auto c = content();
    return c ? c->getChildAs<gui::Component>(name) : nullptr;
  }
  gui::Ref<gui::Transition> story(std::string_view name) const {
    auto c = content();
    return c ? c->getTransition(name) : nullptr;
  }

 protected:
  void awake() override {
    gui::Toolkit& tk = gui::toolkit();
    m_UI_LevelCurrent = std::dynamic_pointer_cast<gui::Component>(tk.packages().createObject("LevelKit", rootName_));
    if (!m_UI_LevelCurrent) return;
    m_UI_LevelCurrent->setSize(tk.root().width(), tk.root().height());
    m_UI_LevelCurrent->setX((tk.root().width() - m_UI_LevelCurrent->width()) / 2);
    auto* controller = manager()->find<LevelController>();
    const std::weak_ptr<engine::SceneObject> self = weak();
    controller->binglevel(
        m_UI_LevelCurrent, m_UI_LevelCurrent->getChildAs<gui::Component>("block"),
        m_UI_LevelCurrent->getChildAs<gui::Component>("UI"), m_UI_LevelCurrent->getController("sceneChange"), content(),
        [self] {
          if (auto me = std::static_pointer_cast<TestLevel>(self.lock())) {
            ++me->disposals;
            me->m_UI_LevelCurrent->removeFromParent();
            me->m_UI_LevelCurrent->dispose();
          }
        },
        [self] {
          if (auto me = std::static_pointer_cast<TestLevel>(self.lock())) ++me->scenesChanged;
        });
    controller_ = controller->weak();
  }
  void start() override {
    for (const auto& name : testItems()) {
      if (auto item = child(name)) {
        item->on(gui::EventType::Click, [c = controller_](gui::EventContext& ctx) {
          auto controller = std::static_pointer_cast<LevelController>(c.lock());
          if (controller && !controller->isDestroyed()) controller->onClickedCanPickedUp(ctx);
        });
      }
    }
  }

 private:
  std::string rootName_;
  std::weak_ptr<engine::SceneObject> controller_;
};

struct LevelOptions {
  engine::Platform platform = engine::Platform::Desktop;
  std::string rootName = "leveltest";  // "levelbare": a panel that is not the game's level panel
  bool guide = false;                  // the first-play guide runs (the store's "Guide" stays 0)
};

class LevelFixture : public LevelHost {
 public:
  explicit LevelFixture(LevelOptions options = {})
      : LevelHost(options.platform, options.guide, &registerTestPackages,
                  [root = options.rootName](engine::SceneManager& s, const LevelScenes&) { s.spawn<TestLevel>(root); }) {}

  TestLevel& level() { return *app().scenes().find<TestLevel>(); }
  gui::Ref<gui::Component> item(std::string_view name) { return level().child(name); }
  template <class T>
  int countOnRoot() {
    int n = 0;
    for (const auto& child : root().children()) n += std::dynamic_pointer_cast<T>(child) && !child->isDisposed();
    return n;
  }

 private:
  // The game's panel package, CommunalPacket and the test level package.
  static void registerTestPackages(gui::Toolkit& toolkit) {
    gui::PackageRegistry& packages = toolkit.packages();
    packages.addPackage("UIVeltrum");
    UIVeltrum::UIVeltrumBinder::BindAll();
    packages.addPackage("CommunalPacket");
    CommunalPacket::CommunalPacketBinder::BindAll();
    EXPECT_TRUE(packages.addPackageFile(std::string(FI_TEST_DATA) + "/ui/LevelKit.json"));
  }
};

}  // namespace game::test
