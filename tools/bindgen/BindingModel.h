#pragma once
// What the generator writes, independent of where it was learnt: the binding classes of one
// package, each with its bound members in binding order (controllers, children, transitions).
// Built from a parsed package file, or from the manifest alone while a package file is still
// missing from the assets.

#include <stdexcept>
#include <string>
#include <vector>

#include "gui/PackageDesc.h"

namespace bindgen {

// A fault the generator reports and stops on (its message names the file and the place).
class Fault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class MemberCategory { Controller, Child, Transition };

struct Member {
  MemberCategory category = MemberCategory::Child;
  std::string name;   // as the editor shows it ("btnStart", "8")
  std::string field;  // "m_" + name made an identifier
  // The manifest's word for it: "controller", "transition", a child kind ("image", "text",
  // "loader", ...) or, for a child made from an exported component of the same package, that
  // component's class ("UI_TiliPanel").
  std::string kind;
};

struct BindingClass {
  std::string component;  // component name in the package ("level7-butiao")
  std::string name;       // class name ("UI_level7_butiao"); the game's class when extended
  std::string itemId;     // empty when learnt from the manifest alone (no URL yet)
  gui::ComponentBase base = gui::ComponentBase::Component;
  std::vector<Member> members;
  bool extended = false;      // the game derives `name` from `name + "Base"`
  std::string gameHeader;     // include path of the game's class, when extended
};

struct BindingPackage {
  std::string name;
  std::string id;    // empty when learnt from the manifest alone
  std::string file;  // where it was read from, for messages
  bool fromManifest = false;
  std::vector<BindingClass> classes;

  const BindingClass* find(std::string_view component) const;
  BindingClass* findClass(std::string_view className);
};

// The kind word of a child kind ("image", "movieclip", ...), as package files write it.
std::string kindWord(gui::ChildKind kind);
// Whether `word` is one of the child kind words.
bool isChildKindWord(std::string_view word);

// One class per exported component, members in binding order. Two components or two members
// whose names become the same identifier are a fault.
BindingPackage modelPackage(const gui::PackageDesc& pkg);

// The generated name of a class: "UI_XBase" when the game extends it, else its own name.
std::string generatedName(const BindingClass& c);

}  // namespace bindgen
