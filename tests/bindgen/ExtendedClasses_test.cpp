/*
 * Checks the list of classes that a game extends by hand. Parsing the text comes first and rejects
 * malformed lines; applyTo then marks the listed classes in a package and rejects entries that do
 * not fit it.
 */
#include "ExtendedClasses.h"

#include <gtest/gtest.h>

namespace bindgen {
namespace {

BindingPackage twoClasses() {
  BindingPackage pkg;
  pkg.name = "Pkg";
  pkg.file = "ui/Pkg.json";
  // The values are given by position, so reordering the fields of BindingClass would break these
  // lines. Both classes start out not extended.
  pkg.classes.push_back({"trash", "UI_trash", "c1", gui::ComponentBase::Component, {}, false, ""});
  pkg.classes.push_back({"panel", "UI_panel", "c2", gui::ComponentBase::Component, {}, false, ""});
  return pkg;
}

TEST(ExtendedClasses, listedClassesAreMarkedWithTheGamesHeader) {
  // A line without a header gets one built from package and class name, and a third word replaces
  // it. The line for Other is passed over, although this package has no UI_x.
  const auto e = ExtendedClasses::parse("# the game's own\nPkg UI_trash\nOther UI_x\nPkg UI_panel my/panel.h\n", "ext.txt");
  BindingPackage pkg = twoClasses();
  e.applyTo(pkg);
  EXPECT_TRUE(pkg.classes[0].extended);
  EXPECT_EQ(pkg.classes[0].gameHeader, "game/ui/Pkg/UI_trash.h");
  EXPECT_EQ(generatedName(pkg.classes[0]), "UI_trashBase");
  EXPECT_TRUE(pkg.classes[1].extended);
  EXPECT_EQ(pkg.classes[1].gameHeader, "my/panel.h");
}

TEST(ExtendedClasses, aListedClassThePackageLacksIsAFault) {
  const auto e = ExtendedClasses::parse("Pkg UI_dialog\n", "ext.txt");
  BindingPackage pkg = twoClasses();
  try {
    e.applyTo(pkg);
    FAIL() << "no fault";
  } catch (const Fault& f) {
    // The fault arises only in applyTo, yet it still names the line of the list.
    EXPECT_STREQ(f.what(), "ext.txt:1: ui/Pkg.json has no component bound by UI_dialog");
  }
}

TEST(ExtendedClasses, aBaseNameTakenByAnotherClassIsAFault) {
  BindingPackage pkg = twoClasses();
  // Extending UI_trash would generate UI_trashBase, the name this third class already has.
  pkg.classes.push_back({"trashBase", "UI_trashBase", "c3", gui::ComponentBase::Component, {}, false, ""});
  EXPECT_THROW(ExtendedClasses::parse("Pkg UI_trash\n", "ext.txt").applyTo(pkg), Fault);
}

TEST(ExtendedClasses, badLinesAreFaults) {
  // In turn: no class name, a class name without UI_, and the same class listed twice. All three
  // fail while parsing, before a package is involved.
  EXPECT_THROW(ExtendedClasses::parse("Pkg\n", "ext.txt"), Fault);
  EXPECT_THROW(ExtendedClasses::parse("Pkg trash\n", "ext.txt"), Fault);
  EXPECT_THROW(ExtendedClasses::parse("Pkg UI_a\nPkg UI_a\n", "ext.txt"), Fault);
}

}  // namespace
}  // namespace bindgen
