#include "gui/PackageRegistry.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/TextAssets.h"
#include "gui/Component.h"
#include "gui/Image.h"
#include "gui/MovieClip.h"
#include "gui/ObjectFactory.h"
#include "gui/PackageParser.h"
#include "gui/Toolkit.h"

namespace gui {

namespace {

// Package names reach the file system; only plain names may.
bool safePackageName(std::string_view name) {
  // The explicit length keeps the NUL character in the set; built from the literal alone, the view
  // would end before it. ".." is refused anywhere in the name, so "a..b" fails too.
  return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

std::optional<std::string> readFile(const std::string& path) {
  std::error_code ec;
  // The error_code overload answers false where the other would throw. Directories are turned away
  // here because some platforms let a stream open them.
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Catches a file that did not open. An empty file comes back as an empty string, not as nullopt:
  // copying nothing sets the fail bit on `text`, which is not tested, and leaves `in` good.
  if (!in && !in.eof()) return std::nullopt;
  return std::move(text).str();
}

// Pictures and clips without a size of their own.
constexpr Vec2 kDefaultPictureSize{100, 100};
// Components built inside components, across packages too; deeper is a loop in the data.
constexpr int kMaxBuildDepth = 2 * PackageParser::kMaxNesting;
// Items made for one outermost creation. Lists of lists of lists multiply; a package that
// asks for more than this is a mistake, and the rest stands in empty.
constexpr int kMaxBuildItems = 20000;

}  // namespace

struct PackageRegistry::Impl {
  struct Entry {
    // Declared: known by name and id, its file not read yet. Failed: its load was refused (the
    // log says why); it answers as missing until addPackage tries again.
    enum class State { Declared, Loaded, Failed };
    State state = State::Loaded;
    std::string declaredId;  // the id its file must hold; empty when it was never declared
    PackageDesc desc;
    // Both point into desc.items of the same entry, so desc must not change once they are filled.
    std::map<std::string, const ItemDesc*, std::less<>> byId, byName;
  };

  Toolkit& tk;
  // Owns the entries. Each sits behind a unique_ptr, so its address holds while the map grows and
  // byId can keep plain pointers to it.
  std::map<std::string, std::unique_ptr<Entry>, std::less<>> byName;
  std::map<std::string, Entry*, std::less<>> byId;
  ObjectFactory factory;
  // Urls of the components being built now, outermost first (loops across packages).
  std::vector<std::string> building;
  // Items made since the outermost creation began, and what it makes.
  int made = 0;
  std::string outermost;

  explicit Impl(Toolkit& t) : tk(t) {}

  void error(const std::string& msg) const { tk.app().log().error(msg); }

  // Looks without loading, for callers that must tell a declared package from a loaded one.
  Entry* known(std::string_view name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second.get();
  }

  // The entry when it is loaded, loading a declared one first; else null.
  Entry* usable(Entry* e) {
    if (e && e->state == Entry::State::Declared) loadFromAssets(std::string(e->desc.name));  // a copy: the load replaces desc
    // The state is read again after the load, which has turned Declared into Loaded or Failed.
    // Either way the next call reads no file.
    return e && e->state == Entry::State::Loaded ? e : nullptr;
  }
  Entry* entry(std::string_view name) { return usable(known(name)); }

  struct Found {
    const Entry* pkg = nullptr;
    const ItemDesc* item = nullptr;
  };
  // Can read a file, when the url belongs to a package that is only declared. The two pointers of
  // the result are both set or both null.
  Found find(std::string_view url) {
    auto pkg = byId.find(urlPackageId(url));
    if (pkg == byId.end() || !usable(pkg->second)) return {};
    auto item = pkg->second->byId.find(urlItemId(url));
    if (item == pkg->second->byId.end()) return {};
    return {pkg->second, item->second};
  }

  static ItemInfo info(const Entry& pkg, const ItemDesc& item) {
    return {pkg.desc.name, pkg.desc.id, item.name, item.id};
  }

  void declare(const std::string& name, const std::string& id) {
    // The first word on a name stands: declaring it again, even with another id, changes nothing
    // and logs nothing.
    if (known(name)) return;
    if (auto same = byId.find(id); same != byId.end()) {
      error("ui/" + name + ".json: id: package id \"" + id + "\" is already used by package \"" +
            same->second->desc.name + "\"");
      return;
    }
    auto e = std::make_unique<Entry>();
    e->state = Entry::State::Declared;
    e->declaredId = id;
    e->desc.name = name;
    e->desc.id = id;
    // Must come before the next line, which moves the entry out of `e`.
    byId.emplace(id, e.get());
    byName.emplace(name, std::move(e));
  }

  bool add(PackageDesc desc) {
    Entry* e = known(desc.name);
    // A loaded package is never replaced; the new description is dropped and the call still
    // succeeds. This keeps valid the pointers that package() and findItem() have handed out.
    if (e && e->state == Entry::State::Loaded) return true;
    // The entry already sits in byId under its declared id, so a file with another id would leave
    // urls of the new id unanswered.
    if (e && !e->declaredId.empty() && desc.id != e->declaredId) {
      error(desc.file + ": id: the file holds package id \"" + desc.id + "\", not \"" + e->declaredId + "\"");
      return false;
    }
    // A declared entry finds itself here and may go on; only another package holding the id is a
    // clash. For a new package `e` is null, so any hit counts.
    if (auto same = byId.find(desc.id); same != byId.end() && same->second != e) {
      error(desc.file + ": id: package id \"" + desc.id + "\" is already used by package \"" +
            same->second->desc.name + "\"");
      return false;
    }
    if (!e) e = byName.emplace(desc.name, std::make_unique<Entry>()).first->second.get();
    e->desc = std::move(desc);
    for (const auto& item : e->desc.items) {
      e->byId.emplace(item.id, &item);
      e->byName.emplace(item.name, &item);
    }
    e->state = Entry::State::Loaded;
    // Has no effect for a declared entry, which declare() has already put there.
    byId.emplace(e->desc.id, e);
    return true;
  }

  bool addText(std::string_view json, std::string_view fileName, std::string_view expectedName) {
    try {
      PackageDesc desc = PackageParser::parse(json, fileName);
      // Without this test, a file stored under one name and holding another would register the
      // other, and the name asked for would stay unknown. Callers with no name to expect pass an
      // empty one.
      if (!expectedName.empty() && desc.name != expectedName) {
        error(std::string(fileName) + ": name: the file holds package \"" + desc.name + "\", not \"" +
              std::string(expectedName) + "\"");
        return false;
      }
      return add(std::move(desc));
    } catch (const PackageError& e) {
      // The message already starts with the file name, so nothing is added.
      error(e.what());
      return false;
    }
  }

  bool loadFromAssets(const std::string& name);

  Ref<Object> create(const Entry& pkg, const ItemDesc& item);
};

bool PackageRegistry::Impl::loadFromAssets(const std::string& name) {
  const std::string file = "ui/" + name + ".json";
  bool loaded = false;
  // Tested before the path is put together, so that a name such as "../x" never reaches the file
  // system.
  if (!safePackageName(name)) {
    error(file + ": not a package name");
  } else {
    const std::string path = (std::filesystem::path(tk.app().assets().dir()) / file).string();
    if (const auto text = readFile(path)) {
      loaded = addText(*text, file, name);
    } else {
      error(file + ": cannot read " + path);
    }
  }
  // A declared package that cannot load is not read again at every question about it.
  if (Entry* e = known(name); !loaded && e) e->state = Entry::State::Failed;
  return loaded;
}

// Pops the build stack however construction ends (a binding class may throw).
class BuildGuard {
 public:
  // Guards must end in the reverse order of their making, as nested scopes do, because the
  // destructor pops whatever is on top.
  BuildGuard(std::vector<std::string>& stack, std::string url) : stack_(stack) { stack_.push_back(std::move(url)); }
  ~BuildGuard() { stack_.pop_back(); }
  BuildGuard(const BuildGuard&) = delete;
  BuildGuard& operator=(const BuildGuard&) = delete;

 private:
  std::vector<std::string>& stack_;
};

Ref<Object> PackageRegistry::Impl::create(const Entry& pkg, const ItemDesc& item) {
  const ItemInfo where = info(pkg, item);
  const std::string url = where.url();
  // Only components go on the stack, and only while they are constructed, so an empty stack means
  // that nobody is building and a new count begins.
  if (building.empty()) {
    made = 0;
    outermost = item.name;
  }
  // Equality logs the message once, at item 20001. Later items of the same build return null
  // silently, and createChild puts bare widgets in their place.
  if (++made == kMaxBuildItems + 1)
    error(pkg.desc.file + ": building \"" + outermost + "\" makes more than " + std::to_string(kMaxBuildItems) +
          " items; the rest stand in empty");
  if (made > kMaxBuildItems) return nullptr;
  if (item.type == ItemType::Component) {
    // The parser has refused loops within one package, so a url met again here came round through
    // another. The depth test stops chains that never repeat: with 64 components open, the next
    // one is refused.
    if (std::find(building.begin(), building.end(), url) != building.end() ||
        static_cast<int>(building.size()) >= kMaxBuildDepth) {
      error(pkg.desc.file + ": component \"" + item.name + "\" contains itself through another package");
      return nullptr;
    }
  }
  std::string complaint;
  Ref<Object> obj = factory.newForItem(url, item, complaint);
  if (!complaint.empty()) error(url + " (" + pkg.desc.name + "." + item.name + "): " + complaint);
  // Item and name are set before constructFromPackage runs, so code called during construction can
  // already read them.
  obj->setItem(where);
  obj->setName(item.name);
  switch (item.type) {
    case ItemType::Image: {
      // The static_casts in this switch rest on newForItem, which falls back to the plain class
      // when a registered one makes an object that does not fit the item.
      auto& image = static_cast<Image&>(*obj);
      image.setSource(item.image);
      const Vec2 size = item.size.value_or(kDefaultPictureSize);
      image.setSize(size.x, size.y);
      break;
    }
    case ItemType::MovieClip: {
      auto& clip = static_cast<MovieClip&>(*obj);
      clip.setFrames(item.movieClip.frames);
      clip.setInterval(item.movieClip.interval);
      clip.setLoop(item.movieClip.loop);
      const Vec2 size = item.size.value_or(kDefaultPictureSize);
      clip.setSize(size.x, size.y);
      break;
    }
    case ItemType::Component: {
      // On the stack only while its children are made. Once it is popped, the same component can
      // be built again as a sibling without looking like a loop.
      BuildGuard guard(building, url);
      static_cast<Component&>(*obj).constructFromPackage(item.component);
      break;
    }
  }
  return obj;
}

PackageRegistry::PackageRegistry(Toolkit& tk) : impl_(std::make_unique<Impl>(tk)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
PackageRegistry::~PackageRegistry() = default;

bool PackageRegistry::addPackage(const std::string& name) {
  // Asks known() and not entry(), which would load a declared package itself. A failed one falls
  // through and is read again.
  if (const auto* e = impl_->known(name); e && e->state == Impl::Entry::State::Loaded) return true;
  return impl_->loadFromAssets(name);
}

void PackageRegistry::declarePackage(const std::string& name, const std::string& id) { impl_->declare(name, id); }

// Never triggers a load, unlike hasPackage(): a package that is only declared answers false.
bool PackageRegistry::isLoaded(std::string_view name) const {
  const auto* e = impl_->known(name);
  return e && e->state == Impl::Entry::State::Loaded;
}

// The path is used as given, outside the assets folder, and the name inside the file decides what
// the package is called.
bool PackageRegistry::addPackageFile(const std::string& path) {
  const auto text = readFile(path);
  if (!text) {
    impl_->error(path + ": cannot read the file");
    return false;
  }
  return impl_->addText(*text, path, {});
}

bool PackageRegistry::addPackageText(std::string_view json, std::string_view fileName) {
  return impl_->addText(json, fileName, {});
}

// Loads a declared package to find the answer. That is possible in a const method because
// constness does not extend through impl_ to what it points at.
bool PackageRegistry::hasPackage(std::string_view name) const { return impl_->entry(name) != nullptr; }

const PackageDesc* PackageRegistry::package(std::string_view name) const {
  const auto* e = impl_->entry(name);
  return e ? &e->desc : nullptr;
}

Ref<Object> PackageRegistry::createObject(std::string_view package, std::string_view item) {
  const auto* e = impl_->entry(package);
  if (!e) return nullptr;
  auto it = e->byName.find(item);
  return it == e->byName.end() ? nullptr : impl_->create(*e, *it->second);
}

Ref<Object> PackageRegistry::createObjectFromURL(std::string_view url) {
  const auto found = impl_->find(url);
  return found.item ? impl_->create(*found.pkg, *found.item) : nullptr;
}

const ItemDesc* PackageRegistry::findItem(std::string_view url) const { return impl_->find(url).item; }

std::optional<ItemInfo> PackageRegistry::itemInfo(std::string_view url) const {
  const auto found = impl_->find(url);
  if (!found.item) return std::nullopt;
  return Impl::info(*found.pkg, *found.item);
}

// Empty when the package or the item is unknown.
std::string PackageRegistry::urlOf(std::string_view package, std::string_view item) const {
  const auto* e = impl_->entry(package);
  if (!e) return {};
  auto it = e->byName.find(item);
  return it == e->byName.end() ? std::string() : Impl::info(*e, *it->second).url();
}

// A movie clip is represented by its first frame; a component has no picture and gives nullopt.
std::optional<ImageSource> PackageRegistry::imageForURL(std::string_view url) const {
  const ItemDesc* item = findItem(url);
  if (!item) return std::nullopt;
  if (item->type == ItemType::Image) return item->image;
  if (item->type == ItemType::MovieClip && !item->movieClip.frames.empty()) return item->movieClip.frames.front();
  return std::nullopt;
}

bool PackageRegistry::isComponentURL(std::string_view url) const {
  const ItemDesc* item = findItem(url);
  return item && item->type == ItemType::Component;
}

// The url is not looked up here, so registering a class loads no package and can come before the
// package is added.
void PackageRegistry::setExtension(std::string_view url, Factory factory) { impl_->factory.setExtension(url, std::move(factory)); }

bool PackageRegistry::hasExtension(std::string_view url) const { return impl_->factory.hasExtension(url); }

// A missing item, an item of the wrong kind and a creation that was refused all end in a bare
// widget of the child's kind, so the parent still gets a child under the expected name.
Ref<Object> PackageRegistry::createChild(const ChildDesc& child, std::string_view where) {
  Ref<Object> obj;
  if (!child.src.empty()) {
    const auto found = impl_->find(child.src);
    const std::string place = std::string(where) + "." + child.name;
    if (!found.item) {
      impl_->error(place + ": no item " + child.src + " (is its package loaded?)");
    } else if (!kindFitsItem(child.kind, *found.item)) {
      // Also covers items of other packages, whose type the parser could not see when it read the
      // reference.
      impl_->error(place + ": " + child.src + " (" + found.pkg->desc.name + "." + found.item->name + ") is " +
                   describeItem(*found.item) + ", not " + describeKind(child.kind));
    } else {
      obj = impl_->create(*found.pkg, *found.item);
    }
  }
  if (!obj) obj = ObjectFactory::newWidget(child.kind);
  // Replaces the item's name, which create() has set, with the name the child has in its parent.
  obj->setName(child.name);
  return obj;
}

void PackageRegistry::reportError(const std::string& message) const { impl_->error(message); }

}  // namespace gui
