#include "gui/PackageRegistry.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "gui/Button.h"
#include "gui/Component.h"
#include "gui/Image.h"
#include "gui/PackageDesc.h"
#include "support/GuiFixture.h"

namespace gui {
namespace {

// Points the app's assets at the test data, whose ui folder holds the packages that are loaded by
// name below.
engine::AppOptions testAssets() {
  engine::AppOptions o;
  o.assetDir = FI_TEST_DATA;
  return o;
}

// packages and log refer into ui, so ui has to be declared, and with that constructed, before
// them.
struct Registry : ::testing::Test {
  test_support::GuiFixture ui{testAssets()};
  PackageRegistry& packages = ui.toolkit().packages();
  engine::Log& log = ui.app().log();

  int errorLines() const {
    int n = 0;
    // With a start position of 0, rfind() matches at the beginning of the line or not at all, so
    // the word inside a message does not count. The comparison adds 1 or 0.
    for (const auto& line : log.lines()) n += line.rfind("[ERROR]", 0) == 0;
    return n;
  }
};

// Classes the game would register for items (binding classes).
struct ExtProp : Component {};
// Derived from Button because a button item accepts no lesser class; ExtProp, a mere component, is
// refused for one further down.
struct ExtButton : Button {};

TEST_F(Registry, aPackageLoadsByNameFromTheAssetsUiFolder) {
  ASSERT_TRUE(packages.addPackage("TestKit"));
  EXPECT_TRUE(packages.hasPackage("TestKit"));
  ASSERT_NE(packages.package("TestKit"), nullptr);
  EXPECT_EQ(packages.package("TestKit")->id, "testkit1");
  EXPECT_EQ(packages.package("TestKit")->file, "ui/TestKit.json");
  EXPECT_FALSE(packages.hasPackage("TestOther"));
  EXPECT_EQ(errorLines(), 0);
}

TEST_F(Registry, loadingAPackageTwiceIsANoOp) {
  ASSERT_TRUE(packages.addPackage("TestKit"));
  const PackageDesc* first = packages.package("TestKit");
  EXPECT_TRUE(packages.addPackage("TestKit"));
  // The same file by its full path: the package is recognised although the path differs from the
  // "ui/TestKit.json" it was loaded under.
  EXPECT_TRUE(packages.addPackageFile(std::string(FI_TEST_DATA) + "/ui/TestKit.json"));
  // The same address as before, so the description was not replaced and pointers handed out
  // earlier remain good.
  EXPECT_EQ(packages.package("TestKit"), first);
  EXPECT_EQ(errorLines(), 0);
}

struct LoadFault {
  std::string package;
  // A piece the log has to contain, not the whole line, so it may stop before a part that differs
  // between machines.
  std::string logged;
};

// Takes the parameter interface and not TestWithParam, since Registry already brings the
// ::testing::Test base and a second one would be ambiguous.
class RegistryFaults : public Registry, public ::testing::WithParamInterface<LoadFault> {};

TEST_P(RegistryFaults, aPackageThatCannotLoadIsRefusedWithAnErrorNamingFileAndPlace) {
  ASSERT_TRUE(packages.addPackage("TestKit"));  // for the id clash
  EXPECT_FALSE(packages.addPackage(GetParam().package));
  EXPECT_FALSE(packages.hasPackage(GetParam().package));
  EXPECT_TRUE(log.contains(GetParam().logged)) << "log lacks: " << GetParam().logged;
  // Exactly one line: loading TestKit logged nothing, and the refused package is reported once,
  // even though hasPackage() asked for it again.
  EXPECT_EQ(errorLines(), 1);
}

// "cannot read " ends where the path on disk would follow. "../ui/TestKit" leads to a file that
// does exist, so it is the form of the name that is refused. The faults in items give the way to
// the bad value, such as items[1].children[1].kind, counted from 0.
INSTANTIATE_TEST_SUITE_P(
    Registry, RegistryFaults,
    ::testing::Values(
        LoadFault{"Nowhere", "[ERROR] ui/Nowhere.json: cannot read "},
        LoadFault{"../ui/TestKit", "[ERROR] ui/../ui/TestKit.json: not a package name"},
        LoadFault{"Broken_Json", "[ERROR] ui/Broken_Json.json: line 6, column 5: syntax error while parsing array"},
        LoadFault{"Broken_Kind", "[ERROR] ui/Broken_Kind.json: items[1].children[1].kind: unknown kind \"imgae\""},
        LoadFault{"Broken_Ref", "[ERROR] ui/Broken_Ref.json: items[0].children[0].src: no item \"frog\" in this package"},
        LoadFault{"Misnamed", "[ERROR] ui/Misnamed.json: name: the file holds package \"SomethingElse\", not \"Misnamed\""},
        LoadFault{"SameId", "[ERROR] ui/SameId.json: id: package id \"testkit1\" is already used by package \"TestKit\""}));

// ---- declared packages: read when first used ----------------------------------------------

// Each way of using a package loads a declared one, and only that one.
struct FirstUse {
  // Also the last part of the test's name, for which GoogleTest accepts letters, digits and
  // underscores, so no spaces.
  const char* how;
  std::function<bool(PackageRegistry&)> use;  // true when the use found what it asked for
};

class DeclaredFirstUse : public Registry, public ::testing::WithParamInterface<FirstUse> {};

TEST_P(DeclaredFirstUse, loadsTheDeclaredPackageThenAndNotBefore) {
  packages.declarePackage("TestKit", "testkit1");
  packages.declarePackage("TestOther", "testoth2");
  // isLoaded() merely looks, while hasPackage() is itself a use that loads; asking with the latter
  // here would spoil the test.
  EXPECT_FALSE(packages.isLoaded("TestKit"));
  EXPECT_TRUE(GetParam().use(packages));
  EXPECT_TRUE(packages.isLoaded("TestKit"));
  EXPECT_EQ(packages.package("TestKit")->file, "ui/TestKit.json");
  EXPECT_EQ(errorLines(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Registry, DeclaredFirstUse,
    ::testing::Values(
        FirstUse{"byName", [](PackageRegistry& p) { return p.createObject("TestKit", "prop") != nullptr; }},
        FirstUse{"byUrl", [](PackageRegistry& p) { return p.createObjectFromURL("ui://testkit1c002") != nullptr; }},
        FirstUse{"pictureByUrl", [](PackageRegistry& p) { return p.imageForURL("ui://testkit1i001").has_value(); }},
        FirstUse{"urlOfAName", [](PackageRegistry& p) { return p.urlOf("TestKit", "Main") == "ui://testkit1c006"; }},
        FirstUse{"hasPackage", [](PackageRegistry& p) { return p.hasPackage("TestKit"); }},
        FirstUse{"asAChildOfAnotherPackage",
                 [](PackageRegistry& p) {
                   // TestOther is loaded for its hero, and building the hero's children then
                   // brings in TestKit, so one use can load two declared packages in turn.
                   auto hero = std::dynamic_pointer_cast<Component>(p.createObject("TestOther", "hero"));
                   return hero && hero->getChild("kitProp") && hero->getChild("kitProp")->item().packageName == "TestKit";
                 }},
        FirstUse{"addPackage", [](PackageRegistry& p) { return p.addPackage("TestKit"); }}),
    [](const auto& info) { return std::string(info.param.how); });

TEST_F(Registry, aDeclaredPackageThatIsNeverUsedIsNeverRead) {
  packages.declarePackage("TestKit", "testkit1");
  // A file with a syntax error serves as the detector: had it been read, the log would name it.
  packages.declarePackage("Broken_Json", "brokenj1");
  ASSERT_TRUE(packages.addPackage("TestOther"));
  // Some children of this item point to items that TestKit lacks, but to find that out TestKit has
  // to be loaded.
  EXPECT_NE(packages.createObject("TestOther", "broken"), nullptr);  // names only TestKit's items
  EXPECT_TRUE(packages.isLoaded("TestKit"));
  EXPECT_FALSE(packages.isLoaded("Broken_Json"));
  EXPECT_FALSE(log.contains("Broken_Json")) << "its fault is not found before it is used";
}

// A declared package that cannot load logs what addPackage would, once, at its first use.
class DeclaredFaults : public Registry, public ::testing::WithParamInterface<LoadFault> {};

TEST_P(DeclaredFaults, areLoggedAtTheFirstUseOnceAndThePackageStaysMissing) {
  ASSERT_TRUE(packages.addPackage("TestKit"));  // for the id clash
  // SameId is declared under an id of its own, because declaring it with TestKit's id would be
  // refused on the spot and its file never reached. The clash then shows up as a file that holds
  // another id than the one declared.
  const std::string id = GetParam().package == "SameId" ? "sameid01" : "declared";
  packages.declarePackage(GetParam().package, id);
  EXPECT_EQ(errorLines(), 0) << "declaring reads nothing";
  // The first use, which tries to load the package and logs the fault. The two calls after it, by
  // address and by name, get nothing and must not log it again.
  EXPECT_FALSE(packages.hasPackage(GetParam().package));
  EXPECT_EQ(packages.createObjectFromURL("ui://" + id + "c001"), nullptr);
  EXPECT_EQ(packages.createObject(GetParam().package, "Main"), nullptr);
  EXPECT_TRUE(log.contains(GetParam().logged)) << "log lacks: " << GetParam().logged;
  EXPECT_EQ(errorLines(), 1);
  // addPackage() does not rely on the remembered failure. It reads the file once more, so the same
  // fault is logged a second time and the count goes from 1 to 2.
  EXPECT_FALSE(packages.addPackage(GetParam().package)) << "asked for by name, it is tried again";
  EXPECT_EQ(errorLines(), 2);
}

// TestOther loads without fault in other tests; here it fails just because it is declared under
// the wrong id. The id is compared with the declared one before any clash matters, which is why
// SameId's message differs from the one in the table for addPackage().
INSTANTIATE_TEST_SUITE_P(
    Registry, DeclaredFaults,
    ::testing::Values(
        LoadFault{"Nowhere", "[ERROR] ui/Nowhere.json: cannot read "},
        LoadFault{"../ui/TestKit", "[ERROR] ui/../ui/TestKit.json: not a package name"},
        LoadFault{"Broken_Json", "[ERROR] ui/Broken_Json.json: line 6, column 5: syntax error while parsing array"},
        LoadFault{"Broken_Kind", "[ERROR] ui/Broken_Kind.json: items[1].children[1].kind: unknown kind \"imgae\""},
        LoadFault{"Misnamed", "[ERROR] ui/Misnamed.json: name: the file holds package \"SomethingElse\", not \"Misnamed\""},
        LoadFault{"TestOther", "[ERROR] ui/TestOther.json: id: the file holds package id \"testoth2\", not \"declared\""},
        LoadFault{"SameId", "[ERROR] ui/SameId.json: id: the file holds package id \"testkit1\", not \"sameid01\""}));

TEST_F(Registry, anIdDeclaredTwiceIsRefusedAndTheFirstPackageKeepsIt) {
  packages.declarePackage("TestKit", "testkit1");
  packages.declarePackage("TestKit", "another1");  // known already: nothing changes
  // A new name with an id in use is an error at once, without reading a file, whereas the repeated
  // name above is passed over in silence.
  packages.declarePackage("SameId", "testkit1");
  EXPECT_TRUE(log.contains("[ERROR] ui/SameId.json: id: package id \"testkit1\" is already used by package \"TestKit\""));
  EXPECT_EQ(errorLines(), 1);
  ASSERT_NE(packages.createObjectFromURL("ui://testkit1c001"), nullptr);
  // The address still leads to the package that declared the id first.
  EXPECT_EQ(packages.createObjectFromURL("ui://testkit1c001")->item().packageName, "TestKit");
  EXPECT_FALSE(packages.isLoaded("SameId"));
}

TEST_F(Registry, objectsAreCreatedByNamesOrUrlAndCarryTheirItem) {
  ASSERT_TRUE(packages.addPackage("TestKit"));
  auto prop = packages.createObject("TestKit", "prop");
  ASSERT_NE(prop, nullptr);
  // kind() is a C string, so the text is compared and not the pointer.
  EXPECT_STREQ(prop->kind(), "component");
  EXPECT_EQ(prop->name(), "prop");
  EXPECT_EQ(prop->item().packageName, "TestKit");
  EXPECT_EQ(prop->item().packageId, "testkit1");
  EXPECT_EQ(prop->item().itemName, "prop");
  EXPECT_EQ(prop->item().itemId, "c001");
  // Built from the two ids, testkit1 and c001, so it can be handed back to createObjectFromURL().
  EXPECT_EQ(prop->item().url(), "ui://testkit1c001");

  auto byUrl = packages.createObjectFromURL("ui://testkit1c002");
  ASSERT_NE(byUrl, nullptr);
  // The item's type decides the class even when no class is registered for it.
  EXPECT_NE(dynamic_cast<Button*>(byUrl.get()), nullptr) << "a button item is built as a button";
  EXPECT_EQ(byUrl->name(), "Btn");

  auto axe = std::dynamic_pointer_cast<Image>(packages.createObject("TestKit", "axe"));
  ASSERT_NE(axe, nullptr);
  EXPECT_EQ(axe->source().glyph, "🪓");
  EXPECT_EQ(axe->width(), 80);
  EXPECT_EQ(packages.createObject("TestKit", "panel")->width(), 100) << "a picture without a size is 100 x 100";
}

TEST_F(Registry, whatThePackagesLackYieldsNoObject) {
  ASSERT_TRUE(packages.addPackage("TestKit"));
  EXPECT_EQ(packages.createObject("TestKit", "nothing"), nullptr);
  EXPECT_EQ(packages.createObject("NoSuchPackage", "prop"), nullptr);
  EXPECT_EQ(packages.createObjectFromURL("ui://testkit1zzzz"), nullptr);
  EXPECT_EQ(packages.createObjectFromURL("ui://nopackagc001"), nullptr);
  EXPECT_EQ(packages.createObjectFromURL("not a url"), nullptr);
  EXPECT_EQ(packages.createObjectFromURL(""), nullptr);
  // Asking for something unknown is answered with null and is not a fault worth logging, unlike a
  // child in a description that names a missing item.
  EXPECT_EQ(errorLines(), 0);
}

TEST_F(Registry, urlsAnswerWhatTheyName) {
  ASSERT_TRUE(packages.addPackage("TestKit"));
  EXPECT_EQ(packages.urlOf("TestKit", "Main"), "ui://testkit1c006");
  // An empty text, not an address that leads nowhere, tells the caller that the item is unknown.
  EXPECT_EQ(packages.urlOf("TestKit", "nothing"), "");
  EXPECT_EQ(packages.imageForURL("ui://testkit1i001")->glyph, "🪓");
  EXPECT_EQ(packages.imageForURL("ui://testkit1i004")->glyph, "🐟") << "a movie clip shows its first frame";
  // An item that exists but is no picture and an item that does not exist give the same empty
  // answer.
  EXPECT_FALSE(packages.imageForURL("ui://testkit1c001").has_value());
  EXPECT_FALSE(packages.imageForURL("ui://testkit1zzzz").has_value());
  EXPECT_TRUE(packages.isComponentURL("ui://testkit1c001"));
  EXPECT_FALSE(packages.isComponentURL("ui://testkit1i001"));
  EXPECT_FALSE(packages.isComponentURL("ui://"));
  ASSERT_TRUE(packages.itemInfo("ui://testkit1c005").has_value());
  EXPECT_EQ(packages.itemInfo("ui://testkit1c005")->itemName, "tile");
  EXPECT_EQ(packages.findItem("ui://testkit1c005")->type, ItemType::Component);
}

TEST_F(Registry, anExtensionClassIsUsedForDirectCreationAndAsAChildInAnyPackage) {
  // Registered before its package loads, as a binder may do.
  packages.setExtension("ui://testkit1c001", [] { return std::make_shared<ExtProp>(); });
  packages.setExtension("ui://testkit1c002", [] { return std::make_shared<ExtButton>(); });
  // The classes were registered by address alone, before any package had that id, and have to take
  // hold once the package is there.
  ASSERT_TRUE(packages.addPackage("TestKit"));
  ASSERT_TRUE(packages.addPackage("TestOther"));
  EXPECT_TRUE(packages.hasExtension("ui://testkit1c001"));

  auto prop = packages.createObject("TestKit", "prop");
  EXPECT_NE(dynamic_cast<ExtProp*>(prop.get()), nullptr);
  EXPECT_EQ(prop->name(), "prop");
  // The factory returns a bare object; the registry then gives it its name, size and children, so
  // a registered class needs no building code of its own.
  EXPECT_EQ(std::static_pointer_cast<Component>(prop)->numChildren(), 1) << "constructed from its description";

  auto main = std::static_pointer_cast<Component>(packages.createObject("TestKit", "Main"));
  EXPECT_NE(main->getChildAs<ExtProp>("prop"), nullptr);
  EXPECT_EQ(main->getChild("prop")->name(), "prop") << "a child is named after the child";
  EXPECT_NE(main->getChildAs<ExtButton>("btnGo"), nullptr);

  auto hero = std::static_pointer_cast<Component>(packages.createObject("TestOther", "hero"));
  auto kitProp = hero->getChildAs<ExtProp>("kitProp");
  ASSERT_NE(kitProp, nullptr) << "a child made from another package's item is that item's class";
  // The child keeps the origin of the item it was made from, not that of the package whose
  // component it sits in.
  EXPECT_EQ(kitProp->item().packageName, "TestKit");
  EXPECT_NE(hero->getChildAs<ExtButton>("kitBtn"), nullptr);
  EXPECT_EQ(errorLines(), 0);
}

TEST_F(Registry, registeringAgainReplacesAndAnEmptyFactoryTakesItBack) {
  ASSERT_TRUE(packages.addPackage("TestKit"));
  // Unrelated to ExtProp, so the casts below can tell which of the two factories made the object.
  struct Other : Component {};
  packages.setExtension("ui://testkit1c001", [] { return std::make_shared<ExtProp>(); });
  packages.setExtension("ui://testkit1c001", [] { return std::make_shared<Other>(); });
  EXPECT_NE(dynamic_cast<Other*>(packages.createObject("TestKit", "prop").get()), nullptr);
  // An empty function is the way to remove a class; the item is then built as the plain one, and
  // the first factory does not come back.
  packages.setExtension("ui://testkit1c001", {});
  EXPECT_FALSE(packages.hasExtension("ui://testkit1c001"));
  auto plain = packages.createObject("TestKit", "prop");
  EXPECT_EQ(dynamic_cast<Other*>(plain.get()), nullptr);
  EXPECT_EQ(dynamic_cast<ExtProp*>(plain.get()), nullptr);
}

TEST_F(Registry, aClassThatDoesNotFitItsItemIsLoggedAndThePlainClassUsed) {
  ASSERT_TRUE(packages.addPackage("TestKit"));
  packages.setExtension("ui://testkit1c002", [] { return std::make_shared<ExtProp>(); });  // not a button
  // A factory that returns null is treated like one of the wrong kind: logged, and the plain class
  // used in its place.
  packages.setExtension("ui://testkit1c001", [] { return nullptr; });
  auto btn = packages.createObject("TestKit", "Btn");
  EXPECT_NE(dynamic_cast<Button*>(btn.get()), nullptr);
  EXPECT_TRUE(log.contains("ui://testkit1c002 (TestKit.Btn): the registered class makes component objects, not a button"));
  EXPECT_NE(packages.createObject("TestKit", "prop"), nullptr);
  EXPECT_TRUE(log.contains("ui://testkit1c001 (TestKit.prop): the registered class made nothing"));
}

TEST_F(Registry, aChildWhoseItemIsMissingOrOfAnotherKindIsLoggedAndStandsInEmpty) {
  // Loaded before the package its children point to. References to other packages are resolved
  // when an object is made, not at loading, so the order does not matter and the faults appear at
  // createObject().
  ASSERT_TRUE(packages.addPackage("TestOther"));
  ASSERT_TRUE(packages.addPackage("TestKit"));
  auto broken = std::static_pointer_cast<Component>(packages.createObject("TestOther", "broken"));
  ASSERT_NE(broken, nullptr);
  // A child that cannot be made is replaced and not left out, since code that takes children by
  // index would otherwise get the wrong one: "after" has to stay at 2.
  ASSERT_EQ(broken->numChildren(), 3) << "every child keeps its place";
  EXPECT_EQ(broken->getChildAt(0)->name(), "missing");
  EXPECT_STREQ(broken->getChildAt(0)->kind(), "component");
  EXPECT_EQ(broken->getChildAt(1)->name(), "wrongKind");
  EXPECT_STREQ(broken->getChildAt(1)->kind(), "component");
  // Btn's own content must not be used, as the child asked for a component and Btn is a button.
  EXPECT_EQ(broken->getChildAs<Component>("wrongKind")->numChildren(), 0);
  EXPECT_EQ(broken->getChildAt(2)->name(), "after");
  EXPECT_TRUE(log.contains("TestOther.broken.missing: no item ui://testkit1zzzz (is its package loaded?)"));
  EXPECT_TRUE(log.contains("TestOther.broken.wrongKind: ui://testkit1c002 (TestKit.Btn) is a button, not a component"));
}

TEST_F(Registry, aLoopThroughTwoPackagesIsBrokenWithAnError) {
  ASSERT_TRUE(packages.addPackageText(R"({"name": "LoopA", "id": "loopaaaa", "items": [
      {"id": "a", "name": "a", "type": "component", "size": [10, 10],
       "children": [{"name": "b", "kind": "component", "src": "ui://loopbbbba"}]}]})",
                                      "ui/LoopA.json"));
  // Closes the circle: this item's child points back to LoopA's item, although neither package
  // contains itself when looked at alone.
  ASSERT_TRUE(packages.addPackageText(R"({"name": "LoopB", "id": "loopbbbb", "items": [
      {"id": "a", "name": "b", "type": "component", "size": [10, 10],
       "children": [{"name": "a", "kind": "component", "src": "ui://loopaaaaa"}]}]})",
                                      "ui/LoopB.json"));
  auto a = std::static_pointer_cast<Component>(packages.createObject("LoopA", "a"));
  ASSERT_NE(a, nullptr);
  auto b = a->getChildAs<Component>("b");
  ASSERT_NE(b, nullptr);
  // The chain goes a, b, a and ends there. The inner a is made so that b has its child, but it
  // gets no children, which stops the descent.
  auto again = b->getChildAs<Component>("a");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->numChildren(), 0) << "the inner copy of a stands in empty";
  EXPECT_TRUE(log.contains("ui/LoopA.json: component \"a\" contains itself through another package"));
}

TEST_F(Registry, aComponentThatWouldMultiplyItemsWithoutEndIsCutShort) {
  // 300 rows of 300 cells: more than any screen needs.
  ASSERT_TRUE(packages.addPackageText(R"({"name": "Grid", "id": "gridgrid", "items": [
      {"id": "cell", "name": "cell", "type": "component", "size": [1, 1]},
      {"id": "row", "name": "row", "type": "component", "size": [300, 1],
       "children": [{"name": "cells", "kind": "list", "defaultItem": "cell", "items": 300}]},
      {"id": "grid", "name": "grid", "type": "component", "size": [300, 300],
       "children": [{"name": "rows", "kind": "list", "defaultItem": "row", "items": 300}]}]})",
                                      "ui/Grid.json"));
  // In full this would be 300 * 300 = 90000 cells, out of three short descriptions. A row with its
  // cells is at least 301 items, so no more than 66 full rows fit into the limit of 20000.
  auto grid = std::static_pointer_cast<Component>(packages.createObject("Grid", "grid"));
  ASSERT_NE(grid, nullptr);
  auto rows = grid->getChildAs<Component>("rows");
  int cells = 0;
  for (const auto& row : rows->children()) cells += std::static_pointer_cast<Component>(row)->getChildAs<Component>("cells")->numChildren();
  // The rows count towards the limit as the cells do, so it is the sum that has to stay at 20000
  // or below.
  EXPECT_LT(cells + rows->numChildren(), 20001);
  // A lower bound as well, to show that building went on up to the limit and did not give up on
  // the whole grid.
  EXPECT_GT(cells, 10000);
  EXPECT_TRUE(log.contains("ui/Grid.json: building \"grid\" makes more than 20000 items; the rest stand in empty"));
  // One line for the whole creation, not one for each of the thousands of items left out.
  EXPECT_EQ(errorLines(), 1);
  // 300 cells are far below the limit by themselves, so they would be missing only if the count of
  // the grid before were carried over.
  EXPECT_EQ(std::static_pointer_cast<Component>(packages.createObject("Grid", "row"))->getChildAs<Component>("cells")->numChildren(), 300)
      << "the next creation starts afresh";
}

TEST_F(Registry, aThrowingClassEndsTheCreationAndLeavesTheRegistryUsable) {
  ASSERT_TRUE(packages.addPackage("TestKit"));
  // The return type is spelled out because a body that just throws would be taken to return void,
  // which does not fit a factory.
  packages.setExtension("ui://testkit1c001", []() -> Ref<Object> { throw std::out_of_range("no such child"); });
  // Main has the throwing item as a child, so the exception comes from within a nested creation
  // and has to pass through to the caller unchanged.
  EXPECT_THROW(packages.createObject("TestKit", "Main"), std::out_of_range);
  packages.setExtension("ui://testkit1c001", {});
  // The same component again: what the registry keeps while it builds, for loops and for the item
  // count, must have been undone by the throw, or this Main could come out cut short.
  auto main = std::static_pointer_cast<Component>(packages.createObject("TestKit", "Main"));
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->getChildAs<Component>("prop")->numChildren(), 1);
}

}  // namespace
}  // namespace gui
