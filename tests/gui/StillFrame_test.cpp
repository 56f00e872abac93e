// A frame in which nothing on screen changed draws and presents nothing, and any one change
// makes the next frame draw: the toolkit's objects, as the frame loop sees them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Renderer.h"
#include "gui/Component.h"
#include "gui/Image.h"
#include "gui/MovieClip.h"
#include "gui/Shape.h"
#include "gui/TextField.h"
#include "gui/Transition.h"
#include "support/GuiFixture.h"

namespace {

using test_support::GuiFixture;

engine::ShapeSpec fill(engine::Color c) {
  engine::ShapeSpec s;
  s.fill = c;
  return s;
}

gui::ImageSource shapeSource(engine::Color c) {
  gui::ImageSource s;
  s.kind = gui::ImageSource::Kind::Shape;
  s.shape = fill(c);
  return s;
}

// A small scene: a panel, an emoji, a label, a flip-book that stands still, and a list-like
// component that clips and scrolls its children.
struct Scene {
  gui::Ref<gui::Shape> panel = std::make_shared<gui::Shape>();
  gui::Ref<gui::Image> crab = std::make_shared<gui::Image>();
  gui::Ref<gui::TextField> label = std::make_shared<gui::TextField>();
  gui::Ref<gui::MovieClip> clip = std::make_shared<gui::MovieClip>();
  gui::Ref<gui::Component> list = std::make_shared<gui::Component>();

  explicit Scene(gui::Root& root) {
    panel->setShape(fill({250, 240, 210, 255}));
    panel->setPosition(100, 100);
    panel->setSize(400, 300);
    crab->setSource({gui::ImageSource::Kind::Emoji, "🦀", {}, {}});
    crab->setPosition(150, 150);
    crab->setSize(64, 64);
    label->setText("螃蟹");
    label->setFontSize(24);
    label->setPosition(250, 160);
    clip->setFrames({shapeSource({255, 0, 0, 255}), shapeSource({0, 0, 255, 255})});
    clip->setPlaying(false);
    clip->setPosition(150, 250);
    clip->setSize(40, 40);
    list->setPosition(600, 100);
    list->setSize(200, 200);
    list->setClipChildren(true);
    auto row = std::make_shared<gui::Shape>();
    row->setShape(fill({0, 160, 0, 255}));
    row->setSize(200, 120);
    row->setPosition(0, 150);
    list->addChild(row);
    for (const gui::Ref<gui::Object>& o : std::vector<gui::Ref<gui::Object>>{panel, crab, label, clip, list})
      root.addChild(o);
  }
};

struct Counts {
  long presented, drawn;
};
Counts counts(GuiFixture& ui) {
  const engine::RenderStats& s = ui.app().renderer().stats();
  return {s.framesPresented, s.drawCalls};
}

TEST(StillFrame, aFrameInWhichNothingChangedDrawsAndPresentsNothingAndKeepsThePicture) {
  GuiFixture ui;
  Scene scene(ui.root());
  ui.frame();
  const Counts first = counts(ui);
  EXPECT_GT(first.drawn, 4);
  const engine::Color panel = ui.app().renderer().readPixel(110, 390);
  ui.step(1);
  EXPECT_EQ(counts(ui).presented, first.presented);
  EXPECT_EQ(counts(ui).drawn, first.drawn);
  EXPECT_EQ(ui.app().renderer().readPixel(110, 390), panel) << "the picture stays";
  EXPECT_EQ(panel, (engine::Color{250, 240, 210, 255}));
}

TEST(StillFrame, anyOneChangeMakesTheNextFrameDraw) {
  using Change = std::function<void(Scene&, gui::Root&)>;
  const std::pair<const char*, Change> changes[] = {
      {"moved", [](Scene& s, gui::Root&) { s.crab->setX(151); }},
      {"resized", [](Scene& s, gui::Root&) { s.panel->setSize(401, 300); }},
      {"scaled", [](Scene& s, gui::Root&) { s.crab->setScale(1.1f, 1.1f); }},
      {"turned", [](Scene& s, gui::Root&) { s.crab->setRotation(5); }},
      {"faded", [](Scene& s, gui::Root&) { s.label->setAlpha(0.5f); }},
      {"hidden", [](Scene& s, gui::Root&) { s.crab->setVisible(false); }},
      {"tinted", [](Scene& s, gui::Root&) { s.crab->setColor({255, 0, 0, 255}); }},
      {"greyed", [](Scene& s, gui::Root&) { s.crab->setGrayed(true); }},
      {"its text edited", [](Scene& s, gui::Root&) { s.label->setText("贝壳"); }},
      {"another look", [](Scene& s, gui::Root&) { s.panel->setShape(fill({0, 0, 0, 255})); }},
      {"the flip-book's next picture", [](Scene& s, gui::Root&) { s.clip->setFrame(1); }},
      {"scrolled", [](Scene& s, gui::Root&) { s.list->setContentOffset({0, 10}); }},
      {"drawn over the others", [](Scene& s, gui::Root&) { s.panel->setSortingOrder(5); }},
      {"taken away", [](Scene& s, gui::Root&) { s.label->removeFromParent(); }},
      {"one added", [](Scene&, gui::Root& root) {
         auto shell = std::make_shared<gui::Image>();
         shell->setSource({gui::ImageSource::Kind::Emoji, "🐚", {}, {}});
         shell->setSize(32, 32);
         root.addChild(shell);
       }},
  };
  for (const auto& [what, change] : changes) {
    GuiFixture ui;
    Scene scene(ui.root());
    ui.step(0.1);
    const Counts before = counts(ui);
    change(scene, ui.root());
    ui.frame();
    EXPECT_EQ(counts(ui).presented, before.presented + 1) << what;
    EXPECT_GT(counts(ui).drawn, before.drawn) << what;
    ui.frame();
    EXPECT_EQ(counts(ui).presented, before.presented + 1) << what << ", then still again";
  }
}

TEST(StillFrame, aPlayingTweenOrFlipBookDrawsEveryFrameUntilItStops) {
  GuiFixture ui;
  Scene scene(ui.root());
  scene.crab->setName("crab");
  auto slide = std::make_shared<gui::Transition>(std::static_pointer_cast<gui::Component>(ui.root().self()), "slide");
  gui::TransitionItem item;
  item.target = "crab";
  item.action = gui::TransitionAction::XY;
  item.tween = true;
  item.duration = 0.5f;
  item.start.a = 150, item.start.b = 150;
  item.end.a = 350, item.end.b = 150;
  slide->addItem(item);
  ui.root().addTransition(slide);
  ui.frame();
  const long start = counts(ui).presented;
  slide->play();
  ui.step(0.5);
  EXPECT_GE(counts(ui).presented, start + 29) << "every frame of the slide";
  scene.clip->setInterval(0.05f);
  scene.clip->setLoop(false);
  scene.clip->setPlaying(true);
  ui.step(0.5);  // turns to its last picture in the first frames, then stops
  const long turned = counts(ui).presented;
  EXPECT_GT(turned, start + 29);
  EXPECT_EQ(scene.clip->frame(), 1);
  ui.step(0.5);
  EXPECT_EQ(counts(ui).presented, turned) << "both have stopped";
  EXPECT_EQ(scene.crab->x(), 350);
}

}  // namespace
