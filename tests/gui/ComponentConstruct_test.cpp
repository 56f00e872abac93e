// Components built from a package description: the test package TestKit has one component of
// every kind of child, gears of every type and transitions of every kind of item.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Renderer.h"
#include "gui/Button.h"
#include "gui/Component.h"
#include "gui/Controller.h"
#include "gui/Gear.h"
#include "gui/Group.h"
#include "gui/Image.h"
#include "gui/List.h"
#include "gui/Loader.h"
#include "gui/MovieClip.h"
#include "gui/PackageDesc.h"
#include "gui/PackageRegistry.h"
#include "gui/Root.h"
#include "gui/Shape.h"
#include "gui/Slider.h"
#include "gui/TextField.h"
#include "gui/Transition.h"
#include "support/GuiFixture.h"

namespace gui {
namespace {

// The asset directory has to be known when the fixture starts the app, so it is passed as an
// option. FI_TEST_DATA is a macro that the build supplies.
engine::AppOptions testAssets() {
  engine::AppOptions o;
  o.assetDir = FI_TEST_DATA;
  return o;
}

struct Construct : ::testing::Test {
  // Must stay ahead of packages, which is a reference into this fixture's toolkit and is bound in
  // declaration order.
  test_support::GuiFixture ui{testAssets()};
  PackageRegistry& packages = ui.toolkit().packages();

  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // package.
    ASSERT_TRUE(packages.addPackage("TestKit"));
    ui.toolkit().setGearTweensSuppressed(true);  // page changes show at once
  }
  // Gives null when nothing was created and also when the item is not a component, so tests that
  // depend on the result check it first.
  Ref<Component> make(std::string_view item) {
    return std::dynamic_pointer_cast<Component>(packages.createObject("TestKit", item));
  }
  // Looks a child up by name and class together. A miss is recorded with the child's name, but the
  // null still goes back to the caller: a function that returns a value cannot use a fatal
  // assertion.
  template <class T>
  static Ref<T> part(const Ref<Component>& c, std::string_view name) {
    auto p = c->getChildAs<T>(name);
    if (!p) ADD_FAILURE() << "no " << name << " of the expected class";
    return p;
  }
};

TEST_F(Construct, childrenControllersAndTransitionsComeInDeclarationOrderWithTheirKinds) {
  auto main = make("Main");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->width(), 1280);
  EXPECT_EQ(main->height(), 720);
  EXPECT_TRUE(main->opaque());
  std::vector<std::string> kids;
  // Joins name and kind so that one comparison covers the order, the names and the classes.
  // BoundMain below relies on these positions: sky is 0, prop 10, btnGo 11 and hidden 13.
  for (const auto& c : main->children()) kids.push_back(c->name() + ":" + c->kind());
  EXPECT_EQ(kids, (std::vector<std::string>{"sky:shape", "axe:image", "photo:image", "sun:image", "caption:text",
                                            "note:text", "decor:group", "tiles:list", "icon:loader", "fishy:movieclip",
                                            "prop:component", "btnGo:button", "volume:slider", "hidden:image"}));
  ASSERT_EQ(main->controllers().size(), 2u);
  EXPECT_EQ(main->getControllerAt(0)->name(), "c1");
  EXPECT_EQ(main->getControllerAt(0)->pages(), (std::vector<std::string>{"left", "middle", "right"}));
  // Index 1 is "middle": the description can start a controller on a page other than its first.
  // The gear tests build on this start.
  EXPECT_EQ(main->getControllerAt(0)->selectedIndex(), 1);
  EXPECT_EQ(main->getControllerAt(1)->name(), "mode");
  ASSERT_EQ(main->transitions().size(), 2u);
  EXPECT_EQ(main->getTransitionAt(0)->name(), "t0");
  EXPECT_EQ(main->getTransitionAt(1)->name(), "t1");
  EXPECT_EQ(main->gears().size(), 7u);
}

TEST_F(Construct, everyChildGetsItsGeometryAndLook) {
  auto main = make("Main");
  auto axe = part<Image>(main, "axe");
  EXPECT_EQ(axe->position(), (Vec2{100, 200}));
  EXPECT_EQ(axe->width(), 80) << "sized by its item";
  EXPECT_EQ(axe->pivot(), (Vec2{0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(axe->rotation(), 15);
  // Values such as 0.9 have no exact binary form, so they are compared with the few units of
  // rounding that EXPECT_FLOAT_EQ allows; 1.5 and whole numbers are exact and use EXPECT_EQ.
  EXPECT_FLOAT_EQ(axe->alpha(), 0.9f);
  auto hidden = part<Image>(main, "hidden");
  EXPECT_FALSE(hidden->visible());
  EXPECT_TRUE(hidden->grayed());
  EXPECT_TRUE(hidden->pivotAsAnchor());
  EXPECT_EQ(hidden->width(), 100) << "an inline picture without a size is 100 x 100";
  EXPECT_EQ(part<Component>(main, "prop")->scaleX(), 1.5f);
  EXPECT_FALSE(part<Slider>(main, "volume")->touchable());
  EXPECT_EQ(part<Shape>(main, "sky")->width(), 1280);
}

TEST_F(Construct, picturesShapesAndTextTakeTheirProperties) {
  auto main = make("Main");
  auto axe = part<Image>(main, "axe");
  EXPECT_EQ(axe->source().kind, ImageSource::Kind::Emoji);
  EXPECT_EQ(axe->source().glyph, "🪓");
  EXPECT_EQ(axe->color(), (Color{0xee, 0xee, 0xee, 0xff}));
  EXPECT_EQ(axe->item().itemName, "axe");
  auto photo = part<Image>(main, "photo");
  EXPECT_EQ(photo->source().path, "pics/photo.png");
  EXPECT_EQ(photo->fillMethod(), FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(photo->fillAmount(), 0.5f);
  EXPECT_EQ(photo->width(), 64);
  EXPECT_EQ(part<Image>(main, "sun")->source().glyph, "☀️");
  EXPECT_EQ(part<Shape>(main, "sky")->shape().gradient, engine::GradientDir::Vertical);

  auto caption = part<TextField>(main, "caption");
  EXPECT_EQ(caption->text(), "失忆岛");
  EXPECT_EQ(caption->fontSize(), 32);
  EXPECT_TRUE(caption->bold());
  EXPECT_EQ(caption->outlineWidth(), 2);
  EXPECT_EQ(caption->autoSize(), AutoSize::Both);
  // The width comes from measuring the text and so depends on the font; only that it was measured
  // at all is checked. The note does not size itself and keeps the 300 x 80 it was given.
  EXPECT_GT(caption->width(), 0) << "fits its text";
  auto note = part<TextField>(main, "note");
  EXPECT_EQ(note->autoSize(), AutoSize::None);
  EXPECT_EQ(note->width(), 300);
  EXPECT_EQ(note->height(), 80);
  EXPECT_TRUE(note->wrap());
}

TEST_F(Construct, groupsListsLoadersAndMovieClipsTakeTheirProperties) {
  auto main = make("Main");
  // A group holds names, not objects: the sun stays a direct child of Main, at index 3, ahead of
  // its group.
  EXPECT_EQ(part<Group>(main, "decor")->members(), std::vector<std::string>{"sun"});

  auto tiles = part<List>(main, "tiles");
  EXPECT_EQ(tiles->defaultItem(), "ui://testkit1c005");
  EXPECT_EQ(tiles->layout(), ListLayout::FlowHorizontal);
  // The list fills itself with three items made from its default item. The checks below show that
  // the url leads to the item called "tile" and that the entries are separate objects.
  ASSERT_EQ(tiles->numItems(), 3);
  EXPECT_EQ(tiles->getChildAt(0)->item().itemName, "tile");
  EXPECT_NE(tiles->getChildAt(0), tiles->getChildAt(1));

  auto icon = part<Loader>(main, "icon");
  EXPECT_EQ(icon->url(), "ui://testkit1i001");
  // The loader has already resolved its url during construction, to the same glyph that the axe
  // image shows.
  ASSERT_TRUE(icon->picture().has_value());
  EXPECT_EQ(icon->picture()->glyph, "🪓");

  auto fishy = part<MovieClip>(main, "fishy");
  EXPECT_EQ(fishy->frameCount(), 3);
  EXPECT_FLOAT_EQ(fishy->interval(), 0.2f);
  // The clip is built stopped on frame 1; the transition test later finds it playing, started by
  // t0.
  EXPECT_FALSE(fishy->playing());
  EXPECT_EQ(fishy->frame(), 1);
  EXPECT_EQ(fishy->width(), 60);
}

TEST_F(Construct, componentChildrenAreBuiltFromTheirItemsRecursively) {
  auto main = make("Main");
  auto prop = part<Component>(main, "prop");
  EXPECT_EQ(prop->item().itemName, "prop");
  EXPECT_EQ(prop->width(), 100);
  // The prop's own child and transition come from the prop's item, not from Main, which only
  // places it.
  ASSERT_EQ(prop->numChildren(), 1);
  EXPECT_EQ(prop->getChildAt(0)->name(), "n0");
  EXPECT_EQ(prop->getChildAt(0)->position(), (Vec2{10, 10}));
  ASSERT_EQ(prop->transitions().size(), 1u);
  EXPECT_EQ(prop->getTransitionAt(0)->name(), "selected");
  EXPECT_EQ(prop->getTransitionAt(0)->items().size(), 1u);
}

TEST_F(Construct, buttonsAndSlidersTakeWhatTheirItemAndTheChildSay) {
  auto main = make("Main");
  auto go = part<Button>(main, "btnGo");
  EXPECT_EQ(go->title(), "Go");
  EXPECT_EQ(go->getChildAs<TextField>("title")->text(), "Go") << "the title shows in the title child";
  EXPECT_EQ(go->icon(), "ui://testkit1i001");
  EXPECT_EQ(go->sound(), "Endstory") << "the child's sound overrides the item's";
  ASSERT_TRUE(go->pageOnPress().has_value());
  // The pair is the controller's name and then the page to select on it.
  EXPECT_EQ(go->pageOnPress()->first, "c1");
  EXPECT_EQ(go->pageOnPress()->second, "right");
  ASSERT_NE(go->getController("button"), nullptr);

  // The same item made on its own shows the values that a child can override: its title is "OK"
  // and its sound "itemClicked", where btnGo has "Go" and "Endstory".
  auto plain = std::dynamic_pointer_cast<Button>(packages.createObject("TestKit", "Btn"));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->sound(), "itemClicked");
  EXPECT_EQ(plain->mode(), ButtonMode::Common);
  EXPECT_EQ(plain->getChildAs<TextField>("title")->text(), "OK");

  auto volume = part<Slider>(main, "volume");
  EXPECT_FLOAT_EQ(volume->max(), 100);
  EXPECT_FLOAT_EQ(volume->value(), 30);
  EXPECT_NE(volume->getChildAs<Button>("grip"), nullptr);
}

TEST_F(Construct, gearsSetTheSelectedPagesValuesAfterConstruction) {
  auto main = make("Main");
  // c1 starts on "middle", which the xy gear leaves to the default: where the file puts the axe.
  EXPECT_EQ(part<Image>(main, "axe")->position(), (Vec2{100, 200}));
  // mode starts on "day": the sun shows, the caption keeps its text.
  EXPECT_TRUE(part<Image>(main, "sun")->visible());
  EXPECT_EQ(part<TextField>(main, "caption")->text(), "失忆岛");
  // The scale that Main gives the prop holds on the starting page too; the gear must not reset it
  // to 1.
  EXPECT_EQ(part<Component>(main, "prop")->scaleX(), 1.5f);
}

TEST_F(Construct, gearsFollowPageChanges) {
  auto main = make("Main");
  auto c1 = main->getController("c1");
  auto mode = main->getController("mode");
  // One page change moves the axe and scales the prop, since each has a gear on c1. With tweens
  // suppressed the new values can be read on the next line.
  c1->setSelectedPage("right");
  EXPECT_EQ(part<Image>(main, "axe")->position(), (Vec2{900, 200}));
  EXPECT_EQ(part<Component>(main, "prop")->scaleX(), 2);
  c1->setSelectedPage("left");
  EXPECT_EQ(part<Image>(main, "axe")->position(), (Vec2{100, 200}));
  // The prop's item is 100 wide, so 50 can only come from the gear for "left".
  EXPECT_EQ(part<Component>(main, "prop")->width(), 50);
  EXPECT_EQ(part<Component>(main, "prop")->scaleX(), 1.5f) << "back to its own scale";

  // The second controller drives four children at once: the sun's visibility, the caption's text,
  // the sky's colour and the axe's look.
  mode->setSelectedPage("night");
  EXPECT_FALSE(part<Image>(main, "sun")->visible());
  EXPECT_EQ(part<TextField>(main, "caption")->text(), "晚安");
  EXPECT_EQ(part<Shape>(main, "sky")->color(), (Color{0x30, 0x30, 0x60, 0xff}));
  EXPECT_FLOAT_EQ(part<Image>(main, "axe")->alpha(), 0.5f);
  EXPECT_TRUE(part<Image>(main, "axe")->grayed());
  EXPECT_FLOAT_EQ(part<Image>(main, "axe")->rotation(), 15) << "a look page without rotation keeps the child's";
  mode->setSelectedPage("day");
  EXPECT_TRUE(part<Image>(main, "sun")->visible());
  // Going back to "day" restores the axe's own 0.9, so the gear must have kept the value that
  // "night" replaced with 0.5.
  EXPECT_FLOAT_EQ(part<Image>(main, "axe")->alpha(), 0.9f);
  EXPECT_FALSE(part<Image>(main, "axe")->grayed());
}

TEST_F(Construct, aTweeningGearGlidesToItsPage) {
  // Undoes what SetUp did, since this test is about the glide itself.
  ui.toolkit().setGearTweensSuppressed(false);
  auto main = make("Main");
  ui.root().addChild(main);
  main->getController("c1")->setSelectedPage("right");
  ui.step(0.2);
  // The axe starts at x 100 on "middle" and heads for 900. After 0.2 s it has to be strictly
  // between the two; the exact spot depends on the easing and is not checked.
  const float halfway = part<Image>(main, "axe")->x();
  EXPECT_GT(halfway, 100);
  EXPECT_LT(halfway, 900);
  // 0.7 s in all, by which time the glide is over and the axe stands exactly on its page's
  // position.
  ui.step(0.5);
  EXPECT_EQ(part<Image>(main, "axe")->position(), (Vec2{900, 200}));
}

TEST_F(Construct, transitionsCarryTheirItemsAndPlay) {
  auto main = make("Main");
  auto t0 = main->getTransition("t0");
  ASSERT_EQ(t0->items().size(), 7u);
  EXPECT_EQ(t0->items()[0].target, "axe");
  EXPECT_TRUE(t0->hasLabel("half"));
  EXPECT_TRUE(t0->hasLabel("sunset"));
  EXPECT_FALSE(t0->autoPlay());
  auto t1 = main->getTransition("t1");
  EXPECT_TRUE(t1->autoPlay());
  EXPECT_EQ(t1->autoPlayTimes(), -1);
  EXPECT_FLOAT_EQ(t1->autoPlayDelay(), 0.25f);

  ui.root().addChild(main);
  int halves = 0;
  // The hook is tied to the label "half" and runs when playback passes it, which has to happen
  // once within the first 0.9 s.
  t0->setHook("half", [&halves] { ++halves; });
  t0->play();
  ui.step(0.9);
  EXPECT_EQ(halves, 1);
  EXPECT_GT(part<Image>(main, "axe")->x(), 250);
  EXPECT_EQ(part<Image>(main, "axe")->y(), 200) << "the tween moves x only";
  // Brings the time to 2.5 s, past the items that hide the sun, change the page and start the
  // movie clip.
  ui.step(1.6);
  EXPECT_FALSE(part<Image>(main, "sun")->visible());
  EXPECT_EQ(main->getController("c1")->selectedPage(), "right");
  EXPECT_EQ(part<Image>(main, "axe")->x(), 900) << "the page change moved the axe by its gear";
  EXPECT_TRUE(part<MovieClip>(main, "fishy")->playing());
  // t1 was never played by the test: being put on the stage started it, and its 0.25 s delay is
  // long over.
  EXPECT_TRUE(t1->playing()) << "auto-played when put on stage";
}

TEST_F(Construct, twoInstancesOfAComponentAreIndependent) {
  auto a = make("Main");
  auto b = make("Main");
  ASSERT_NE(a, b);
  EXPECT_NE(a->getChild("axe"), b->getChild("axe"));
  EXPECT_NE(a->getController("c1"), b->getController("c1"));
  // Changes only the first instance: its axe jumps to 900 while the second keeps x 100 and page
  // index 1, so neither gears nor controllers are shared.
  a->getController("c1")->setSelectedPage("right");
  EXPECT_EQ(part<Image>(a, "axe")->x(), 900);
  EXPECT_EQ(part<Image>(b, "axe")->x(), 100);
  EXPECT_EQ(b->getController("c1")->selectedIndex(), 1);
  a->getChild("axe")->dispose();
  EXPECT_FALSE(b->getChild("axe")->isDisposed());
}

// What a generated binding class does: call the base, then take members by position.
struct BoundMain : Component {
  Ref<Controller> m_c1, m_mode;
  Ref<Shape> m_sky;
  Ref<Component> m_prop;
  Ref<Button> m_btnGo;
  Ref<Image> m_hidden;
  Ref<Transition> m_t0, m_t1;
  void constructFromPackage(const ComponentDesc& desc) override {
    // Must come first: the base call creates the controllers, children and transitions that the
    // lines below pick out.
    Component::constructFromPackage(desc);
    m_c1 = getControllerAt(0);
    m_mode = getControllerAt(1);
    m_sky = std::dynamic_pointer_cast<Shape>(getChildAt(0));
    // Positions count from zero in declaration order, so a child inserted ahead of this one shifts
    // the index. The cast then gives null if the object found there is of another class.
    m_prop = std::dynamic_pointer_cast<Component>(getChildAt(10));
    m_btnGo = std::dynamic_pointer_cast<Button>(getChildAt(11));
    m_hidden = std::dynamic_pointer_cast<Image>(getChildAt(13));
    m_t0 = getTransitionAt(0);
    m_t1 = getTransitionAt(1);
  }
};

struct BoundBtn : Button {
  Ref<Controller> m_button;
  Ref<Image> m_bg;
  Ref<TextField> m_title;
  void constructFromPackage(const ComponentDesc& desc) override {
    // The button's own construction has to finish before its parts can be taken, as in BoundMain.
    Button::constructFromPackage(desc);
    m_button = getControllerAt(0);
    m_bg = std::dynamic_pointer_cast<Image>(getChildAt(0));
    m_title = std::dynamic_pointer_cast<TextField>(getChildAt(1));
  }
};

TEST_F(Construct, aBindingClassTakesItsMembersByPositionAlsoWhenBuiltAsAChild) {
  // Classes are registered before anything is created, because the registry consults them while it
  // builds. The first url stands for Main and the second for Btn, which Main contains as btnGo.
  packages.setExtension("ui://testkit1c006", [] { return std::make_shared<BoundMain>(); });
  packages.setExtension("ui://testkit1c002", [] { return std::make_shared<BoundBtn>(); });
  auto main = std::dynamic_pointer_cast<BoundMain>(packages.createObject("TestKit", "Main"));
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->m_c1->name(), "c1");
  EXPECT_EQ(main->m_mode->name(), "mode");
  ASSERT_NE(main->m_sky, nullptr);
  EXPECT_EQ(main->m_prop->name(), "prop");
  ASSERT_NE(main->m_hidden, nullptr);
  EXPECT_EQ(main->m_hidden->name(), "hidden");
  EXPECT_EQ(main->m_t1->name(), "t1");
  // The member is typed as a plain Button; the cast succeeds only if the nested child was also
  // made through its registered class.
  auto btn = std::dynamic_pointer_cast<BoundBtn>(main->m_btnGo);
  ASSERT_NE(btn, nullptr) << "the child is the registered class";
  EXPECT_EQ(btn->m_button->name(), "button");
  EXPECT_EQ(btn->m_title->text(), "Go") << "bound before the parent set the child's title, same object";
  ASSERT_NE(btn->m_bg, nullptr);
}

// The test package drawn headless. FI_SCREENSHOT_DIR keeps a copy of the picture for a look.
TEST_F(Construct, aBuiltComponentDrawsWhatItsFileDescribes) {
  auto main = make("Main");
  ui.root().addChild(main);
  // 0.1 s is short of t1's 0.25 s delay, so the picture shows the component before its automatic
  // transition begins.
  ui.step(0.1);
  engine::Renderer& r = ui.app().renderer();
  const std::string shot = (std::filesystem::temp_directory_path() / "fi-package-main.png").string();
  ASSERT_TRUE(r.saveScreenshot(shot));
  // Without the variable getenv gives null and no copy is made. The copy has to precede the
  // removal of the temporary file, and it may replace the one from an earlier run.
  if (const char* dir = std::getenv("FI_SCREENSHOT_DIR"))
    std::filesystem::copy_file(shot, std::filesystem::path(dir) / "package-main.png",
                               std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(shot);
  // The sky's gradient runs from blue at the top to near white at the bottom.
  const Color top = r.readPixel(640, 2), bottom = r.readPixel(640, 717);
  // Blue has little red in it and near white has a lot, so the red channel tells the two ends
  // apart. The samples sit a few pixels inside the top and bottom edges of the 720-high picture.
  EXPECT_GT(bottom.r, top.r + 60);
  // The button's panel and the slider's green bar show where the file puts them.
  const Color bar = r.readPixel(490 + 40, 560 + 15), track = r.readPixel(490 + 200, 560 + 15);
  // The first sample is 40 to the right of x 490, inside the bar; the second is 200 to the right,
  // past the slider's value of 30 out of 100. The bar has to be clearly greener than red, the bare
  // track nearly neutral.
  EXPECT_GT(bar.g, bar.r + 40);
  EXPECT_LT(std::abs(track.g - track.r), 10) << "the bar ends at the value";
  const Color button = r.readPixel(560 + 25, 620 + 15);
  EXPECT_GT(button.r, 200);
  // Asks for a bright, warm colour and not an exact one, which leaves room for blending.
  EXPECT_GT(button.r, button.b + 20);
}

}  // namespace
}  // namespace gui
