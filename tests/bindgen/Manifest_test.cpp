/*
 * Checks how a text manifest of components and their members is parsed, compared with a package,
 * and turned into a binding model when there is no package file. The comparison tests go through
 * check, which holds a manifest against one small package built from JSON and returns its faults
 * as a list. Text that cannot be read raises Fault instead. The later tests look at the parsed
 * blocks themselves, at modelFromManifest and at loading a folder, and end with the game's own
 * manifest folder.
 */
#include "Manifest.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gui/PackageParser.h"

namespace bindgen {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A package "Pkg" with a button "Button" and a component "panel" whose members are, in order:
// m_c1 controller, m_bg shape, m_title text, m_ok UI_Button, m_icon loader, m_t0 transition.
BindingPackage panelPackage() {
  // The child "ok" points at the Button item, which gives it the class kind UI_Button with base
  // button. The panel names no base and so counts as a plain component. The expected faults below
  // depend on these names and on their order.
  const char* json = R"({"name": "Pkg", "id": "pkgid001", "items": [
    {"id": "b1", "name": "Button", "type": "component", "base": "button", "size": [10, 10]},
    {"id": "p1", "name": "panel", "type": "component", "size": [10, 10],
     "controllers": [{"name": "c1", "pages": ["a", "b"]}],
     "children": [{"name": "bg", "kind": "shape", "shape": {}}, {"name": "title", "kind": "text"},
                  {"name": "ok", "kind": "button", "src": "Button"}, {"name": "icon", "kind": "loader"}],
     "transitions": [{"name": "t0"}]}]})";
  return modelPackage(gui::PackageParser::parse(json, "ui/Pkg.json"));
}

// Parses the text as if read from members.txt, the name that faults then quote. The last argument
// supplies the package for blocks that do not name one. An empty result means a match, and
// unreadable text throws before anything is compared.
std::vector<std::string> check(const std::string& manifest) {
  return checkAgainst(panelPackage(), Manifest::parse(manifest, "members.txt", "Pkg"));
}

TEST(ManifestCheck, aPackageWithTheMembersInOrderMatchesWithExtrasAnywhere) {
  // The manifest leaves out m_bg and m_ok, which the package has. Extra members are fine as long
  // as the listed ones keep their relative order.
  EXPECT_THAT(check("Pkg/panel component\n  m_c1 controller\n  m_title text\n  m_icon loader\n  m_t0 transition\n"), IsEmpty());
  EXPECT_THAT(check("Pkg/panel component\n  m_ok UI_Button\n"), IsEmpty());
  EXPECT_THAT(check("Pkg/Button button\n"), IsEmpty());
}

TEST(ManifestCheck, aPlainComponentKindAcceptsAChildBoundAsAClassOfThatBase) {
  // UI_Button has the base button, so the plain kind "button" accepts it. "component" does not,
  // although a button is a component too: the base has to be the same.
  EXPECT_THAT(check("Pkg/panel component\n  m_ok button\n"), IsEmpty());
  EXPECT_THAT(check("Pkg/panel component\n  m_ok component\n"),
              ElementsAre("ui/Pkg.json: component \"panel\": member m_ok is an instance of Button (UI_Button), the game binds "
                          "it as a component (members.txt:2)"));
}

// One manifest and the full text of the single fault it must give.
struct Mismatch {
  const char* manifest;
  const char* fault;
};

// One line, without quotes: the case's name in test listings.
std::string oneLine(std::string_view text) {
  std::string out;
  // Both special cases are wrapped in std::string because the branches of a conditional need a
  // common type. "Pkg/panel button\n" becomes "Pkg/panel button / ".
  for (const char c : text) out += c == '\n' ? std::string(" / ") : c == '"' ? std::string("'") : std::string(1, c);
  return out;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Mismatch. Without it a case would be listed as raw bytes.
void PrintTo(const Mismatch& m, std::ostream* os) { *os << oneLine(m.manifest); }

class ManifestMismatch : public ::testing::TestWithParam<Mismatch> {};

TEST_P(ManifestMismatch, isReportedNamingTheFileTheComponentAndTheMember) {
  // ElementsAre with one element also fails on a second fault, so a case must not set off
  // follow-up faults.
  EXPECT_THAT(check(GetParam().manifest), ElementsAre(GetParam().fault));
}

// The line in brackets is the block's line for a fault of the component and the member's line for
// a fault of a member. In the order case the package has m_title before m_ok and the manifest
// lists them the other way round, so the fault falls on m_title, the later line.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManifestMismatch,
    ::testing::Values(
        Mismatch{"Pkg/dialog component\n  m_x text\n",
                 "ui/Pkg.json: component \"dialog\" is missing (no exported component of that name; the game binds it, "
                 "members.txt:1)"},
        Mismatch{"Pkg/panel component\n  m_title text\n  m_close button\n",
                 "ui/Pkg.json: component \"panel\": member m_close (button) is missing (members.txt:3)"},
        Mismatch{"Pkg/panel component\n  m_ok UI_Button\n  m_title text\n",
                 "ui/Pkg.json: component \"panel\": member m_title is out of order: the package has it before m_ok, the "
                 "game binds it after (members.txt:3)"},
        Mismatch{"Pkg/panel component\n  m_title image\n",
                 "ui/Pkg.json: component \"panel\": member m_title is a text, the game binds it as an image (members.txt:2)"},
        Mismatch{"Pkg/panel component\n  m_t0 controller\n",
                 "ui/Pkg.json: component \"panel\": member m_t0 is a transition, the game binds it as a controller "
                 "(members.txt:2)"},
        Mismatch{"Pkg/panel button\n",
                 "ui/Pkg.json: component \"panel\" is a component, the game binds it as a button (members.txt:1)"}));

TEST(ManifestCheck, everyFaultIsReportedNotOnlyTheFirst) {
  // The three are m_title listed after m_icon, m_gone missing from the package, and the component
  // "nothing" missing. Checking goes on past a faulty member and a faulty block.
  EXPECT_EQ(check("Pkg/panel component\n  m_icon loader\n  m_title text\n  m_gone image\nPkg/nothing component\n").size(), 3u);
}

TEST(ManifestCheck, blocksOfOtherPackagesAreNotThisPackagesConcern) {
  // Pkg has a panel too, and it has no m_nothing, so this would give a fault if the package name
  // were ignored.
  EXPECT_THAT(check("Other/panel component\n  m_nothing text\n"), IsEmpty());
}

// One unreadable manifest and the exact message it must raise.
struct BadLine {
  const char* text;
  const char* fault;
};

void PrintTo(const BadLine& b, std::ostream* os) { *os << oneLine(b.text); }

class ManifestSyntax : public ::testing::TestWithParam<BadLine> {};

TEST_P(ManifestSyntax, aLineItCannotReadIsAFaultNamingFileAndLine) {
  try {
    Manifest::parse(GetParam().text, "members.txt", "Pkg");
    // Reached when parse accepts the text. Just Fault is caught below, so an exception of another
    // type fails the test as well.
    FAIL() << "no fault";
  } catch (const Fault& f) {
    EXPECT_STREQ(f.what(), GetParam().fault);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ManifestSyntax,
    ::testing::Values(BadLine{"  m_x text\n", "members.txt:1: a member line before any block"},
                      BadLine{"child x text\n", "members.txt:1: a member line before any block"},
                      BadLine{"Pkg/panel component extra\n", "members.txt:1: a block starts with \"Package/component base\""},
                      BadLine{"component\n", "members.txt:1: a block starts with \"component Name [base]\""},
                      BadLine{"panel component\n",
                              "members.txt:1: not a manifest line: a block is \"Package/component base\" or \"component "
                              "Name [base]\", a member \"m_name kind\" or \"child name kind\""},
                      BadLine{"Pkg/panel widget\n", "members.txt:1: unknown base \"widget\" (component, button or slider)"},
                      BadLine{"component a/b/c\n", "members.txt:1: \"a/b/c\" is not Package/component"},
                      BadLine{"Pkg/panel component\n  m_x texture\n", "members.txt:2: unknown kind \"texture\""},
                      BadLine{"Pkg/panel component\n  m_x text extra\n", "members.txt:2: a member line is \"m_name kind\""},
                      BadLine{"component panel\nchild x\n", "members.txt:2: a child line is \"child name kind\""},
                      BadLine{"component panel\nchild x controller\n", "members.txt:2: unknown kind \"controller\""},
                      BadLine{"component panel\ntransition t0 transition\n", "members.txt:2: a transition line is \"transition name\""},
                      BadLine{"Pkg/panel component\n  m_x text\n  child x image\n", "members.txt:3: m_x is listed twice in this block"},
                      BadLine{"# a\nPkg/p component\n\ncomponent p\n", "members.txt:4: Pkg/p is listed already (members.txt:2)"}));

TEST(Manifest, bothSpellingsGiveTheSameBlocksAndTheFileNamesThePackage) {
  const auto a = Manifest::parse("Pkg/panel button\n  m_c1 controller\n  m_8 image\n  m_ok UI_Button\n  m_t0 transition\n", "a.txt", "Pkg");
  // The short spelling takes the category from the first word and adds the m_ prefix itself, so
  // "child 8 image" equals "m_8 image".
  const auto b = Manifest::parse("component panel button\ncontroller c1\nchild 8 image\nchild ok UI_Button\ntransition t0\n", "Pkg.txt", "Pkg");
  // The counts are asserted first because the lines below index into both lists.
  ASSERT_EQ(a.components().size(), 1u);
  ASSERT_EQ(b.components().size(), 1u);
  const auto& x = a.components()[0];
  const auto& y = b.components()[0];
  EXPECT_EQ(y.package, "Pkg");
  EXPECT_EQ(x.component, y.component);
  EXPECT_EQ(x.base, y.base);
  ASSERT_EQ(x.members.size(), y.members.size());
  for (std::size_t i = 0; i < x.members.size(); ++i) {
    EXPECT_EQ(x.members[i].field, y.members[i].field);
    EXPECT_EQ(x.members[i].kind, y.members[i].kind);
    EXPECT_EQ(x.members[i].category, y.members[i].category);
  }
  EXPECT_FALSE(Manifest::parse("component panel\n", "Pkg.txt", "Pkg").components()[0].base) << "no base: not checked";
}

TEST(Manifest, commentsAndBlankLinesAreIgnored) {
  const auto m = Manifest::parse("# about\n\nPkg/panel component   # the panel\n  m_title text # its title\n\n", "f", "Pkg");
  ASSERT_EQ(m.components().size(), 1u);
  EXPECT_EQ(m.components()[0].members.size(), 1u);
  // The kind must be exactly "text", so the space before the trailing comment is dropped along
  // with the comment.
  EXPECT_EQ(m.components()[0].members[0].kind, "text");
}

TEST(Manifest, aPackageFileNotThereYetIsModelledFromItsBlocks) {
  const auto m = Manifest::parse(
      "Pkg/Button button\n  m_button controller\nPkg/panel component\n  m_c1 controller\n  m_ok UI_Button\n  m_t0 transition\n",
      "f", "Pkg");
  // Classes and members keep the order of the manifest, which the indexes below rely on.
  const BindingPackage pkg = modelFromManifest("Pkg", m);
  EXPECT_TRUE(pkg.fromManifest);
  ASSERT_EQ(pkg.classes.size(), 2u);
  EXPECT_EQ(pkg.classes[0].base, gui::ComponentBase::Button);
  // A manifest gives no item ids, so the model leaves this empty.
  EXPECT_TRUE(pkg.classes[0].itemId.empty());
  const auto& panel = pkg.classes[1];
  ASSERT_EQ(panel.members.size(), 3u);
  EXPECT_EQ(panel.members[0].category, MemberCategory::Controller);
  EXPECT_EQ(panel.members[1].category, MemberCategory::Child);
  // The class name is kept as the kind. It can be resolved because Button has a block in the same
  // manifest.
  EXPECT_EQ(panel.members[1].kind, "UI_Button");
  EXPECT_EQ(panel.members[2].category, MemberCategory::Transition);
}

TEST(Manifest, aClassKindNeedsItsComponentInTheSamePackagesBlocks) {
  const auto m = Manifest::parse("Pkg/panel component\n  m_ok UI_Button\n", "f", "Pkg");
  // Parsing accepts the unknown class, and the fault comes when the model is built, once the
  // package's blocks can be searched for a Button.
  EXPECT_THROW(modelFromManifest("Pkg", m), Fault);
}

TEST(Manifest, aFolderIsReadFileByFileAndAComponentListedInTwoFilesIsAFault) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("fi-manifest-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before load reads it.
  std::ofstream(dir / "A.txt") << "A/one component\n  m_x text\n";
  std::ofstream(dir / "B.txt") << "B/two button\n";
  // Its text is no manifest line and would raise a fault if the .md file were read.
  std::ofstream(dir / "notes.md") << "not a manifest";
  const auto m = Manifest::load(dir.string());
  EXPECT_EQ(m.componentsOf("A").size(), 1u);
  EXPECT_EQ(m.componentsOf("B").size(), 1u);
  std::ofstream(dir / "C.txt") << "\nA/one component\n";
  try {
    Manifest::load(dir.string());
    ADD_FAILURE() << "no fault";
  } catch (const Fault& f) {
    // A.txt has to be read before C.txt for the fault to fall on C.txt and point back to A.txt.
    EXPECT_EQ(std::string(f.what()), (dir / "C.txt").string() + ":2: A/one is listed already (" + (dir / "A.txt").string() + ":1)");
  }
  fs::remove_all(dir);
}

TEST(GameManifest, theFolderReadsAndModelsEveryPackageItNames) {
  const auto m = Manifest::load(FI_BINDGEN_MANIFEST);
  // Exact counts, so adding or removing a block in the manifest of either package means changing
  // the number here.
  EXPECT_EQ(m.componentsOf("UIVeltrum").size(), 48u);
  EXPECT_EQ(m.componentsOf("CommunalPacket").size(), 34u);
  for (int i = 1; i <= 20; ++i) {
    const std::string name = "Level_" + std::to_string(i);
    // Building the model resolves the class kinds, so a member whose class has no block in the
    // same package fails here.
    EXPECT_NO_THROW(modelFromManifest(name, m)) << name;
    EXPECT_GE(m.componentsOf(name).size(), 2u) << name << ": its root and content";
  }
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(m.componentsOf("BackGround_" + std::to_string(i)).size(), 1u);
  EXPECT_NO_THROW(modelFromManifest("UIVeltrum", m));
  EXPECT_NO_THROW(modelFromManifest("CommunalPacket", m));
}

}  // namespace
}  // namespace bindgen
