/*
 * Checks how a parsed UI package turns into the classes and members that bindings are generated
 * from. Each test writes only the package's items as JSON; model wraps them, runs the real package
 * parser and passes the result to modelPackage. Good packages are compared by class name and
 * member list, while clashing names must throw a Fault with an exact message.
 */
#include "BindingModel.h"

#include <gtest/gtest.h>

#include "gui/PackageParser.h"

namespace bindgen {
namespace {

// The items go in as comma-separated objects without the outer brackets. The file path given here
// is the one that appears at the front of the fault messages.
BindingPackage model(const std::string& items) {
  const std::string json = R"({"name": "Pkg", "id": "pkgid001", "items": [)" + items + "]}";
  return modelPackage(gui::PackageParser::parse(json, "ui/Pkg.json"));
}

// Gives one "field kind" text per member, in order, so a comparison checks names, types and order
// together.
std::vector<std::string> describe(const BindingClass& c) {
  std::vector<std::string> out;
  for (const auto& m : c.members) out.push_back(m.field + " " + m.kind);
  return out;
}

TEST(BindingModel, membersComeInBindingOrderControllersChildrenThenTransitions) {
  const auto pkg = model(R"(
    {"id": "c1", "name": "panel", "type": "component", "size": [10, 10],
     "controllers": [{"name": "c1", "pages": ["a"]}, {"name": "mode", "pages": ["x"]}],
     "children": [{"name": "txt", "kind": "text"}, {"name": "8", "kind": "shape", "shape": {}}],
     "transitions": [{"name": "t0"}, {"name": "selected"}]})");
  ASSERT_EQ(pkg.classes.size(), 1u);
  EXPECT_EQ(pkg.classes[0].name, "UI_panel");
  EXPECT_EQ(pkg.classes[0].itemId, "c1");
  // The m_ prefix also makes a valid field out of a name such as 8.
  EXPECT_EQ(describe(pkg.classes[0]), (std::vector<std::string>{"m_c1 controller", "m_mode controller", "m_txt text",
                                                                 "m_8 shape", "m_t0 transition", "m_selected transition"}));
}

TEST(BindingModel, aChildOfAnExportedComponentOfThePackageIsTypedWithItsClass) {
  const auto pkg = model(R"(
    {"id": "b1", "name": "Button", "type": "component", "base": "button", "size": [10, 10]},
    {"id": "h1", "name": "hidden", "type": "component", "exported": false, "size": [10, 10]},
    {"id": "k1", "name": "dot", "type": "image", "emoji": "🔴"},
    {"id": "p1", "name": "panel", "type": "component", "size": [10, 10], "children": [
      {"name": "ok", "kind": "button", "src": "Button"},
      {"name": "secret", "kind": "component", "src": "hidden"},
      {"name": "other", "kind": "component", "src": "ui://otherpkgc01"},
      {"name": "pic", "kind": "image", "src": "dot"}]})");
  // Must hold before classes[1] is read below; that is panel, since hidden and the image get no
  // class.
  ASSERT_EQ(pkg.classes.size(), 2u) << "only exported components get classes";
  EXPECT_EQ(pkg.classes[0].base, gui::ComponentBase::Button);
  // Only ok gets a class as its type. The component behind secret has no class, other points
  // outside the package and pic is an image, so each of these keeps its plain kind.
  EXPECT_EQ(describe(pkg.classes[1]),
            (std::vector<std::string>{"m_ok UI_Button", "m_secret component", "m_other component", "m_pic image"}));
}

TEST(BindingModel, componentsWhoseNamesMakeTheSameClassAreAFault) {
  try {
    model(R"({"id": "a", "name": "level7-butiao", "type": "component", "size": [1, 1]},
             {"id": "b", "name": "level7_butiao", "type": "component", "size": [1, 1]})");
    FAIL() << "no fault";
  } catch (const Fault& f) {
    // The hyphen becomes an underscore, so both names end as UI_level7_butiao. The message names
    // the later component first.
    EXPECT_STREQ(f.what(), "ui/Pkg.json: components \"level7_butiao\" and \"level7-butiao\" would both be bound by UI_level7_butiao");
  }
}

TEST(BindingModel, membersWhoseNamesMakeTheSameFieldAreAFault) {
  try {
    model(R"({"id": "a", "name": "panel", "type": "component", "size": [1, 1],
              "children": [{"name": "a-b", "kind": "text"}, {"name": "a.b", "kind": "text"}]})");
    FAIL() << "no fault";
  } catch (const Fault& f) {
    // Both "-" and "." turn into "_", so a-b and a.b meet in m_a_b.
    EXPECT_STREQ(f.what(), "ui/Pkg.json: component \"panel\": child \"a.b\" and \"a-b\" would both be bound as m_a_b");
  }
}

}  // namespace
}  // namespace bindgen
