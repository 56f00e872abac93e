/*
 * Reads the manifest, which says what the game expects of each component, and compares it with the
 * packages. Reader turns text into blocks with members, and Manifest::merge joins blocks and
 * refuses duplicates. From there a block goes one of two ways: checkAgainst reports where a parsed
 * package differs from it, or modelFromManifest builds the model from it when the package file is
 * absent. Syntax errors are thrown at once, while differences are collected as a list of messages.
 */
#include "Manifest.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "Names.h"

namespace bindgen {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Nullopt marks a word that is no base. kindsAgree relies on this to tell "button" from kinds such
// as "image".
std::optional<gui::ComponentBase> baseFromWord(std::string_view w) {
  if (w == "component") return gui::ComponentBase::Component;
  if (w == "button") return gui::ComponentBase::Button;
  if (w == "slider") return gui::ComponentBase::Slider;
  return std::nullopt;
}

// The empty test must come before s[0] is read. The digit test stands apart, so "8" is refused
// whatever identifierPart returns for it.
bool isIdentifier(std::string_view s) { return !s.empty() && identifierPart(s) == s && !(s[0] >= '0' && s[0] <= '9'); }

// The size test refuses a bare "UI_".
bool isClassWord(std::string_view w) { return w.size() > 3 && w.substr(0, 3) == "UI_" && isIdentifier(w); }

std::string article(const std::string& word) {
  const bool vowel = !word.empty() && std::string_view("aeiou").find(word[0]) != std::string_view::npos;
  return (vowel ? "an " : "a ") + word;
}

// A class word is accepted by its form alone. Whether that class exists shows only later, in
// modelFromManifest or in the comparison with the package.
bool isKindWord(std::string_view w) {
  return w == "controller" || w == "transition" || isChildKindWord(w) || isClassWord(w);
}

MemberCategory categoryOf(std::string_view kind) {
  if (kind == "controller") return MemberCategory::Controller;
  if (kind == "transition") return MemberCategory::Transition;
  return MemberCategory::Child;
}

// Reads both spellings of a manifest: blocks "Package/Name base" with indented "m_field kind"
// lines, and blocks "component Name [base]" with "controller|child|transition name [kind]"
// lines (the package is then the file's name unless the block says "Package/Name").
class Reader {
 public:
  // Keeps references to both strings, so they must outlive the reader. A reader is good for one
  // run, which moves its result out.
  Reader(const std::string& file, const std::string& package) : file_(file), package_(package) {}

  std::vector<ManifestComponent> run(std::string_view text) {
    std::size_t pos = 0;
    // The condition is <= so that text without a final newline, and the empty piece after one, go
    // through the same path. For "a\n" the pieces are "a" at 0 and "" at 2; then pos becomes 3 and
    // the loop ends.
    while (pos <= text.size()) {
      ++line_;
      const std::size_t end = std::min(text.find('\n', pos), text.size());
      readLine(text.substr(pos, end - pos));
      pos = end + 1;
    }
    return std::move(out_);
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw Fault(file_ + ":" + std::to_string(line_) + ": " + what);
  }

  // The first word decides how a line is read. The m_ test comes before the slash test, so a line
  // starting with "m_a/b" is taken as a member, not as a block.
  void readLine(std::string_view raw) {
    const std::string_view line = raw.substr(0, raw.find('#'));
    const auto w = words(line);
    if (w.empty()) return;
    if (w[0] == "component") {
      if (w.size() < 2 || w.size() > 3) fail("a block starts with \"component Name [base]\"");
      return readBlock(w[1], w.size() == 3 ? &w[2] : nullptr);
    }
    if (w[0] == "controller" || w[0] == "transition") return readKeywordMember(w, 2);
    if (w[0] == "child") return readKeywordMember(w, 3);
    if (w[0].rfind("m_", 0) == 0) return readFieldMember(w);
    if (w[0].find('/') != std::string::npos) {
      if (w.size() > 2) fail("a block starts with \"Package/component base\"");
      return readBlock(w[0], w.size() == 2 ? &w[1] : nullptr);
    }
    fail("not a manifest line: a block is \"Package/component base\" or \"component Name [base]\", a member "
         "\"m_name kind\" or \"child name kind\"");
  }

  void readBlock(const std::string& name, const std::string* baseWord) {
    ManifestComponent c;
    const auto slash = name.find('/');
    // "Level_1/Tili" gives package Level_1 and component Tili; a plain "Tili" belongs to the
    // default package. The name is split at the first slash, so "a/b/c" leaves "b/c" as the
    // component and is refused below.
    c.package = slash == std::string::npos ? package_ : name.substr(0, slash);
    c.component = slash == std::string::npos ? name : name.substr(slash + 1);
    if (c.package.empty() || c.component.empty() || c.component.find('/') != std::string::npos)
      fail("\"" + name + "\" is not Package/component");
    // With no base word the base stays unset: ComponentCheck then skips the base comparison, and
    // modelFromManifest falls back to Component.
    if (baseWord) {
      c.base = baseFromWord(*baseWord);
      if (!c.base) fail("unknown base \"" + *baseWord + "\" (component, button or slider)");
    }
    c.file = file_;
    c.line = line_;
    out_.push_back(std::move(c));
    // Field names need to be unique only within a block, so each new block starts with an empty
    // set.
    fields_.clear();
  }

  void readFieldMember(const std::vector<std::string>& w) {
    if (w.size() != 2) fail("a member line is \"m_name kind\"");
    if (w[0].size() < 3 || !isIdentifier(w[0])) fail("\"" + w[0] + "\" is not a field name (m_ and an identifier)");
    if (!isKindWord(w[1])) fail("unknown kind \"" + w[1] + "\"");
    // In this spelling the name is just the field without "m_", which may differ from the editor's
    // name. The comparison with the package therefore goes by field.
    add({categoryOf(w[1]), w[0].substr(2), w[0], w[1], line_});
  }

  void readKeywordMember(const std::vector<std::string>& w, std::size_t count) {
    if (w.size() != count)
      fail(count == 3 ? "a child line is \"child name kind\"" : "a " + w[0] + " line is \"" + w[0] + " name\"");
    const std::string kind = count == 3 ? w[2] : w[0];
    // "child x controller" must fail here, because categoryOf would otherwise file the child under
    // the controllers.
    if (count == 3 && (!isKindWord(kind) || kind == "controller" || kind == "transition"))
      fail("unknown kind \"" + kind + "\"");
    add({categoryOf(kind), w[1], fieldName(w[1]), kind, line_});
  }

  void add(ManifestMember m) {
    // Members join the last block read, so there has to be one.
    if (out_.empty()) fail("a member line before any block");
    if (!fields_.insert(m.field).second) fail(m.field + " is listed twice in this block");
    out_.back().members.push_back(std::move(m));
  }

  const std::string& file_;
  const std::string& package_;
  int line_ = 0;
  std::vector<ManifestComponent> out_;
  std::set<std::string> fields_;
};

// The faults of one component against its manifest block.
class ComponentCheck {
 public:
  ComponentCheck(const BindingPackage& pkg, const ManifestComponent& want) : pkg_(pkg), want_(want) {}

  void run(std::vector<std::string>& faults) const {
    // Without the component there is nothing to compare members with, so one fault is reported and
    // the check ends.
    const BindingClass* have = pkg_.find(want_.component);
    if (!have) {
      faults.push_back(prefix() + "is missing (no exported component of that name; the game binds it, " + want_.where() + ")");
      return;
    }
    if (want_.base && have->base != *want_.base)
      faults.push_back(prefix() + "is " + article(gui::componentBaseName(have->base)) + ", the game binds it as " +
                       article(gui::componentBaseName(*want_.base)) + " (" + want_.where() + ")");
    checkMembers(*have, faults);
  }

 private:
  std::string prefix() const { return pkg_.file + ": component \"" + want_.component + "\" "; }
  std::string memberPrefix(const ManifestMember& m) const {
    return pkg_.file + ": component \"" + want_.component + "\": member " + m.field + " ";
  }

  void checkMembers(const BindingClass& have, std::vector<std::string>& faults) const {
    // Finds members out of order by remembering the furthest position reached. If the package has
    // a, b, c and the manifest lists a, c, b, the positions are 0, 2, 1, and b is reported against
    // c. Members that only the package has raise no fault.
    int lastPos = -1;
    const ManifestMember* last = nullptr;
    for (const auto& m : want_.members) {
      const std::string at = " (" + want_.file + ":" + std::to_string(m.line) + ")";
      auto it = std::find_if(have.members.begin(), have.members.end(), [&](const Member& h) { return h.field == m.field; });
      if (it == have.members.end()) {
        faults.push_back(memberPrefix(m) + "(" + m.kind + ") is missing" + at);
        continue;
      }
      if (!kindsAgree(it->kind, m.kind))
        faults.push_back(memberPrefix(m) + "is " + describe(it->kind) + ", the game binds it as " + describe(m.kind) + at);
      const int pos = static_cast<int>(it - have.members.begin());
      // True only after some member has set lastPos, and `last` is set along with it, so `last` is
      // not null here.
      if (pos < lastPos) {
        faults.push_back(memberPrefix(m) + "is out of order: the package has it before " + last->field +
                         ", the game binds it after" + at);
      } else {
        // Not updated for a member out of order, so later ones are still measured against the
        // furthest position.
        lastPos = pos;
        last = &m;
      }
    }
  }

  // The same kind; or a plain component, button or slider in the manifest and, in the
  // package, a child made from one of the package's components of that base (it is bound as
  // that component's class, which is still a component, button or slider).
  bool kindsAgree(const std::string& have, const std::string& want) const {
    // The leniency works one way only. A package child of class UI_Tili with base Button agrees
    // with "button" but not with "component"; a manifest that names UI_Tili accepts nothing but
    // UI_Tili.
    if (have == want) return true;
    if (!isClassWord(have) || !baseFromWord(want)) return false;
    for (const auto& c : pkg_.classes)
      if (c.name == have) return c.base == *baseFromWord(want);
    return false;
  }

  static std::string describe(const std::string& kind) {
    // "UI_Tili" becomes "an instance of Tili (UI_Tili)", and "image" becomes "an image".
    return isClassWord(kind) ? "an instance of " + kind.substr(3) + " (" + kind + ")" : article(kind);
  }

  const BindingPackage& pkg_;
  const ManifestComponent& want_;
};

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Fault(path.string() + ": cannot read the manifest");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

Manifest Manifest::parse(std::string_view text, const std::string& file, const std::string& package) {
  Manifest m;
  // Blocks are merged one by one so that a component listed twice in the same file is caught by
  // the same test as one listed in two files.
  for (auto& c : Reader(file, package).run(text)) {
    Manifest one;
    one.components_.push_back(std::move(c));
    m.merge(std::move(one));
  }
  return m;
}

Manifest Manifest::load(const std::string& path) {
  std::error_code ec;
  // The error_code overload does not throw, so a path that does not exist counts as no directory
  // and ends in readAll's Fault. The file's stem is the default package: Level_1.txt stands for
  // Level_1.
  if (!fs::is_directory(path, ec)) return parse(readAll(path), path, fs::path(path).stem().string());
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(path))
    if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
  // Directory iteration has no specified order. Sorting keeps the order of blocks, and which of
  // two duplicates is named as the earlier, the same from run to run.
  std::sort(files.begin(), files.end());
  Manifest all;
  for (const auto& f : files) all.merge(parse(readAll(f), f.string(), f.stem().string()));
  return all;
}

// Blocks ahead of a duplicate have already been added when the Fault is thrown.
void Manifest::merge(Manifest other) {
  for (auto& c : other.components_) {
    for (const auto& old : components_)
      if (old.package == c.package && old.component == c.component)
        throw Fault(c.where() + ": " + c.package + "/" + c.component + " is listed already (" + old.where() + ")");
    components_.push_back(std::move(c));
  }
}

// The pointers lead into this manifest, which must outlive them and not be merged into while they
// are in use.
std::vector<const ManifestComponent*> Manifest::componentsOf(std::string_view package) const {
  std::vector<const ManifestComponent*> out;
  for (const auto& c : components_)
    if (c.package == package) out.push_back(&c);
  return out;
}

// A package without a block in the manifest yields no faults, and exported components that the
// manifest does not list are not reported.
std::vector<std::string> checkAgainst(const BindingPackage& pkg, const Manifest& manifest) {
  std::vector<std::string> faults;
  for (const ManifestComponent* want : manifest.componentsOf(pkg.name)) ComponentCheck(pkg, *want).run(faults);
  return faults;
}

BindingPackage modelFromManifest(const std::string& packageName, const Manifest& manifest) {
  BindingPackage pkg;
  pkg.name = packageName;
  pkg.fromManifest = true;
  const auto blocks = manifest.componentsOf(packageName);
  // The first block's file stands in for the package file in messages. The package id and the item
  // ids stay empty, which makes the writer emit empty URLs.
  pkg.file = blocks.empty() ? packageName + ".json" : blocks.front()->file;
  // All classes are built before the member kinds are checked, so a child may use a class whose
  // block comes later.
  for (const ManifestComponent* want : blocks) {
    BindingClass c;
    c.component = want->component;
    c.name = className(want->component);
    c.base = want->base.value_or(gui::ComponentBase::Component);
    // Members keep the order of the manifest lines, and the writer derives the binding positions
    // from it.
    for (const auto& m : want->members) c.members.push_back({m.category, m.name, m.field, m.kind});
    pkg.classes.push_back(std::move(c));
  }
  // A child typed with a class needs that class in the same package.
  for (const ManifestComponent* want : blocks)
    for (const auto& m : want->members)
      if (isClassWord(m.kind) && !pkg.findClass(m.kind))
        throw Fault(want->file + ":" + std::to_string(m.line) + ": " + m.kind + " is no component of " + packageName +
                    " listed in the manifest");
  return pkg;
}

}  // namespace bindgen
