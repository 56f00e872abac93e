// The registration sequence on the game's own packages (assets/ui). Tests that need a package
// skip it while its file is missing from the build (its bindings then follow the manifest).
#include "game/ui/PackageRegistration.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "game/flow/UI_TiliPanel.h"
#include "game/flow/UI_UIQuestion.h"
#include "game/level/UI_compTrash.h"
#include "gui/PackageDesc.h"
#include "gui/PackageRegistry.h"
#include "support/GuiFixture.h"
#include "ui/AllPackages.h"
#include "ui/UIVeltrum.h"

namespace game::ui {
namespace {

// The classes each package binds, in registration order.
const std::map<std::string, int> kClassCounts = {
    {"UIVeltrum", 48}, {"CommunalPacket", 34}, {"Level_1", 2},      {"Level_2", 6},      {"Level_3", 2},
    {"Level_4", 8},    {"Level_5", 6},         {"Level_6", 9},      {"Level_7", 6},      {"Level_8", 6},
    {"Level_9", 8},    {"Level_10", 10},       {"Level_11", 18},    {"Level_12", 8},     {"Level_13", 14},
    {"Level_14", 11},  {"Level_15", 11},       {"Level_16", 11},    {"Level_17", 10},    {"Level_18", 10},
    {"Level_19", 7},   {"Level_20", 10},       {"BackGround_1", 1}, {"BackGround_2", 1}, {"BackGround_3", 1},
    {"BackGround_4", 1}, {"BackGround_5", 1},  {"BackGround_6", 1}, {"Comic_ManHua01", 1},
    {"Comic_ManHua02", 1}, {"Comic_Help", 1},  {"Comic_EndScene", 1}};

// The scene word of each level, which names its root ("level" + word).
const char* const kSceneWords[] = {"yasuobinggan", "gutou",    "shenghuo", "yezi",       "leiyutian",
                                   "pangxie",      "bengdai",  "buyu",     "fish2",      "ufo",
                                   "kaoyudaren",   "haidao",   "yeren",    "secondye",   "maya",
                                   "wuxiandian",   "paiqiu",   "tuzhizhadan", "dazhangyu", "wangyuanjing"};

// True when the package's bindings were made from its file at build time. A package bound from the
// manifest gives false, and so does a name that is not in the index.
bool present(std::string_view name) {
  for (const auto& p : AllPackages::packages())
    if (p.name == name) return p.fromPackageFile;
  return false;
}

// Joins the names of the absent packages with single spaces for the note that a partly checked run
// prints; empty when none is absent.
std::string missingPackages() {
  std::string out;
  for (const auto& p : AllPackages::packages())
    if (!p.fromPackageFile) out += std::string(out.empty() ? "" : " ") + p.name;
  return out;
}

// The reference is initialised from the fixture's toolkit, so ui has to be declared before
// packages.
struct Registration : ::testing::Test {
  test_support::GuiFixture ui;
  gui::PackageRegistry& packages = ui.toolkit().packages();
};

// Needs no package file, since it reads just the compiled index, and so it never skips.
TEST_F(Registration, theIndexListsEveryBoundPackageInRegistrationOrder) {
  std::vector<std::string> names;
  for (const auto& p : AllPackages::packages()) names.push_back(p.name);
  // Stops the test here on a wrong size, because the fixed indexes below would read past the end
  // of a shorter list.
  ASSERT_EQ(names.size(), 32u);
  EXPECT_EQ(names[0], "UIVeltrum");
  EXPECT_EQ(names[1], "CommunalPacket");
  // Two packages come before the levels, so Level_1 is at index 2 and Level_20 at 21. The
  // backgrounds follow from 22 to 27.
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(names[1 + i], "Level_" + std::to_string(i));
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(names[21 + i], "BackGround_" + std::to_string(i));
  EXPECT_EQ(names[28], "Comic_ManHua01");
  EXPECT_EQ(names[29], "Comic_ManHua02");
  EXPECT_EQ(names[30], "Comic_Help");
  EXPECT_EQ(names[31], "Comic_EndScene");
}

TEST_F(Registration, everyComponentOfEveryPackageIsMadeAsItsBindingClass) {
  registerAllPackages(ui.toolkit());
  int checked = 0;
  for (const auto& p : AllPackages::packages()) {
    if (!p.fromPackageFile) continue;
    SCOPED_TRACE(p.name);
    EXPECT_TRUE(packages.hasPackage(p.name));
    // The at() call throws for a name the table lacks, so a new package must be added to
    // kClassCounts, and a changed number of classes must be updated there.
    EXPECT_EQ(p.classCount, kClassCounts.at(p.name));
    p.forEachClass([&](const BindingClassInfo& c) {
      SCOPED_TRACE(c.componentName);
      gui::Ref<gui::Component> made;
      // Creation goes through the binding's own factory, and the item name and url checked below
      // tie the made object back to the component it was bound for.
      ASSERT_NO_THROW(made = c.create());
      ASSERT_NE(made, nullptr);
      EXPECT_TRUE(c.isInstance(*made));
      EXPECT_EQ(made->item().itemName, c.componentName);
      EXPECT_EQ(made->item().url(), c.url);
      made->dispose();
    });
    ++checked;
  }
  // With no package checked, the test reports a skip rather than an empty pass. A partial run
  // still passes, but names what it left out.
  if (checked == 0) GTEST_SKIP() << "no package file was there at build time";
  if (checked < 32) std::cout << "note: not checked, missing at build time: " << missingPackages() << "\n";
}

TEST_F(Registration, theLevelPanelOfEveryLevelRootIsAUILevelWithItsMembersBound) {
  // The level panel's class belongs to UIVeltrum, so without that file no level root could be
  // checked even if the level packages were there.
  if (!present("UIVeltrum")) GTEST_SKIP() << "UIVeltrum.json was missing at build time";
  registerAllPackages(ui.toolkit());
  int checked = 0;
  for (int i = 1; i <= 20; ++i) {
    const std::string pkg = "Level_" + std::to_string(i);
    if (!present(pkg)) continue;
    SCOPED_TRACE(pkg);
    // Levels count from 1 and the scene words from 0: Level_1 takes the first word and asks for
    // "levelyasuobinggan".
    auto root = std::dynamic_pointer_cast<gui::Component>(packages.createObject(pkg, std::string("level") + kSceneWords[i - 1]));
    ASSERT_NE(root, nullptr);
    // A plain pointer to the root's child named "UI", valid while root holds it. The cast gives
    // null if the nested panel was made as a plain component instead of its bound class.
    auto* level = dynamic_cast<UIVeltrum::UI_UILevel*>(root->getChild("UI").get());
    ASSERT_NE(level, nullptr);
    EXPECT_NE(level->m_BackPack, nullptr);
    EXPECT_NE(level->m_comTrash, nullptr);
    EXPECT_NE(level->m_comTrash->m_selected, nullptr);
    EXPECT_NE(level->m_n20, nullptr) << "the stamina panel";
    for (const auto& b : {level->m_BtnQuestion, level->m_BtnPause, level->m_BtnLeft, level->m_BtnRight}) EXPECT_NE(b, nullptr);
    EXPECT_NE(level->m_guide7, nullptr);
    ++checked;
  }
  if (checked == 0) GTEST_SKIP() << "no level package was there at build time";
}

TEST_F(Registration, theMainMenuIsBoundWithTheGamesOwnPanelClasses) {
  if (!present("UIVeltrum")) GTEST_SKIP() << "UIVeltrum.json was missing at build time";
  registerAllPackages(ui.toolkit());
  auto menu = UIVeltrum::UI_UIMain::CreateInstance();
  ASSERT_NE(menu, nullptr);
  // Must stop the test on null, because the next line reads a member through this one.
  ASSERT_NE(menu->m_n155, nullptr);
  EXPECT_NE(menu->m_n155->m_ntili, nullptr);
  EXPECT_NE(menu->m_btnStart, nullptr);
  EXPECT_NE(menu->m_glistLevels, nullptr);
  EXPECT_NE(menu->m_t3, nullptr);
  EXPECT_EQ(menu->m_c1, menu->getControllerAt(0));
}

TEST_F(Registration, runningItAgainChangesNothing) {
  registerAllPackages(ui.toolkit());
  // The repeat must leave the packages usable, which the creation below confirms.
  registerAllPackages(ui.toolkit());
  if (!present("UIVeltrum")) GTEST_SKIP() << "UIVeltrum.json was missing at build time";
  EXPECT_NE(UIVeltrum::UI_UIQuestion::CreateInstance(), nullptr);
}

// A package file with one background, for an asset folder that holds nothing else.
constexpr const char* kLastPackage = R"({"name": "BackGround_6", "id": "im4ax6hm", "items": [
  {"id": "b6", "name": "BackGround6", "type": "component", "size": [3840, 720], "children": [
    {"name": "bg_1", "kind": "loader"}, {"name": "bg_2", "kind": "loader"}, {"name": "bg_3", "kind": "loader"},
    {"name": "n6", "kind": "group"}]}]})";

// Not on the shared fixture, because the asset folder has to be in the options before the app is
// made.
TEST(RegistrationFaults, aPackageThatCannotBeLoadedIsLoggedAtItsFirstUseAndTheOthersStillLoad) {
  test_support::TempDir assets;
  std::filesystem::create_directories(assets.path() / "ui");
  std::ofstream(assets.file("ui/BackGround_6.json")) << kLastPackage;
  // Present but not valid JSON, while the level files are absent altogether. This gives two kinds
  // of failure, each with its own log message below.
  std::ofstream(assets.file("ui/UIVeltrum.json")) << "{ not json";
  engine::AppOptions o;
  o.assetDir = assets.path().string();
  test_support::GuiFixture ui(o);
  ASSERT_NO_THROW(registerAllPackages(ui.toolkit()));
  if (!present("UIVeltrum") || !present("BackGround_6")) GTEST_SKIP() << "packages missing at build time load at once";
  // Has to come before the uses below, since those are what bring the errors into the log.
  EXPECT_FALSE(ui.app().log().contains("[ERROR]")) << "no package is read before it is used";
  EXPECT_TRUE(ui.toolkit().packages().hasPackage("BackGround_6")) << "the last package still loads";
  // The first use of the broken package gives null instead of throwing, and the error then appears
  // in the log with the file and line.
  EXPECT_EQ(UIVeltrum::UI_UIQuestion::CreateInstance(), nullptr);
  EXPECT_FALSE(ui.toolkit().packages().hasPackage("UIVeltrum"));
  EXPECT_FALSE(ui.toolkit().packages().hasPackage("Level_20"));
  EXPECT_TRUE(ui.app().log().contains("[ERROR] ui/UIVeltrum.json: line 1"));
  EXPECT_TRUE(ui.app().log().contains("[ERROR] ui/Level_20.json: cannot read"));
}

TEST_F(Registration, namesEveryPackageFileWithoutReadingOne) {
  registerAllPackages(ui.toolkit());
  ASSERT_EQ(AllPackages::files().size(), 33u) << "the bound ones and Achievement";
  for (const auto& f : AllPackages::files()) {
    SCOPED_TRACE(f.name);
    // Entries with an empty id are passed over; for the others, registering must not have loaded
    // the package.
    if (*f.id) {
      EXPECT_FALSE(packages.isLoaded(f.name));
    }
  }
  if (!present("Level_1")) GTEST_SKIP() << "Level_1.json was missing at build time";
  // Creating one object loads its own package and also the one its nested panel comes from.
  // Level_2, which nothing here refers to, must stay unloaded.
  EXPECT_NE(packages.createObject("Level_1", "levelyasuobinggan"), nullptr);
  EXPECT_TRUE(packages.isLoaded("Level_1"));
  EXPECT_TRUE(packages.isLoaded("UIVeltrum")) << "the level panel inside it, by url";
  EXPECT_FALSE(packages.isLoaded("Level_2"));
  EXPECT_FALSE(ui.app().log().contains("[ERROR]"));
}

}  // namespace
}  // namespace game::ui
