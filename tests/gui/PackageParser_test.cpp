/*
 * Checks that PackageParser turns a JSON package file into a PackageDesc and refuses faulty ones
 * with an exact message. The first tests parse the TestKit file and read fields back, following
 * names that become urls, page indices or optional values. Next come urls on their own, including
 * references into another package. The rest assembles small JSON texts with package() and comp(),
 * puts a fault in each, and compares the PackageError text. A final sweep damages the real file
 * and accepts either a parse or a PackageError.
 */
#include "gui/PackageParser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace gui {
namespace {

// Reads the whole file in binary mode, so its bytes, line ends included, reach the parser
// unchanged. FI_TEST_DATA must be a string macro set for the build. A file that will not open
// gives an empty string here rather than an error.
std::string readTestFile(const std::string& name) {
  std::ifstream in(std::string(FI_TEST_DATA) + "/ui/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Returns a reference into c, so c must outlive it. A missing name throws, which makes the test
// fail with the name in its message instead of going on with a bad reference. The first match is
// enough, since the parser refuses a name used twice among the children of one component.
const ChildDesc& child(const ComponentDesc& c, std::string_view name) {
  for (const auto& ch : c.children)
    if (ch.name == name) return ch;
  throw std::runtime_error("no child " + std::string(name));
}

// gtest builds a new fixture for each test, so the file is parsed again every time and one test
// cannot disturb another. If the parse throws, the test fails before its body runs.
struct Parsed : ::testing::Test {
  PackageDesc pkg = PackageParser::parse(readTestFile("TestKit.json"), "ui/TestKit.json");
  // Hands out a reference into pkg, good for as long as the fixture lives. findByName() gives a
  // pointer that is followed directly, so the file must hold an item named Main.
  const ComponentDesc& main() const { return pkg.findByName("Main")->component; }
};

TEST_F(Parsed, aPackageKeepsItsNameIdAndItemsInFileOrder) {
  EXPECT_EQ(pkg.name, "TestKit");
  EXPECT_EQ(pkg.id, "testkit1");
  EXPECT_EQ(pkg.file, "ui/TestKit.json");
  // ASSERT, not EXPECT: the lines below index into items, and going on with a shorter list could
  // read past its end.
  ASSERT_EQ(pkg.items.size(), 10u);
  EXPECT_EQ(pkg.items[0].name, "axe");
  EXPECT_EQ(pkg.items[0].type, ItemType::Image);
  EXPECT_EQ(pkg.items[3].type, ItemType::MovieClip);
  EXPECT_EQ(pkg.findById("c002")->component.base, ComponentBase::Button);
  EXPECT_EQ(pkg.findById("c004")->component.base, ComponentBase::Slider);
}

TEST_F(Parsed, imageItemsDescribeEmojiShapeOrFilePictures) {
  const ItemDesc& axe = *pkg.findByName("axe");
  EXPECT_EQ(axe.image.kind, ImageSource::Kind::Emoji);
  EXPECT_EQ(axe.image.glyph, "🪓");
  EXPECT_EQ(axe.size, (Vec2{80, 80}));
  const ImageSource& panel = pkg.findByName("panel")->image;
  EXPECT_EQ(panel.kind, ImageSource::Kind::Shape);
  EXPECT_EQ(panel.shape.kind, engine::ShapeKind::RoundRect);
  // The file format writes colours as #rrggbb or #aarrggbb, with alpha first if given; Color holds
  // red, green, blue and then alpha.
  EXPECT_EQ(panel.shape.fill, (Color{0xff, 0xf4, 0xd6, 0xff}));
  EXPECT_EQ(panel.shape.gradient, engine::GradientDir::Vertical) << "a second colour alone blends top to bottom";
  EXPECT_EQ(panel.shape.cornerRadius, 24);
  EXPECT_EQ(panel.shape.strokeWidth, 4);
  EXPECT_FALSE(pkg.findByName("panel")->size.has_value());
  EXPECT_EQ(pkg.findByName("photo")->image.path, "pics/photo.png");
}

TEST_F(Parsed, movieClipFramesTakeGlyphsOrPictures) {
  const MovieClipDesc& fish = pkg.findByName("fish")->movieClip;
  ASSERT_EQ(fish.frames.size(), 3u);
  EXPECT_EQ(fish.frames[0].glyph, "🐟");
  EXPECT_EQ(fish.frames[2].kind, ImageSource::Kind::Emoji);
  EXPECT_EQ(fish.frames[2].glyph, "🐡");
  EXPECT_FLOAT_EQ(fish.interval, 0.2f);
}

TEST_F(Parsed, childrenKeepDeclarationOrderKindsAndSourcesAsUrls) {
  const auto& kids = main().children;
  std::vector<std::string> names;
  for (const auto& k : kids) names.push_back(k.name);
  EXPECT_EQ(names, (std::vector<std::string>{"sky", "axe", "photo", "sun", "caption", "note", "decor", "tiles", "icon",
                                             "fishy", "prop", "btnGo", "volume", "hidden"}));
  EXPECT_EQ(child(main(), "axe").src, "ui://testkit1i001") << "an item name resolves to its url";
  EXPECT_EQ(child(main(), "photo").src, "ui://testkit1i003");
  EXPECT_EQ(child(main(), "prop").kind, ChildKind::Component);
  EXPECT_EQ(child(main(), "btnGo").kind, ChildKind::Button);
  EXPECT_EQ(child(main(), "volume").src, "ui://testkit1c004");
  // sun carries its picture inline, so there is no item to point at: src stays empty while image
  // is filled.
  EXPECT_TRUE(child(main(), "sun").src.empty());
  EXPECT_EQ(child(main(), "sun").image.glyph, "☀️");
}

TEST_F(Parsed, childPropertiesAndDefaults) {
  const ChildDesc& axe = child(main(), "axe");
  EXPECT_EQ(axe.xy, (Vec2{100, 200}));
  EXPECT_FALSE(axe.size.has_value()) << "sized by its item when built";
  EXPECT_EQ(axe.pivot, (Vec2{0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(axe.rotation, 15);
  EXPECT_FLOAT_EQ(axe.alpha, 0.9f);
  EXPECT_EQ(axe.color, (Color{0xee, 0xee, 0xee, 0xff}));
  const ChildDesc& hidden = child(main(), "hidden");
  EXPECT_FALSE(hidden.visible);
  EXPECT_TRUE(hidden.grayed);
  EXPECT_TRUE(hidden.pivotAsAnchor);
  // Hiding and graying a child leave its other properties alone: it stays touchable and at scale
  // 1.
  EXPECT_TRUE(hidden.touchable);
  EXPECT_EQ(hidden.scale, (Vec2{1, 1}));
  EXPECT_EQ(child(main(), "prop").scale, (Vec2{1.5f, 1.5f}));
  EXPECT_FALSE(child(main(), "volume").touchable);
}

TEST_F(Parsed, textFieldsFitTheirTextUnlessGivenABox) {
  const TextProps& caption = child(main(), "caption").text;
  EXPECT_EQ(caption.text, "失忆岛");
  EXPECT_EQ(caption.fontSize, 32);
  EXPECT_TRUE(caption.bold);
  EXPECT_EQ(caption.outline, (Color{0, 0, 0, 255}));
  EXPECT_EQ(caption.outlineWidth, 2);
  // Without a given box the field grows both ways with its text; note, which has one, keeps its
  // size and wraps instead.
  EXPECT_EQ(caption.autoSize, TextAutoSize::Both);
  const TextProps& note = child(main(), "note").text;
  EXPECT_EQ(note.autoSize, TextAutoSize::None);
  EXPECT_TRUE(note.wrap);
  const TextProps& title = pkg.findByName("Btn")->component.children[1].text;
  EXPECT_EQ(title.align, engine::HAlign::Center);
  EXPECT_EQ(title.valign, engine::VAlign::Middle);
}

TEST_F(Parsed, listLoaderMovieClipGroupButtonAndSliderProperties) {
  const ListProps& list = child(main(), "tiles").list;
  // A list's defaultItem and a loader's url may name an item just as src does, and they too come
  // out as full urls.
  EXPECT_EQ(list.defaultItem, "ui://testkit1c005");
  EXPECT_EQ(list.layout, ListLayoutMode::FlowHorizontal);
  EXPECT_EQ(list.columns, 2);
  EXPECT_EQ(list.items, 3);
  EXPECT_FLOAT_EQ(list.lineGap, 8);
  EXPECT_FLOAT_EQ(list.columnGap, 6);
  EXPECT_EQ(child(main(), "icon").url, "ui://testkit1i001");
  EXPECT_EQ(child(main(), "icon").loaderFill, LoaderFillMode::Scale);
  EXPECT_FALSE(child(main(), "fishy").playing);
  EXPECT_EQ(child(main(), "fishy").frame, 1);
  EXPECT_EQ(child(main(), "decor").members, std::vector<std::string>{"sun"});
  const ButtonProps& go = child(main(), "btnGo").button;
  EXPECT_EQ(go.title, "Go");
  EXPECT_EQ(go.icon, "ui://testkit1i001");
  EXPECT_EQ(go.sound, "Endstory");
  // Checked first, because reading an empty optional through -> is undefined.
  ASSERT_TRUE(go.pageOnPress.has_value());
  // A pair of controller name and page name. Both stay text here, unlike in gears, which turn
  // their pages into indices.
  EXPECT_EQ(go.pageOnPress->first, "c1");
  EXPECT_EQ(go.pageOnPress->second, "right");
  // The value is read from this child's own slider block and the maximum from the Volume item's,
  // so what one use of an item says is kept apart from what the item itself says.
  EXPECT_EQ(child(main(), "volume").slider.value, 30.f);
  const ComponentDesc& btn = pkg.findByName("Btn")->component;
  EXPECT_EQ(btn.button.mode, ButtonModeDesc::Common);
  EXPECT_EQ(btn.button.sound, "itemClicked");
  EXPECT_EQ(pkg.findByName("Volume")->component.slider.max, 100.f);
}

TEST_F(Parsed, controllersKeepPagesAndTheSelectedPageByNameOrIndex) {
  ASSERT_EQ(main().controllers.size(), 2u);
  EXPECT_EQ(main().controllers[0].name, "c1");
  EXPECT_EQ(main().controllers[0].pages, (std::vector<std::string>{"left", "middle", "right"}));
  // selected comes out as an index however the file writes it: 1 is "middle" in the list above.
  EXPECT_EQ(main().controllers[0].selected, 1);
  EXPECT_EQ(main().controllers[1].selected, 0);
  EXPECT_EQ(main().opaque, true);
  EXPECT_FALSE(main().clip.has_value());
}

TEST_F(Parsed, gearsNamePagesByNameOrIndexWithValuesOfTheirType) {
  const auto& xy = child(main(), "axe").gears[0];
  EXPECT_EQ(xy.type, GearType::XY);
  EXPECT_EQ(xy.controllerIndex, 0);
  ASSERT_EQ(xy.pages.size(), 2u);
  // Each entry pairs a page index with a value. Index 2 is "right" in c1, the page on which the
  // axe goes to (900, 200).
  EXPECT_EQ(xy.pages[1].first, 2);
  // std::get throws if the variant holds another type, so this checks the type as well as the
  // value.
  EXPECT_EQ(std::get<Vec2>(xy.pages[1].second), (Vec2{900, 200}));
  EXPECT_TRUE(xy.tween);
  EXPECT_FLOAT_EQ(xy.duration, 0.4f);
  EXPECT_EQ(xy.ease, Ease::QuadOut);
  EXPECT_FALSE(xy.defaultValue.has_value());

  const auto& look = child(main(), "axe").gears[1];
  EXPECT_EQ(look.controllerIndex, 1);
  EXPECT_EQ(look.pages[0].first, 1);
  EXPECT_EQ(std::get<GearLook>(look.pages[0].second), (GearLook{0.5f, std::nullopt, true}));

  const auto& display = child(main(), "sun").gears[0];
  // A display gear's pages are a plain list without values, so the parser supplies true for a
  // listed page.
  EXPECT_EQ(display.pages, (std::vector<std::pair<int, GearValue>>{{0, true}}));
  EXPECT_EQ(display.defaultValue, GearValue(false)) << "a display gear hides its child on unlisted pages";
  EXPECT_EQ(std::get<Vec2>(child(main(), "prop").gears[0].pages[0].second), (Vec2{2, 2}));
  EXPECT_EQ(std::get<std::string>(child(main(), "caption").gears[0].pages[0].second), "晚安");
  EXPECT_EQ(std::get<Color>(child(main(), "sky").gears[0].pages[0].second), (Color{0x30, 0x30, 0x60, 0xff}));
}

TEST_F(Parsed, transitionItemsCarryTimesTargetsValuesAndLabels) {
  ASSERT_EQ(main().transitions.size(), 2u);
  const TransitionDesc& t0 = main().transitions[0];
  EXPECT_EQ(t0.name, "t0");
  EXPECT_FALSE(t0.autoPlay);
  ASSERT_EQ(t0.items.size(), 7u);
  const TransitionItem& move = t0.items[0];
  EXPECT_EQ(move.action, TransitionAction::XY);
  EXPECT_EQ(move.target, "axe");
  EXPECT_TRUE(move.tween);
  EXPECT_FLOAT_EQ(move.duration, 1);
  EXPECT_EQ(move.ease, Ease::SineInOut);
  // A tween keeps its goal in end, while an item that acts at once keeps its value in start, as
  // items 2 and 3 below do.
  EXPECT_FLOAT_EQ(move.end.a, 300);
  // Each axis has its own flag, so a move can drive x alone: a is set to 300 and b stays unset.
  EXPECT_TRUE(move.end.aSet);
  EXPECT_FALSE(move.end.bSet) << "null keeps the target's y";
  EXPECT_EQ(t0.items[1].action, TransitionAction::Label);
  EXPECT_EQ(t0.items[1].label, "half");
  EXPECT_EQ(t0.items[2].action, TransitionAction::Visible);
  EXPECT_FALSE(t0.items[2].start.flag);
  // A label may sit on an item that also does something, here one that hides its target.
  EXPECT_EQ(t0.items[2].label, "sunset");
  // A controller item keeps two texts, the controller's name and the page's. Its empty target
  // means the component's own controllers.
  EXPECT_EQ(t0.items[3].start.text, "c1");
  EXPECT_EQ(t0.items[3].start.text2, "right");
  EXPECT_EQ(t0.items[3].target, "");
  EXPECT_EQ(t0.items[4].start.text, "itemClicked");
  EXPECT_TRUE(t0.items[5].start.flag);
  EXPECT_EQ(t0.items[5].start.frame, 0);
  EXPECT_FLOAT_EQ(t0.items[6].start.a, 6);
  EXPECT_FLOAT_EQ(t0.items[6].duration, 0.5f);

  const TransitionDesc& t1 = main().transitions[1];
  EXPECT_TRUE(t1.autoPlay);
  EXPECT_EQ(t1.autoPlayTimes, -1);
  EXPECT_FLOAT_EQ(t1.autoPlayDelay, 0.25f);
  EXPECT_FALSE(t1.items[0].start.aSet) << "a tween without a start begins where the target is";
  EXPECT_FLOAT_EQ(t1.items[0].end.a, 0.8f);

  const TransitionItem& pulse = pkg.findByName("prop")->component.transitions[0].items[0];
  EXPECT_TRUE(pulse.yoyo);
  EXPECT_EQ(pulse.repeat, 1);
  EXPECT_FLOAT_EQ(pulse.start.a, 1);
  EXPECT_FLOAT_EQ(pulse.start.b, 1) << "a single number scales both ways";
}

// parse() is given one file at a time, so a url into another package can only be checked for its
// form. Item zzzz is accepted here, while the Faults cases refuse an unknown id in a url of the
// package itself.
TEST(PackageParser, itemsOfOtherPackagesAreReferencedByUrlAndCheckedWhenBuilt) {
  const PackageDesc other = PackageParser::parse(readTestFile("TestOther.json"), "ui/TestOther.json");
  const ComponentDesc& hero = other.findByName("hero")->component;
  EXPECT_EQ(hero.children[0].src, "ui://testkit1c001");
  EXPECT_EQ(other.findByName("broken")->component.children[0].src, "ui://testkit1zzzz");
}

TEST(PackageParser, urlsSplitIntoPackageIdAndItemId) {
  EXPECT_TRUE(isPackageURL("ui://nttwkbgrtg30sb"));
  EXPECT_EQ(urlPackageId("ui://nttwkbgrtg30sb"), "nttwkbgr");
  EXPECT_EQ(urlItemId("ui://nttwkbgrtg30sb"), "tg30sb");
  EXPECT_EQ(urlItemId("ui://arryi9yiman_huangry"), "man_huangry") << "item ids may hold '_'";
  // In order: nothing at all, no ids, a package id with no item id, one slash short, a '-' inside
  // the package id, a '/' inside the item id.
  for (std::string_view bad : {"", "ui://", "ui://nttwkbgr", "ui:/nttwkbgrtg30sb", "ui://nttw-bgrtg30sb", "ui://nttwkbgrtg/0"}) {
    EXPECT_FALSE(isPackageURL(bad)) << bad;
    EXPECT_EQ(urlPackageId(bad), "") << bad;
  }
}

// ---- faults -------------------------------------------------------------------------------

// A small valid package with one component; each case replaces a piece of it.
std::string package(const std::string& items) {
  // items goes in as raw JSON, so callers put the commas between items themselves. The id has the
  // eight characters a package id needs; a wrong one would be a second fault in the text.
  return R"({"name": "Level_1", "id": "azl5pa6i", "items": [)" + items + "]}";
}
// A valid image item. Put first, it takes items[0] and moves a component that follows to items[1],
// which is why some expected messages start with that index.
const std::string kImg = R"({"id": "i1", "name": "pic", "type": "image", "emoji": "🐟"})";
// Builds one component item. Cases with two components give them different ids and names, because
// duplicates are faults in themselves. An empty body adds no comma, as a trailing one would be a
// syntax error.
std::string comp(const std::string& body, const std::string& id = "c1", const std::string& name = "root") {
  return R"({"id": ")" + id + R"(", "name": ")" + name + R"(", "type": "component", "size": [10, 10])" +
         (body.empty() ? "" : ", " + body) + "}";
}

// One broken text and the message it must produce. The message leaves out the file name, which the
// test puts in front.
struct Fault {
  std::string json;
  std::string message;
};

class Faults : public ::testing::TestWithParam<Fault> {};

// The whole text must match, so changing the wording or the path of a message listed below means
// changing its case too. Paths count from 0 and name the field at fault, or the object that holds
// it when something is absent.
TEST_P(Faults, aFaultyFileIsRefusedWithItsFileAndPlace) {
  try {
    PackageParser::parse(GetParam().json, "ui/Level_1.json");
    FAIL() << "accepted: " << GetParam().json;
  } catch (const PackageError& e) {
    // Only PackageError is caught; an exception of another type leaves the body, and gtest reports
    // the test as failed.
    EXPECT_EQ(std::string(e.what()), "ui/Level_1.json: " + GetParam().message);
  }
}

// Some expected texts follow from the input. The first text has seven characters on its second
// line, so the input ends at column 8. A controller with one page allows selected only from 0 to
// 0. A cycle is reported at the child that closes it, with the path walked: a holds b and b holds
// a, so items[1].children[0].src gets a > b > a. A loader's url and a list's defaultItem count as
// containment too, so a cycle can run through them as well as through component children.
INSTANTIATE_TEST_SUITE_P(
    PackageParser, Faults,
    ::testing::Values(
        Fault{"{\"name\": \"Level_1\",\n \"id\": ", "line 2, column 8: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        Fault{"[]", "expected an object, not a list"},
        Fault{R"({"name": 55555e555})", "number overflow parsing '55555e555'"},
        Fault{"{\"name\": \"\xff\"}", "line 1, column 11: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last read: '\"\xff'"},
        Fault{R"({"name": "Level_1", "id": "azl5pa6i"})", "missing \"items\""},
        Fault{R"({"name": "Level 1", "id": "azl5pa6i", "items": []})", "name: a package name is letters, digits and '_', not \"Level 1\""},
        Fault{R"({"name": "Level_1", "id": "azl5pa6", "items": []})", "id: a package id is eight letters or digits, not \"azl5pa6\""},
        Fault{R"({"name": "Level_1", "id": "azl5pa6i", "items": [], "extra": 1})", "unknown field \"extra\""},
        Fault{package(kImg + "," + comp(R"("children": [{"name": "a", "kind": "image", "src": "pic"}, {"name": "b", "kind": "imgae"}])")),
              "items[1].children[1].kind: unknown kind \"imgae\""},
        Fault{package(R"({"id": "i1", "name": "pic", "type": "picture"})"), "items[0].type: unknown type \"picture\""},
        Fault{package(kImg + "," + R"({"id": "i1", "name": "pic2", "type": "image", "emoji": "🐠"})"),
              "items[1].id: duplicate item id \"i1\" (also items[0])"},
        Fault{package(kImg + "," + R"({"id": "i2", "name": "pic", "type": "image", "emoji": "🐠"})"),
              "items[1].name: duplicate item name \"pic\" (also items[0])"},
        Fault{package(R"({"id": "i-1", "name": "pic", "type": "image", "emoji": "🐠"})"), "items[0].id: an item id is letters, digits and '_', not \"i-1\""},
        Fault{package(R"({"id": "i1", "name": "pic", "type": "image"})"), "items[0]: an image needs an emoji, a shape or a file"},
        Fault{package(R"({"id": "i1", "name": "pic", "type": "image", "emoji": "🐟", "file": "a.png"})"), "items[0]: a picture is one of emoji, shape or file"},
        Fault{package(comp(R"("children": [{"name": "a", "kind": "image", "src": "nothere"}])")),
              "items[0].children[0].src: no item \"nothere\" in this package"},
        Fault{package(comp(R"("children": [{"name": "a", "kind": "component", "src": "ui://azl5pa6izzz"}])")),
              "items[0].children[0].src: no item with id \"zzz\" in this package"},
        Fault{package(comp(R"("children": [{"name": "a", "kind": "component", "src": "ui://short"}])")),
              "items[0].children[0].src: not an item url: \"ui://short\""},
        Fault{package(kImg + "," + comp(R"("children": [{"name": "a", "kind": "component", "src": "pic"}])")),
              "items[1].children[0].src: item \"pic\" is an image, not a component"},
        Fault{package(comp(R"("base": "button")", "b1", "btn") + "," + comp(R"("children": [{"name": "a", "kind": "component", "src": "btn"}])")),
              "items[1].children[0].src: item \"btn\" is a button, not a component"},
        Fault{package(comp("") + "," + comp(R"("children": [{"name": "a", "kind": "button", "src": "root"}])", "c2", "other")),
              "items[1].children[0].src: item \"root\" is a component, not a button"},
        Fault{package(comp(R"("children": [{"name": "a", "kind": "component"}])")), "items[0].children[0]: a component child needs a src"},
        Fault{package(comp(R"("children": [{"name": "a", "kind": "text", "src": "x"}])")), "items[0].children[0]: unknown field \"src\""},
        Fault{package(comp(R"("children": [{"name": "a", "kind": "text", "fontSize": "big"}])")),
              "items[0].children[0].fontSize: expected a whole number, not a string"},
        Fault{package(comp(R"("children": [{"name": "a", "kind": "image", "xy": [1]}])")), "items[0].children[0].xy: expected [x, y]"},
        Fault{package(comp(R"("children": [{"name": "a", "kind": "image", "xy": [1, "2"]}])")),
              "items[0].children[0].xy[1]: expected a number, not a string"},
        Fault{package(comp(R"("children": [{"name": "a", "kind": "image", "visible": 1}])")),
              "items[0].children[0].visible: expected true or false, not a number"},
        Fault{package(comp(R"("children": [{"name": "a", "kind": "image", "alpha": 2}])")),
              "items[0].children[0].alpha: expected a number from 0.0 to 1.0"},
        Fault{package(comp(R"("children": [{"name": "a", "kind": "image", "color": "red"}])")),
              "items[0].children[0].color: expected a colour \"#rrggbb\" or \"#aarrggbb\", not \"red\""},
        Fault{package(comp(R"("children": [{"name": "a", "kind": "image", "xy": [1e300, 0]}])")),
              "items[0].children[0].xy[0]: number out of range"},
        Fault{package(comp(R"("children": [{"name": "a", "kind": "image"}, {"name": "a", "kind": "text"}])")),
              "items[0].children[1].name: name \"a\" is already used by a child"},
        Fault{package(comp(R"("controllers": [{"name": "t0", "pages": ["a"]}], "transitions": [{"name": "t0"}])")),
              "items[0].transitions[0].name: name \"t0\" is already used by a controller"},
        Fault{package(comp(R"("controllers": [{"name": "c1", "pages": []}])")), "items[0].controllers[0].pages: a controller needs at least one page"},
        Fault{package(comp(R"("controllers": [{"name": "c1", "pages": ["a", "a"]}])")), "items[0].controllers[0].pages[1]: duplicate page \"a\""},
        Fault{package(comp(R"("controllers": [{"name": "c1", "pages": ["a"], "selected": "b"}])")), "items[0].controllers[0].selected: no page \"b\""},
        Fault{package(comp(R"("controllers": [{"name": "c1", "pages": ["a"], "selected": 3}])")),
              "items[0].controllers[0].selected: expected a whole number from 0 to 0"},
        Fault{package(comp(R"("children": [{"name": "g", "kind": "group", "members": ["ghost"]}])")),
              "items[0].children[0].members[0]: no child \"ghost\" in this component"},
        Fault{package(comp(R"("children": [{"name": "a", "kind": "image", "gears": [{"type": "xy", "controller": "c9", "pages": {}}]}])")),
              "items[0].children[0].gears[0].controller: no controller \"c9\" in this component"},
        Fault{package(comp(R"("controllers": [{"name": "c1", "pages": ["a", "b"]}], "children": [{"name": "a", "kind": "image", "gears": [{"type": "xy", "controller": "c1", "pages": {"2": [0, 0]}}]}])")),
              "items[0].children[0].gears[0].pages.2: no page \"2\" in controller \"c1\""},
        Fault{package(comp(R"("controllers": [{"name": "c1", "pages": ["a"]}], "children": [{"name": "a", "kind": "image", "gears": [{"type": "xy", "controller": "c1", "pages": {"a": true}}]}])")),
              "items[0].children[0].gears[0].pages.a: expected [x, y]"},
        Fault{package(comp(R"("controllers": [{"name": "c1", "pages": ["a"]}], "children": [{"name": "a", "kind": "image", "gears": [{"type": "spin", "controller": "c1", "pages": {}}]}])")),
              "items[0].children[0].gears[0].type: unknown gear type \"spin\""},
        Fault{package(comp(R"("controllers": [{"name": "c1", "pages": ["a"]}], "children": [{"name": "a", "kind": "image", "gears": [{"type": "display", "controller": "c1", "pages": ["a"], "tween": true}]}])")),
              "items[0].children[0].gears[0].tween: a display gear cannot tween"},
        Fault{package(comp(R"("transitions": [{"name": "t0", "items": [{"time": 0, "target": "ghost", "type": "alpha", "value": 1}]}])")),
              "items[0].transitions[0].items[0].target: no child \"ghost\" in this component"},
        Fault{package(comp(R"("transitions": [{"name": "t0", "items": [{"time": -1, "label": "x"}]}])")),
              "items[0].transitions[0].items[0].time: expected a number from 0.0 to 1000000.0"},
        Fault{package(comp(R"("transitions": [{"name": "t0", "items": [{"type": "wobble"}]}])")),
              "items[0].transitions[0].items[0].type: unknown type \"wobble\""},
        Fault{package(comp(R"("transitions": [{"name": "t0", "items": [{"type": "visible", "tween": true, "end": true}]}])")),
              "items[0].transitions[0].items[0].tween: this type of item cannot tween"},
        Fault{package(comp(R"("transitions": [{"name": "t0", "items": [{"type": "alpha", "tween": true, "start": 0}]}])")),
              "items[0].transitions[0].items[0]: a tween needs an end"},
        Fault{package(comp(R"("transitions": [{"name": "t0", "items": [{"type": "alpha"}]}])")),
              "items[0].transitions[0].items[0]: missing \"value\""},
        Fault{package(comp(R"("transitions": [{"name": "t0", "items": [{"type": "alpha", "tween": true, "end": 1, "ease": "Wobbly.Out"}]}])")),
              "items[0].transitions[0].items[0].ease: unknown ease \"Wobbly.Out\""},
        Fault{package(comp(R"("transitions": [{"name": "t0", "items": [{"type": "controller", "value": {"controller": "c1", "page": "a"}}]}])")),
              "items[0].transitions[0].items[0].value.controller: no controller \"c1\" in this component"},
        Fault{package(kImg + "," + comp(R"("children": [{"name": "a", "kind": "image", "src": "pic"}], "transitions": [{"name": "t0", "items": [{"target": "a", "type": "controller", "value": {"controller": "c1", "page": 0}}]}])")),
              "items[1].transitions[0].items[0].target: a controller item needs a component target, or none for the component's own controllers"},
        Fault{package(comp(R"("controllers": [{"name": "c1", "pages": ["a"]}], "transitions": [{"name": "t0", "items": [{"type": "controller", "value": {"controller": "c1", "page": 1}}]}])")),
              "items[0].transitions[0].items[0].value.page: no page 1 in controller \"c1\""},
        Fault{package(comp(R"("children": [{"name": "l", "kind": "list", "items": 3}])")),
              "items[0].children[0].items: list items need a defaultItem"},
        Fault{package(comp(R"("children": [{"name": "l", "kind": "list", "defaultItem": "root", "items": 100000}])")),
              "items[0].children[0].items: expected a whole number from 0 to 1000"},
        Fault{package(comp(R"("children": [{"name": "self", "kind": "component", "src": "root"}])")),
              "items[0].children[0].src: component \"root\" contains itself (root > root)"},
        Fault{package(comp(R"("children": [{"name": "x", "kind": "component", "src": "b"}])", "c1", "a") + "," +
                      comp(R"("children": [{"name": "y", "kind": "component", "src": "a"}])", "c2", "b")),
              "items[1].children[0].src: component \"a\" contains itself (a > b > a)"},
        Fault{package(comp(R"("children": [{"name": "show", "kind": "loader", "url": "root"}])")),
              "items[0].children[0].url: component \"root\" contains itself (root > root)"},
        Fault{package(comp(R"("children": [{"name": "l", "kind": "list", "defaultItem": "b", "items": 1}])", "c1", "a") + "," +
                      comp(R"("children": [{"name": "y", "kind": "component", "src": "a"}])", "c2", "b")),
              "items[1].children[0].src: component \"a\" contains itself (a > b > a)"},
        Fault{package(R"({"id": "m1", "name": "clip", "type": "movieclip", "frames": []})"), "items[0]: a movie clip needs frames"}));

TEST(PackageParser, nestingDeeperThanTheLimitIsRefused) {
  std::string items;
  const int depth = PackageParser::kMaxNesting + 1;
  for (int i = 0; i < depth; ++i) {
    if (i) items += ",";
    // The raw string stops right after the c, so the closing quote of src comes from the escaped
    // piece behind the number: i = 0 gives "src": "c1". The last component gets an empty body,
    // which keeps the index from running past the list.
    const std::string body =
        i + 1 < depth ? R"("children": [{"name": "n", "kind": "component", "src": "c)" + std::to_string(i + 1) + "\"}]" : "";
    items += comp(body, "c" + std::to_string(i), "k" + std::to_string(i));
  }
  EXPECT_THROW(PackageParser::parse(package(items), "ui/Deep.json"), PackageError);
}

// Every prefix of a real package file and every single-byte change of it either parses or is
// refused with a PackageError: nothing else escapes and nothing crashes.
TEST(PackageParser, damagedFilesNeverEscapeAsAnythingButPackageErrors) {
  const std::string good = readTestFile("TestKit.json");
  // A text that parses and one that is refused both pass. Any other exception leaves the lambda
  // and fails the test, and a crash ends the whole run.
  auto tryParse = [](const std::string& text) {
    try {
      PackageParser::parse(text, "ui/TestKit.json");
    } catch (const PackageError&) {
    }
  };
  // Lengths go 0, 13, 26 and so on, starting with the empty text. substr() counts bytes, so a cut
  // can fall inside a multi-byte character.
  for (std::size_t n = 0; n < good.size(); n += 13) tryParse(good.substr(0, n));
  // Mostly characters with a meaning in JSON, plus a zero byte, which std::string carries like any
  // other.
  const char swaps[] = {'"', '{', ']', '0', 'x', ',', ':', '\0', '-'};
  for (std::size_t i = 0; i < good.size(); i += 11) {
    std::string bad = good;
    // sizeof swaps is 9, as the list has no terminator. The position moves by 11, so the choice
    // runs 0, 2, 4, 6, 8, 1, 3, 5, 7 and then repeats. Where the swap equals the byte already
    // there the text stays whole, which still passes.
    bad[i] = swaps[i % sizeof swaps];
    tryParse(bad);
  }
}

}  // namespace
}  // namespace gui
