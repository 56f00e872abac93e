#include "gui/PackageParser.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "gui/detail/PackageParts.h"

namespace gui {

namespace {

using detail::Json;
using detail::JsonReader;
using detail::PackageContext;

constexpr std::string_view kScheme = "ui://";
// A url has no separator between its two ids, so this fixed length is what splits it: after the
// five characters of the scheme the package id takes offsets 5 to 12, and the item id starts at
// 13.
constexpr std::size_t kPackageIdLength = 8;

// Plain ranges instead of std::isalnum: the answer does not depend on the locale, and a negative
// char simply fails to match, where the library call would be undefined.
bool isAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// all_of is true for an empty range, so emptiness has to be tested separately.
bool allAlnum(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), isAlnum); }

// Item ids are the items' names where those allow it (`man_huangry`, `img_sky`), so '_' is let in.
bool isItemId(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return isAlnum(c) || c == '_'; });
}

// Package names double as file names and as the namespace of their binding classes.
bool isIdentifier(std::string_view s) {
  // A leading digit cannot start a C++ name: "Level_1" passes, "1_Level" does not.
  if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return isAlnum(c) || c == '_'; });
}

// The JSON library's message without its code: "line L, column C: what" for syntax errors,
// "number overflow parsing '1e999'" for numbers too large to hold.
std::string jsonMessage(const Json::exception& e) {
  std::string what = e.what();
  // Only syntax errors are cut at "line ", since another kind of message might hold that text by
  // chance.
  if (const auto at = what.find("line "); at != std::string::npos && dynamic_cast<const Json::parse_error*>(&e))
    return what.substr(at);
  // Other messages open with a bracketed code, which is dropped together with the "] " that closes
  // it.
  if (!what.empty() && what[0] == '[')
    if (const auto end = what.find("] "); end != std::string::npos) return what.substr(end + 2);
  return what;
}

// Good for one run: run() moves pkg_ out at the end.
class Parser {
 public:
  explicit Parser(std::string file) { pkg_.file = std::move(file); }

  PackageDesc run(std::string_view text) {
    Json doc;
    try {
      doc = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
      throw PackageError(pkg_.file + ": " + jsonMessage(e));
    }
    const JsonReader root(doc, "", pkg_.file);
    root.allowKeys({"name", "id", "items"});
    readHeader(root);
    const JsonReader items = root.at("items");
    indexItems(items);
    const PackageContext ctx{pkg_};
    for (std::size_t i = 0; i < items.size(); ++i) readItem(items[i], pkg_.items[i], ctx);
    // Has to come last, because the walk follows the resolved urls stored in the children.
    checkNesting(items);
    // A member is not moved implicitly on return; without std::move the whole description would be
    // copied.
    return std::move(pkg_);
  }

 private:
  void readHeader(const JsonReader& root) {
    const JsonReader name = root.at("name");
    pkg_.name = name.str();
    if (!isIdentifier(pkg_.name)) name.fail("a package name is letters, digits and '_', not \"" + pkg_.name + "\"");
    const JsonReader id = root.at("id");
    pkg_.id = id.str();
    if (pkg_.id.size() != kPackageIdLength || !allAlnum(pkg_.id))
      id.fail("a package id is eight letters or digits, not \"" + pkg_.id + "\"");
  }

  // First pass: who is who, so that any item may refer to any other.
  void indexItems(const JsonReader& items) {
    // Each maps to the index of the first holder, so that a repeat can name it: the same id in
    // items 0 and 3 fails at the second with "(also items[0])".
    std::map<std::string, std::size_t> ids, names;
    // Sized once and then filled by index: item i of the file stays item i here, which the second
    // pass and the error places in checkNesting depend on.
    pkg_.items.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      const JsonReader r = items[i];
      ItemDesc& item = pkg_.items[i];
      const JsonReader id = r.at("id");
      item.id = id.str();
      if (!isItemId(item.id)) id.fail("an item id is letters, digits and '_', not \"" + item.id + "\"");
      if (auto [it, fresh] = ids.emplace(item.id, i); !fresh)
        id.fail("duplicate item id \"" + item.id + "\" (also items[" + std::to_string(it->second) + "])");
      const JsonReader name = r.at("name");
      item.name = name.nonEmptyStr();
      if (auto [it, fresh] = names.emplace(item.name, i); !fresh)
        name.fail("duplicate item name \"" + item.name + "\" (also items[" + std::to_string(it->second) + "])");
      item.type = r.at("type").word<ItemType>("type", {{"image", ItemType::Image},
                                                       {"movieclip", ItemType::MovieClip},
                                                       {"component", ItemType::Component}});
      // A "base" on an image or a movie clip is not read here; readItem leaves that key out of the
      // lists it allows for them.
      if (item.type != ItemType::Component) continue;
      if (auto b = r.opt("base"))
        item.component.base = b->word<ComponentBase>("base", {{"component", ComponentBase::Component},
                                                              {"button", ComponentBase::Button},
                                                              {"slider", ComponentBase::Slider}});
    }
  }

  void readItem(const JsonReader& r, ItemDesc& item, const PackageContext& ctx) {
    static constexpr std::string_view common[] = {"id", "name", "type", "exported", "size"};
    if (auto e = r.opt("exported")) item.exported = e->boolean();
    switch (item.type) {
      case ItemType::Image:
        r.allowKeys(common, {"emoji", "shape", "file"});
        item.image = detail::readPicture(r, true);
        if (auto s = r.opt("size")) item.size = s->pair("[width, height]");
        break;
      case ItemType::MovieClip:
        r.allowKeys(common, {"frames", "interval", "loop"});
        item.movieClip = detail::readMovieClip(r);
        if (item.movieClip.frames.empty()) r.fail("a movie clip needs frames");
        if (auto s = r.opt("size")) item.size = s->pair("[width, height]");
        break;
      case ItemType::Component:
        readComponent(r, item.component, ctx);
        break;
    }
  }

  void readComponent(const JsonReader& r, ComponentDesc& c, const PackageContext& ctx) {
    static constexpr std::string_view common[] = {
        "id", "name", "type", "exported", "base", "size", "opaque", "clip", "controllers", "children", "transitions"};
    // The base, known since the first pass, decides which extra keys are allowed, so "title"
    // belongs to a button and "min" to a slider.
    switch (c.base) {
      case ComponentBase::Component: r.allowKeys(std::span(common)); break;
      case ComponentBase::Button: r.allowKeys(common, {"title", "icon", "mode", "selected", "sound"}); break;
      case ComponentBase::Slider: r.allowKeys(common, {"min", "max", "value"}); break;
    }
    c.size = r.at("size").pair("[width, height]");
    if (auto o = r.opt("opaque")) c.opaque = o->boolean();
    if (auto o = r.opt("clip")) c.clip = o->boolean();
    if (c.base == ComponentBase::Button) c.button = detail::readButtonProps(r, ctx);
    if (c.base == ComponentBase::Slider) c.slider = detail::readSliderProps(r);

    // One set for all three lists, so that a child cannot take the name of a controller either.
    MemberNames names;
    if (auto list = r.opt("controllers"))
      for (std::size_t i = 0; i < list->size(); ++i) {
        c.controllers.push_back(readController((*list)[i]));
        names.claim((*list)[i].at("name"), "a controller");
      }
    if (auto list = r.opt("children")) {
      for (std::size_t i = 0; i < list->size(); ++i) {
        c.children.push_back(detail::readChild((*list)[i], ctx, c.controllers));
        names.claim((*list)[i].at("name"), "a child");
      }
    }
    // Built only when all children are in place: the index holds pointers into c.children, which a
    // later push_back could leave dangling. It also lets a group name a child that stands after
    // it.
    const detail::ChildIndex children = detail::indexChildren(c);
    if (auto list = r.opt("children")) checkGroupMembers(*list, c, children);
    if (auto list = r.opt("transitions"))
      for (std::size_t i = 0; i < list->size(); ++i) {
        c.transitions.push_back(detail::readTransition((*list)[i], c, children));
        names.claim((*list)[i].at("name"), "a transition");
      }
  }

  // Controllers, children and transitions become fields of one binding class: their names
  // must differ.
  struct MemberNames {
    std::map<std::string, const char*> used;
    // emplace keeps the first holder. With a controller and a child both called "tab", the child's
    // name fails as already used by a controller.
    void claim(const JsonReader& name, const char* what) {
      auto [it, fresh] = used.emplace(name.str(), what);
      if (!fresh) name.fail("name \"" + name.str() + "\" is already used by " + it->second);
    }
  };

  static ControllerDesc readController(const JsonReader& r) {
    r.allowKeys({"name", "pages", "selected"});
    ControllerDesc c;
    c.name = r.at("name").nonEmptyStr();
    const JsonReader pages = r.at("pages");
    // With no pages, the default selection 0 would point at nothing and the index range below
    // would be 0 to -1.
    if (pages.size() == 0) pages.fail("a controller needs at least one page");
    std::unordered_set<std::string> seen;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      std::string page = pages[i].str();
      if (!seen.insert(page).second) pages[i].fail("duplicate page \"" + page + "\"");
      c.pages.push_back(std::move(page));
    }
    // Either a page name or an index: for pages "up" and "down", both "down" and 1 give 1. A
    // string is always taken as a name, so "1" only matches a page called "1". Left out, page 0
    // stays selected.
    if (auto s = r.opt("selected")) {
      if (s->isString()) {
        auto it = std::find(c.pages.begin(), c.pages.end(), s->str());
        if (it == c.pages.end()) s->fail("no page \"" + s->str() + "\"");
        c.selected = static_cast<int>(it - c.pages.begin());
      } else {
        c.selected = s->integer(0, static_cast<int>(c.pages.size()) - 1);
      }
    }
    return c;
  }

  // c.children[i] was read from list[i], one for one, so the same index finds the place to blame.
  static void checkGroupMembers(const JsonReader& list, const ComponentDesc& c, const detail::ChildIndex& children) {
    for (std::size_t i = 0; i < c.children.size(); ++i) {
      const auto& members = c.children[i].members;
      for (std::size_t k = 0; k < members.size(); ++k) {
        // Names are unique among the children by now: a member is found unless it is the group.
        const auto it = children.find(members[k]);
        const bool found = it != children.end() && it->second != &c.children[i];
        if (!found) list[i].at("members")[k].fail("no child \"" + members[k] + "\" in this component");
      }
    }
  }

  // The target drives the walk; child and key only serve to point the error message at the right
  // member.
  struct Edge {
    std::size_t target, child;
    const char* key;  // the child's member that names the target
  };

  // Components made of components of this package must not contain themselves, nor nest
  // deeper than kMaxNesting. A component child, a loader showing a component, a list's default
  // items and a button's icon are all built with the component. Walks the graph without
  // recursion.
  void checkNesting(const JsonReader& items) const {
    const std::size_t n = pkg_.items.size();
    std::vector<std::vector<Edge>> edges(n);
    std::map<std::string, std::size_t> byUrl;
    // The same form that PackageContext::resolve returns, so stored references can be compared as
    // plain strings.
    for (std::size_t i = 0; i < n; ++i) byUrl.emplace("ui://" + pkg_.id + pkg_.items[i].id, i);
    // Adds no edge for an item that is not a component or a url outside this package. Loops
    // through other packages are left to the registry, which meets them while building.
    auto link = [&](std::size_t from, std::size_t child, const std::string& url, const char* key) {
      if (auto it = byUrl.find(url); it != byUrl.end() && pkg_.items[it->second].type == ItemType::Component)
        edges[from].push_back({it->second, child, key});
    };
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t k = 0; k < pkg_.items[i].component.children.size(); ++k) {
        const auto& child = pkg_.items[i].component.children[k];
        if (componentBaseForKind(child.kind)) link(i, k, child.src, "src");
        if (child.kind == ChildKind::Loader) link(i, k, child.url, "url");
        // A default item that the package never puts in the list is not built with the component,
        // so it cannot close a loop.
        if (child.kind == ChildKind::List && child.list.items > 0) link(i, k, child.list.defaultItem, "defaultItem");
        if (child.button.icon) link(i, k, *child.button.icon, "icon");
      }

    // Open means on the current path, so reaching such a node again is a loop. Done means its
    // height is final, so a component shared by several others is walked only once.
    enum State : char { Fresh, Open, Done };
    std::vector<State> state(n, Fresh);
    // Levels from this component downwards, itself included: 1 for a component that holds no
    // other.
    std::vector<int> height(n, 1);
    struct Frame {
      std::size_t node, next;
    };
    for (std::size_t s = 0; s < n; ++s) {
      if (state[s] != Fresh) continue;
      std::vector<Frame> stack{{s, 0}};
      state[s] = Open;
      while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next < edges[top.node].size()) {
          // The edge is copied and `next` advanced before the push below, which may reallocate the
          // stack and leave `top` dangling; hence also the `continue`.
          const Edge e = edges[top.node][top.next++];
          if (state[e.target] == Open) failCycle(items, stack, e);
          if (state[e.target] == Fresh) {
            state[e.target] = Open;
            stack.push_back({e.target, 0});
          }
          continue;
        }
        // All targets are Done by now, so their heights are final. A button alone is 1, a window
        // holding it 2, a panel holding the window 3.
        for (const Edge& e : edges[top.node]) height[top.node] = std::max(height[top.node], height[e.target] + 1);
        // A chain of 32 components passes; the 33rd level fails, and the blame falls on the
        // component whose height first goes over.
        if (height[top.node] > PackageParser::kMaxNesting)
          items[top.node].fail("components nest deeper than " + std::to_string(PackageParser::kMaxNesting) + " levels");
        state[top.node] = Done;
        stack.pop_back();
      }
    }
  }

  // A template because the walk's Frame type is local to checkNesting and cannot be named here.
  template <class Stack>
  [[noreturn]] void failCycle(const JsonReader& items, const Stack& stack, const Edge& e) const {
    std::string path;
    bool inCycle = false;
    // Components below the target on the stack only lead to the loop and are left out: with A, B,
    // C open and C holding B, the path reads "B > C > B".
    for (const auto& f : stack) {
      inCycle = inCycle || f.node == e.target;
      if (inCycle) path += pkg_.items[f.node].name + " > ";
    }
    path += pkg_.items[e.target].name;
    // The blamed child is the one that closes the loop, in the component on top of the stack.
    const std::size_t from = stack.back().node;
    items[from].at("children")[e.child].at(e.key).fail("component \"" + pkg_.items[e.target].name +
                                                        "\" contains itself (" + path + ")");
  }

  PackageDesc pkg_;
};

}  // namespace

PackageDesc PackageParser::parse(std::string_view json, std::string_view fileName) {
  try {
    return Parser(std::string(fileName)).run(json);
  } catch (const Json::exception& e) {  // the readers check types first; this is a safety net
    throw PackageError(std::string(fileName) + ": " + jsonMessage(e));
  }
}

bool isPackageURL(std::string_view url) {
  // The length test comes first, as substr throws when its start lies past the end. It also
  // demands at least one character of item id: the scheme and package id alone are 13 characters
  // and are refused.
  if (url.size() <= kScheme.size() + kPackageIdLength || url.substr(0, kScheme.size()) != kScheme) return false;
  return allAlnum(url.substr(kScheme.size(), kPackageIdLength)) && isItemId(url.substr(kScheme.size() + kPackageIdLength));
}

// The result is a view into the caller's characters and lives no longer than they do.
std::string_view urlPackageId(std::string_view url) {
  return isPackageURL(url) ? url.substr(kScheme.size(), kPackageIdLength) : std::string_view{};
}

std::string_view urlItemId(std::string_view url) {
  return isPackageURL(url) ? url.substr(kScheme.size() + kPackageIdLength) : std::string_view{};
}

namespace detail {

// Takes a full url, an item id or an item name and returns the full url. `local` is set to the
// item when it belongs to this package and stays null for another package's item.
std::string PackageContext::resolve(const JsonReader& r, const ItemDesc** local) const {
  *local = nullptr;
  const std::string ref = r.nonEmptyStr();
  if (ref.rfind(kScheme, 0) == 0) {
    if (!isPackageURL(ref)) r.fail("not an item url: \"" + ref + "\"");
    // Another package cannot be looked into from here, so its url goes through with only its form
    // checked; whether the item exists shows when the registry creates it.
    if (urlPackageId(ref) != pkg.id) return ref;
    *local = pkg.findById(urlItemId(ref));
    if (!*local) r.fail("no item with id \"" + std::string(urlItemId(ref)) + "\" in this package");
    return ref;
  }
  *local = pkg.findById(ref);
  // Ids win over names: where one item has the id "sky" and another the name "sky", the reference
  // means the first.
  if (!*local) *local = pkg.findByName(ref);
  if (!*local) r.fail("no item \"" + ref + "\" in this package");
  return std::string(kScheme) + pkg.id + (*local)->id;
}

}  // namespace detail

}  // namespace gui
