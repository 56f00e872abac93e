#include "CodeWriter.h"

#include <map>
#include <set>
#include <sstream>

#include "Names.h"

namespace bindgen {

namespace {

constexpr const char* kBanner = "// generated, do not edit: written by fi-bindgen (tools/bindgen) from ";

struct CppType {
  std::string name;    // as written in the generated code
  std::string header;  // include that declares it ("" for classes of the package)
};

// The C++ type a member is bound as.
CppType typeOf(const Member& m) {
  static const std::map<std::string, CppType> byKind = {
      {"controller", {"::gui::Controller", "gui/Controller.h"}},
      {"transition", {"::gui::Transition", "gui/Transition.h"}},
      {"image", {"::gui::Image", "gui/Image.h"}},
      {"shape", {"::gui::Shape", "gui/Shape.h"}},
      {"text", {"::gui::TextField", "gui/TextField.h"}},
      {"group", {"::gui::Group", "gui/Group.h"}},
      {"list", {"::gui::List", "gui/List.h"}},
      {"loader", {"::gui::Loader", "gui/Loader.h"}},
      {"movieclip", {"::gui::MovieClip", "gui/MovieClip.h"}},
      {"component", {"::gui::Component", "gui/Component.h"}},
      {"button", {"::gui::Button", "gui/Button.h"}},
      {"slider", {"::gui::Slider", "gui/Slider.h"}},
  };
  auto it = byKind.find(m.kind);
  return it != byKind.end() ? it->second : CppType{m.kind, ""};
}

CppType baseOf(const BindingClass& c) {
  switch (c.base) {
    case gui::ComponentBase::Button: return {"::gui::Button", "gui/Button.h"};
    case gui::ComponentBase::Slider: return {"::gui::Slider", "gui/Slider.h"};
    case gui::ComponentBase::Component: break;
  }
  return {"::gui::Component", "gui/Component.h"};
}

std::string urlOf(const BindingPackage& pkg, const BindingClass& c) {
  return c.itemId.empty() ? "" : "ui://" + pkg.id + c.itemId;
}

std::string source(const BindingPackage& pkg) {
  return pkg.fromManifest ? "the manifest " + pkg.file + " (package file " + pkg.name + ".json missing)" : pkg.file;
}

class PackageWriter {
 public:
  explicit PackageWriter(const BindingPackage& pkg) : pkg_(pkg) {}

  std::string header() const {
    std::ostringstream o;
    o << kBanner << source(pkg_) << ".\n";
    o << "// The binding classes of package " << pkg_.name << ": one per exported component, members bound by\n"
      << "// position (controllers, children, transitions), and the binder that registers them.\n";
    o << "#pragma once\n\n";
    for (const auto& h : headerIncludes()) o << "#include \"" << h << "\"\n";
    o << "\nnamespace " << pkg_.name << " {\n\n";
    for (const auto& c : pkg_.classes) o << "class " << c.name << ";\n";
    if (!pkg_.classes.empty()) o << "\n";
    for (const auto& c : pkg_.classes) writeClass(o, c);
    o << "// Registers every class above as the extension of its item; running it again changes nothing.\n"
      << "struct " << binder() << " {\n"
      << "  static void BindAll();\n"
      << "  // Calls `visit` once per class of the package, in package order.\n"
      << "  static void ForEachClass(const ::game::ui::ClassVisitor& visit);\n"
      << "  static constexpr int ClassCount = " << pkg_.classes.size() << ";\n"
      << "  // False when the package file was missing at build time: the classes then follow the\n"
      << "  // manifest and have no URL.\n"
      << "  static constexpr bool FromPackageFile = " << (pkg_.fromManifest ? "false" : "true") << ";\n"
      << "};\n\n";
    o << "}  // namespace " << pkg_.name << "\n";
    return o.str();
  }

  std::string sourceText() const {
    std::ostringstream o;
    o << kBanner << source(pkg_) << ".\n";
    o << "#include \"ui/" << pkg_.name << ".h\"\n\n";
    for (const auto& h : sourceIncludes()) o << "#include \"" << h << "\"\n";
    o << "\nnamespace " << pkg_.name << " {\n\n";
    for (const auto& c : pkg_.classes) writeDefinitions(o, c);
    writeBinder(o);
    o << "}  // namespace " << pkg_.name << "\n";
    return o.str();
  }

 private:
  std::string binder() const { return pkg_.name + "Binder"; }

  std::set<std::string> headerIncludes() const {
    std::set<std::string> inc = {"game/ui/Binding.h"};
    for (const auto& c : pkg_.classes) {
      inc.insert(baseOf(c).header);
      for (const auto& m : c.members)
        if (const auto t = typeOf(m); !t.header.empty()) inc.insert(t.header);
    }
    return inc;
  }

  std::set<std::string> sourceIncludes() const {
    std::set<std::string> inc;
    for (const auto& c : pkg_.classes)
      if (c.extended) inc.insert(c.gameHeader);
    return inc;
  }

  void writeClass(std::ostringstream& o, const BindingClass& c) const {
    const std::string gen = generatedName(c);
    o << "// Component " << quoted(c.component) << (c.extended ? "; the game's class " + c.name + " derives from this" : "")
      << ".\n";
    o << "class " << gen << " : public " << baseOf(c).name << " {\n public:\n";
    o << "  static constexpr const char* URL = " << quoted(urlOf(pkg_, c)) << ";\n";
    o << "  static constexpr const char* PackageName = " << quoted(pkg_.name) << ";\n";
    o << "  static constexpr const char* ComponentName = " << quoted(c.component) << ";\n\n";
    o << "  // A new instance made by the toolkit from the package, as " << c.name << "; null when the package\n"
      << "  // lacks the component (or its binder has not run).\n";
    o << "  static ::gui::Ref<" << c.name << "> CreateInstance();\n\n";
    for (const auto& m : c.members) o << "  ::gui::Ref<" << typeOf(m).name << "> " << m.field << ";\n";
    if (!c.members.empty()) o << "\n";
    o << "  // Builds the component, then binds its members by position; a member the component lacks\n"
      << "  // throws std::out_of_range, one of another kind game::ui::BindingError.\n";
    o << "  void constructFromPackage(const ::gui::ComponentDesc& desc) override;\n";
    o << "};\n\n";
  }

  void writeDefinitions(std::ostringstream& o, const BindingClass& c) const {
    const std::string gen = generatedName(c);
    o << "::gui::Ref<" << c.name << "> " << gen << "::CreateInstance() {\n"
      << "  return ::game::ui::createBound<" << c.name << ">(PackageName, ComponentName, " << quoted(c.name) << ");\n}\n\n";
    o << "void " << gen << "::constructFromPackage(const ::gui::ComponentDesc& desc) {\n";
    o << "  " << baseOf(c).name << "::constructFromPackage(desc);\n";
    int index[3] = {0, 0, 0};
    for (const auto& m : c.members) {
      const int i = index[static_cast<int>(m.category)]++;
      const std::string args = "(*this, " + std::to_string(i) + ", " + quoted(c.name) + ", " + quoted(m.field);
      switch (m.category) {
        case MemberCategory::Controller: o << "  " << m.field << " = ::game::ui::bindController" << args << ");\n"; break;
        case MemberCategory::Transition: o << "  " << m.field << " = ::game::ui::bindTransition" << args << ");\n"; break;
        case MemberCategory::Child: {
          const CppType t = typeOf(m);
          const std::string shown = t.name.rfind("::", 0) == 0 ? t.name.substr(2) : t.name;
          o << "  " << m.field << " = ::game::ui::bindChild<" << t.name << ">" << args << ", " << quoted(shown) << ");\n";
          break;
        }
      }
    }
    o << "}\n\n";
  }

  void writeBinder(std::ostringstream& o) const {
    o << "void " << binder() << "::BindAll() {\n";
    for (const auto& c : pkg_.classes) o << "  ::game::ui::registerClass<" << c.name << ">(" << c.name << "::URL);\n";
    o << "}\n\n";
    o << "void " << binder() << "::ForEachClass(" << (pkg_.classes.empty() ? "const ::game::ui::ClassVisitor&" : "const ::game::ui::ClassVisitor& visit")
      << ") {\n";
    for (const auto& c : pkg_.classes) o << "  visit(::game::ui::classInfo<" << c.name << ">(" << quoted(c.name) << "));\n";
    o << "}\n\n";
  }

  const BindingPackage& pkg_;
};

}  // namespace

std::vector<GeneratedFile> writePackage(const BindingPackage& pkg) {
  const PackageWriter w(pkg);
  return {{"ui/" + pkg.name + ".h", w.header()}, {"ui/" + pkg.name + ".cpp", w.sourceText()}};
}

std::vector<GeneratedFile> writeIndex(const std::string& name, const std::vector<BindingPackage>& pkgs,
                                      const std::vector<PackageFileId>& files) {
  std::ostringstream h, s;
  h << kBanner << "the package list.\n"
    << "// Every package with bindings, in registration order: its binder and its class visitor. And every\n"
    << "// package file read, bound or not, with the id it held (empty: the file was missing).\n"
    << "#pragma once\n\n#include <span>\n\n#include \"game/ui/Binding.h\"\n\n"
    << "namespace " << name << " {\n\nstd::span<const ::game::ui::PackageBindings> packages();\n"
    << "std::span<const ::game::ui::PackageFile> files();\n\n}  // namespace " << name << "\n";
  s << kBanner << "the package list.\n#include \"ui/" << name << ".h\"\n\n";
  for (const auto& p : pkgs) s << "#include \"ui/" << p.name << ".h\"\n";
  s << "\nnamespace " << name << " {\n\nnamespace {\n\nconstexpr ::game::ui::PackageBindings kPackages[] = {\n";
  for (const auto& p : pkgs) {
    const std::string b = "::" + p.name + "::" + p.name + "Binder";
    s << "    {" << quoted(p.name) << ", " << b << "::FromPackageFile, " << b << "::ClassCount, &" << b << "::BindAll, &" << b
      << "::ForEachClass},\n";
  }
  if (pkgs.empty()) s << "    {\"\", false, 0, nullptr, nullptr},\n";
  s << "};\n\nconstexpr ::game::ui::PackageFile kFiles[] = {\n";
  for (const auto& f : files) s << "    {" << quoted(f.name) << ", " << quoted(f.id) << "},\n";
  if (files.empty()) s << "    {\"\", \"\"},\n";
  s << "};\n\n}  // namespace\n\nstd::span<const ::game::ui::PackageBindings> packages() {\n"
    << "  return std::span(kPackages, " << pkgs.size() << ");\n}\n\n"
    << "std::span<const ::game::ui::PackageFile> files() {\n"
    << "  return std::span(kFiles, " << files.size() << ");\n}\n\n}  // namespace " << name << "\n";
  return {{"ui/" + name + ".h", h.str()}, {"ui/" + name + ".cpp", s.str()}};
}

}  // namespace bindgen
