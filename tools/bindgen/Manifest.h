#pragma once
// The manifest of what the game binds (tools/bindgen/expected/<Package>.txt): for every
// component the game's code uses, its bound members in binding order with their kinds. Two
// spellings are read, also mixed:
//
//   # a comment (anywhere after '#')
//   UIVeltrum/TiliPanel component      component TiliPanel component
//     m_n108 image                     child n108 image
//     m_n104 UI_TiliComp               child n104 UI_TiliComp
//     m_t0 transition                  transition t0
//
// A block names Package/component (the "component" spelling may leave the package out: it is
// the file's name) and optionally its base (component, button, slider; checked when given).
// Kinds: controller, transition, a child kind word (image shape text group list loader
// movieclip component button slider) or a class name "UI_X" (a child made from the same
// package's exported component X). The full rules are in docs/bindings.md.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BindingModel.h"

namespace bindgen {

struct ManifestMember {
  MemberCategory category = MemberCategory::Child;
  std::string name;   // as the editor shows it
  std::string field;  // "m_" + name made an identifier
  std::string kind;   // "controller", "transition", a child kind word or "UI_X"
  int line = 0;
};

struct ManifestComponent {
  std::string package;
  std::string component;
  std::optional<gui::ComponentBase> base;  // none: not checked
  std::vector<ManifestMember> members;
  std::string file;
  int line = 0;
  std::string where() const { return file + ":" + std::to_string(line); }
};

class Manifest {
 public:
  // One manifest file; blocks that name no package belong to `package`. Throws Fault
  // "FILE:LINE: what" for a line it cannot read.
  static Manifest parse(std::string_view text, const std::string& file, const std::string& package);
  // A file, or a folder of <Package>.txt files read in name order; a file's name is the
  // package of its blocks that name none.
  static Manifest load(const std::string& path);

  const std::vector<ManifestComponent>& components() const { return components_; }
  std::vector<const ManifestComponent*> componentsOf(std::string_view package) const;
  // Adds another file's blocks; a component listed twice is a fault.
  void merge(Manifest other);

 private:
  std::vector<ManifestComponent> components_;
};

// Every way the package differs from what the manifest expects of it, one message each,
// naming the package file, the component and the member. Empty when it matches. Binding is
// positional, so the manifest's members must appear in the package in the manifest's order;
// members the package has beyond them may stand anywhere.
std::vector<std::string> checkAgainst(const BindingPackage& pkg, const Manifest& manifest);

// The package as the manifest describes it, for a package file that is not there yet: its
// classes bind exactly the manifest's members and have no URL.
BindingPackage modelFromManifest(const std::string& packageName, const Manifest& manifest);

}  // namespace bindgen
