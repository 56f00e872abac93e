/*
 * Plays a pointer over buttons and checks what the player sees and what game code is told: the
 * look controller's page, the drawn size, the cursor, the selection, the events and the sound.
 * Most tests use Fixture, one button on a panel, whose picture notes the transform it was drawn
 * with. That lets drawnBox() measure how a press or a hover scales the drawing, apart from the
 * button's own box, which does not change. Page links and button modes are run from tables of
 * cases.
 */
#include "gui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Audio.h"
#include "gui/Controller.h"
#include "support/FakeRenderer.h"
#include "support/GuiFixture.h"

namespace gui {
namespace {

using test_support::box;
using test_support::component;
using Journal = std::vector<std::string>;

// Remembers where it was last drawn.
class Probe : public Object {
 public:
  // Keeps just the latest draw, so a test has to render before it reads this.
  Affine drawnAt;

 protected:
  void drawSelf(const DrawContext& ctx) override { drawnAt = ctx.toScreen; }
};

// Takes text the way a text field or a loader does.
class TextProbe : public Object {
 public:
  std::string text() const override { return text_; }
  void setText(std::string t) override { text_ = std::move(t); }

 private:
  std::string text_;
};

// A 200 x 100 button at (100, 100) on a panel, with the usual look controller and a picture.
struct Fixture {
  // The members are built in this order before the constructor body joins them into root, panel,
  // button and picture.
  test_support::GuiFixture ui;
  Ref<Component> panel = component("panel", 0, 0, 1280, 720);
  Ref<Button> button = std::make_shared<Button>();
  Ref<Controller> look = std::make_shared<Controller>("button", std::vector<std::string>{"up", "down", "over", "selectedOver"});
  Ref<Probe> picture = std::make_shared<Probe>();

  Fixture() {
    button->setName("button");
    button->setPosition(100, 100);
    button->setSize(200, 100);
    button->addController(look);
    // The same size as the button, at its origin, so the picture's drawn box is also the box the
    // button is drawn in.
    picture->setSize(200, 100);
    button->addChild(picture);
    panel->addChild(button);
    ui.root().addChild(panel);
  }
  std::string page() const { return look->selectedPage(); }
  // The picture's drawn box on screen, as (left, top, right, bottom).
  std::vector<float> drawnBox() {
    test_support::FakeRenderer r;
    // Draws the whole tree afresh, which makes Probe note its present transform; without it the
    // box would be that of an earlier state.
    r.renderObject(ui.root());
    // Two opposite corners are enough, as a button is scaled here but not turned.
    const Vec2 a = picture->drawnAt.apply({0, 0}), b = picture->drawnAt.apply({200, 100});
    return {a.x, a.y, b.x, b.y};
  }
};

// A drawn box within rounding of the expected one.
void expectBox(const std::vector<float>& drawn, const std::vector<float>& expected, const char* what) {
  // Leaves this helper when the sizes differ, so the loop cannot read past the end of the expected
  // values.
  ASSERT_EQ(drawn.size(), expected.size());
  for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_NEAR(drawn[i], expected[i], 1e-3f) << what << " [" << i << "]";
}

TEST(Button, aPressShowsTheDownPageAndShrinksTheButtonAboutItsCentre) {
  Fixture f;
  f.ui.move(150, 150);
  EXPECT_EQ(f.page(), "over");
  f.ui.press(150, 150);
  EXPECT_EQ(f.page(), "down");
  EXPECT_TRUE(f.button->isDown());
  // Pressed, the button is drawn at 0.95: 200 x 100 becomes 190 x 95, which takes 5 off the left
  // and right and 2.5 off the top and bottom.
  EXPECT_EQ(f.drawnBox(), (std::vector<float>{105, 102.5f, 295, 197.5f}));
  // Its box, and so what it hits, stays the same.
  EXPECT_EQ(f.button->rootBounds(), (Rect{100, 100, 200, 100}));

  f.ui.release(150, 150);
  EXPECT_EQ(f.page(), "over");
  // Hovered, it is drawn at 1.05, or 210 x 105, so the edges move out by the same 5 and 2.5. The
  // scaled values are not exact in floating point, hence the tolerance.
  expectBox(f.drawnBox(), {95, 97.5f, 305, 202.5f}, "lifted: the pointer still rests on it");
  // A point outside the button, which covers 100 to 300 across and 100 to 200 down.
  f.ui.move(600, 600);
  EXPECT_EQ(f.page(), "up");
  EXPECT_EQ(f.drawnBox(), (std::vector<float>{100, 100, 300, 200}));
}

TEST(Button, thePointerRestingOnAButtonGrowsItAndShowsTheHandDisabledItDoesNeither) {
  Fixture f;
  EXPECT_EQ(f.ui.app().cursor(), engine::Cursor::Arrow);
  f.ui.move(150, 150);
  EXPECT_TRUE(f.button->isHovered());
  expectBox(f.drawnBox(), {95, 97.5f, 305, 202.5f}, "grown about its centre");
  EXPECT_EQ(f.ui.app().cursor(), engine::Cursor::Hand);
  f.ui.move(600, 600);
  EXPECT_FALSE(f.button->isHovered());
  EXPECT_EQ(f.ui.app().cursor(), engine::Cursor::Arrow);

  // Disabled while the pointer is elsewhere, so that the next move arrives at the button anew and
  // has to be ignored.
  f.button->setEnabled(false);
  f.ui.move(150, 150);
  EXPECT_FALSE(f.button->isHovered());
  EXPECT_EQ(f.drawnBox(), (std::vector<float>{100, 100, 300, 200}));
  EXPECT_EQ(f.ui.app().cursor(), engine::Cursor::Arrow);
}

// What takes a tap or a drag shows the hand; a layer over the whole screen listening for every
// tap (a level's content) does not, nor does a picture.
TEST(Button, theHandShowsOverWhatTakesATapOrADragOnly) {
  test_support::GuiFixture ui;
  // Three times as wide as the 1280 of the other tests' panels. It listens for clicks, so size has
  // to be what keeps the hand away from it.
  auto layer = component("layer", 0, 0, 3840, 720);
  layer->on(EventType::Click, [](EventContext&) {});
  // The three boxes differ in one thing each: the prop has a click handler, the item can be
  // dragged, and the picture has neither.
  auto prop = box("prop", 100, 100, 100, 100);
  prop->on(EventType::Click, [](EventContext&) {});
  auto item = box("item", 300, 100, 100, 100);
  item->setDraggable(true);
  auto picture = box("picture", 500, 100, 100, 100);
  for (const auto& o : {prop, item, picture}) layer->addChild(o);
  ui.root().addChild(layer);
  struct Case {
    float x, y;
    engine::Cursor cursor;
  };
  // The points lie on the prop, the item, the picture and the bare layer, in that order.
  for (const Case& c : {Case{150, 150, engine::Cursor::Hand}, Case{350, 150, engine::Cursor::Hand},
                        Case{550, 150, engine::Cursor::Arrow}, Case{900, 500, engine::Cursor::Arrow}}) {
    ui.move(c.x, c.y);
    EXPECT_EQ(ui.app().cursor(), c.cursor) << c.x;
  }
}

TEST(Button, slidingOffWhilePressedLiftsItAndSlidingBackPressesItAgain) {
  Fixture f;
  f.ui.press(150, 150);
  // The press is still held here. Leaving the box lifts the button without ending the press, which
  // is why the way back at (160, 150) shows "down" again.
  f.ui.move(600, 600);
  EXPECT_EQ(f.page(), "up");
  EXPECT_FALSE(f.button->isDown());
  f.ui.move(160, 150);
  EXPECT_EQ(f.page(), "down");
  // Let go away from the button although the last move was on it; the place of the release
  // decides, so the page is "up" and not "over".
  f.ui.release(600, 600);
  EXPECT_EQ(f.page(), "up");
}

TEST(Button, aButtonWithoutALookControllerStillClicks) {
  test_support::GuiFixture ui;
  auto button = std::make_shared<Button>();
  button->setSize(100, 50);
  ui.root().addChild(button);
  int clicks = 0;
  button->on(EventType::Click, [&](EventContext&) { ++clicks; });
  ui.tap(10, 10);  // on its box: buttons are opaque
  EXPECT_EQ(clicks, 1);
}

struct PageCase {
  const char* what;
  const char* controllerOn;  // "panel" or "screen" (the panel's parent)
  // Either a page's name or its index written as text.
  const char* page;
  const char* expected;      // selected page after the tap
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.what; }

class PageOnPress : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageOnPress, aClickSelectsThePageOfTheNearestAncestorsController) {
  const PageCase& c = GetParam();
  Fixture f;
  auto screen = component("screen", 0, 0, 1280, 720);
  f.ui.root().addChild(screen);
  // Moves the panel from the root into screen. Both stand at (0, 0), so the button can still be
  // tapped at (150, 150), and its ancestors are now the panel and then screen.
  screen->addChild(f.panel);
  auto pages = std::make_shared<Controller>("c1", std::vector<std::string>{"title", "chapters", "levels"});
  (std::string(c.controllerOn) == "panel" ? f.panel : screen)->addController(pages);
  // Names a controller the button does not have itself; it is looked for upwards through the
  // parents when the click comes.
  f.button->setPageOnPress("c1", c.page);
  // Game code replacing the click handlers leaves the button's own behaviour alone.
  f.button->events().set(EventType::Click, [](EventContext&) {});
  f.ui.tap(150, 150);
  EXPECT_EQ(pages->selectedPage(), c.expected) << c.what;
}

// Indexes start at 0, so "2" is "levels". The controller begins on "title", so a page that cannot
// be found shows as no change at all.
INSTANTIATE_TEST_SUITE_P(Cases, PageOnPress,
                         ::testing::Values(PageCase{"by name on the parent", "panel", "levels", "levels"},
                                           PageCase{"by name further up", "screen", "chapters", "chapters"},
                                           PageCase{"by index", "panel", "2", "levels"},
                                           PageCase{"an unknown page", "panel", "credits", "title"},
                                           PageCase{"an index out of range", "panel", "7", "title"}));

struct ModeCase {
  ButtonMode mode;
  std::vector<bool> selectedAfterEachTap;
  // The number of Changed events over the whole run of taps, not for a single tap.
  int changes;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << "mode " << static_cast<int>(c.mode); }

class Modes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(Modes, tapsToggleCheckButtonsSelectRadioButtonsAndTellOfChanges) {
  const ModeCase& c = GetParam();
  Fixture f;
  f.button->setMode(c.mode);
  int changes = 0;
  bool selectedInClick = false;
  f.button->on(EventType::Changed, [&](EventContext&) { ++changes; });
  // Reads the selection from inside the click, which proves that the button changes its state
  // before it tells the click handlers.
  f.button->on(EventType::Click, [&](EventContext&) { selectedInClick = f.button->selected(); });
  std::vector<bool> seen;
  for (std::size_t i = 0; i < c.selectedAfterEachTap.size(); ++i) {
    f.ui.tap(150, 150);
    seen.push_back(f.button->selected());
    EXPECT_EQ(selectedInClick, f.button->selected()) << "click handlers see the new state";
  }
  EXPECT_EQ(seen, c.selectedAfterEachTap);
  EXPECT_EQ(changes, c.changes);
}

// A common button has no selection to change. A check button flips at each tap, three taps and
// three changes. A radio button goes on at the first tap and stays on at the second, so it tells
// of one change.
INSTANTIATE_TEST_SUITE_P(Cases, Modes,
                         ::testing::Values(ModeCase{ButtonMode::Common, {false, false}, 0},
                                           ModeCase{ButtonMode::Check, {true, false, true}, 3},
                                           ModeCase{ButtonMode::Radio, {true, true}, 1}));

TEST(Button, aSelectedButtonShowsDownAndSelectedOverWhenHovered) {
  Fixture f;
  f.button->setSelected(true);
  // Selected and pressed share the "down" page; the fourth page exists to tell a hovered selected
  // button from a plain hovered one.
  EXPECT_EQ(f.page(), "down");
  f.ui.move(150, 150);
  EXPECT_EQ(f.page(), "selectedOver");
}

TEST(Button, aDisabledButtonIsGreyAndLetsTheTapThroughToWhatIsBelow) {
  Fixture f;
  auto below = box("below", 100, 100, 200, 100);
  // Index 0 puts the box beneath the button. They cover the same area, so which of them gets the
  // tap depends on the button alone.
  f.panel->addChildAt(below, 0);
  Journal clicks;
  test_support::record(*below, EventType::Click, clicks);
  test_support::record(*f.button, EventType::Click, clicks);
  f.button->setEnabled(false);
  EXPECT_TRUE(f.button->grayed());
  f.ui.tap(150, 150);
  EXPECT_EQ(clicks, (Journal{"click below"}));
  // Enabled again, the button takes the tap and the box beneath gets no second one, so the journal
  // grows by a single line.
  f.button->setEnabled(true);
  f.ui.tap(150, 150);
  EXPECT_EQ(clicks, (Journal{"click below", "click button"}));
}

TEST(Button, theTitleAndIconGoToTheChildrenNamedForThem) {
  Fixture f;
  auto title = std::make_shared<TextProbe>();
  title->setName("title");
  auto icon = std::make_shared<TextProbe>();
  icon->setName("icon");
  f.button->addChild(title);
  f.button->addChild(icon);
  // Text probes stand in for a text field and a loader: the button finds its children by name and
  // uses their setText(), for the icon's address as well as for the title.
  f.button->setTitle("开始");
  f.button->setIcon("ui://testpkg/star");
  EXPECT_EQ(title->text(), "开始");
  EXPECT_EQ(icon->text(), "ui://testpkg/star");
  EXPECT_EQ(f.button->text(), "开始");
}

TEST(Button, aClickPlaysTheButtonsSound) {
  Fixture f;
  // 441 samples at 44100 per second in one channel: ten milliseconds of silence, enough for the
  // clip to be known by name and listed as played.
  f.ui.app().audio().registerClip("itemClicked", engine::AudioClip{std::vector<std::int16_t>(441, 0), 44100, 1});
  f.button->setSound("itemClicked");
  f.ui.tap(150, 150);
  EXPECT_EQ(f.ui.app().audio().effectsPlayed(), (std::vector<std::string>{"itemClicked"}));
}

TEST(Button, aButtonTakenOffTheScreenWhilePressedComesBackUnpressed) {
  Fixture f;
  f.ui.press(150, 150);
  ASSERT_TRUE(f.button->isDown());
  // Off the tree the button would miss the release, so the removal itself has to end the press and
  // put the look back.
  f.button->removeFromParent();
  EXPECT_FALSE(f.button->isDown());
  EXPECT_EQ(f.page(), "up");
  f.panel->addChild(f.button);
  // This release belongs to a press that is already over, so it must leave the button at its full,
  // unscaled size.
  f.ui.release(150, 150);
  EXPECT_EQ(f.drawnBox(), (std::vector<float>{100, 100, 300, 200}));
}

TEST(Button, aClickHandlerMayDisposeThePanelTheButtonSitsOn) {
  Fixture f;
  auto pages = std::make_shared<Controller>("c1", std::vector<std::string>{"a", "b"});
  f.panel->addController(pages);
  f.button->setPageOnPress("c1", "b");
  // In check mode one tap both changes the selection and sets the page, and the page change
  // disposes the panel while the button is still busy with that tap.
  f.button->setMode(ButtonMode::Check);
  // The panel holds the controller and the controller holds the handler, so a strong reference in
  // the handler would close a circle and keep all three alive.
  WeakRef<Component> panel = f.panel;
  pages->onChanged([panel](EventContext&) {
    if (auto p = panel.lock()) p->dispose();
  });
  f.ui.tap(150, 150);
  EXPECT_TRUE(f.button->isDisposed());
  f.ui.tap(150, 150);  // nothing there any more
}

}  // namespace
}  // namespace gui
