// Gears (per-page property values) and transitions (timelines) of components.
#include <algorithm>

#include "gui/detail/PackageParts.h"

namespace gui::detail {

namespace {

// ---- gears ------------------------------------------------------------------------------

GearValue readGearValue(const JsonReader& r, GearType type) {
  // There is no default case, so a value outside the enumerators drops out of the switch to the
  // fail below, which never returns. Each case yields a different type, and GearValue takes
  // whichever one the gear's type calls for.
  switch (type) {
    case GearType::Display: return r.boolean();
    case GearType::XY: return r.pair();
    case GearType::Size: return r.pair("[width, height]");
    case GearType::Scale:
      // One number scales both axes alike: 1.5 reads as {1.5, 1.5}.
      if (r.isNumber()) return Vec2{r.num(), r.num()};
      return r.pair("[scaleX, scaleY] or a number");
    case GearType::Look: {
      r.allowKeys({"alpha", "rotation", "grayed"});
      // Keys left out keep the values GearLook starts with, so a page that gives only alpha still
      // carries a full look.
      GearLook look;
      if (auto v = r.opt("alpha")) look.alpha = v->num(0, 1);
      if (auto v = r.opt("rotation")) look.rotation = v->num();
      if (auto v = r.opt("grayed")) look.grayed = v->boolean();
      return look;
    }
    case GearType::Text: return r.str();
    case GearType::Color: return r.color();
  }
  r.fail("unknown gear type");
}

// A page is named by its name or, failing that, by its index ("0", "1", ...).
int pageIndex(const JsonReader& where, const ControllerDesc& c, const std::string& key) {
  // Names go first, so a page named like a number hides that index: with pages "1" and "a", the
  // key "1" gives index 0, not 1.
  auto it = std::find(c.pages.begin(), c.pages.end(), key);
  if (it != c.pages.end()) return static_cast<int>(it - c.pages.begin());
  // The empty check is needed because all_of accepts an empty range and stoi would throw on it. At
  // most five digits pass, so stoi sees 99999 at the highest and cannot overflow.
  const bool digits = !key.empty() && key.size() < 6 && std::all_of(key.begin(), key.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
  if (digits && std::stoi(key) < static_cast<int>(c.pages.size())) return std::stoi(key);
  where.fail("no page \"" + key + "\" in controller \"" + c.name + "\"");
}

void readGearPages(const JsonReader& pages, const ControllerDesc& c, GearDesc& g) {
  // Display gears may just list the pages on which the child shows.
  if (pages.isArray() && g.type == GearType::Display) {
    // Listed pages get true; the others get no entry and fall back to the false that readGear sets
    // as the default. Elements are read as strings, so an index has to be written "0", not 0.
    for (std::size_t i = 0; i < pages.size(); ++i) g.pages.emplace_back(pageIndex(pages[i], c, pages[i].str()), true);
    return;
  }
  // An array given for any gear but a display one ends here, before its entries are taken for key
  // and value pairs.
  pages.expectObject();
  for (auto it = pages.json().begin(); it != pages.json().end(); ++it) {
    const std::string& key = it.key();
    // Keys starting with '_' are notes, as in allowKeys. In this object form a page whose own name
    // starts with '_' can therefore be given only by its index.
    if (!key.empty() && key[0] == '_') continue;
    const JsonReader value = pages.at(key);
    g.pages.emplace_back(pageIndex(value, c, key), readGearValue(value, g.type));
  }
}

// ---- transitions -------------------------------------------------------------------------

bool canTween(TransitionAction a) {
  // Shake is absent although it lasts for a time: it has no start and end to go between. An action
  // added here also needs readTransitionItem to cope with a missing start.
  switch (a) {
    case TransitionAction::XY:
    case TransitionAction::Size:
    case TransitionAction::Scale:
    case TransitionAction::Pivot:
    case TransitionAction::Rotation:
    case TransitionAction::Alpha:
    case TransitionAction::Color: return true;
    default: return false;
  }
}

// A pair whose entries may be null: a null keeps the target's current value.
void readOptionalPair(const JsonReader& r, TransitionValue& v, const char* shape) {
  if (!r.isArray() || r.json().size() != 2) r.fail(std::string("expected ") + shape);
  // For [null, 40] aSet is false, bSet is true and b is 40; a is left as it was and must not be
  // read without looking at aSet.
  v.aSet = !r[0].isNull();
  v.bSet = !r[1].isNull();
  if (v.aSet) v.a = r[0].num();
  if (v.bSet) v.b = r[1].num();
}

// The result points into the component's controllers, so it holds only while that vector is
// unchanged.
const ControllerDesc* findController(const ComponentDesc& c, const std::string& name) {
  for (const auto& ctl : c.controllers)
    if (ctl.name == name) return &ctl;
  return nullptr;
}

// `child` is the item's target (null: the component itself).
TransitionValue readTransitionValue(const JsonReader& r, TransitionAction a, const ComponentDesc& owner,
                                    const ChildDesc* child) {
  // Each action fills only its own fields and leaves the others at their initial values, so a
  // reader of the result has to know the action to tell which fields count.
  TransitionValue v;
  switch (a) {
    case TransitionAction::XY: readOptionalPair(r, v, "[x, y]"); break;
    case TransitionAction::Size: readOptionalPair(r, v, "[width, height]"); break;
    case TransitionAction::Pivot: readOptionalPair(r, v, "[x, y] in 0..1"); break;
    case TransitionAction::Scale:
      if (r.isNumber()) {
        v.a = v.b = r.num();
      } else {
        readOptionalPair(r, v, "[scaleX, scaleY] or a number");
      }
      break;
    case TransitionAction::Rotation:
    case TransitionAction::Shake: v.a = r.num(); break;
    case TransitionAction::Alpha: v.a = r.num(0, 1); break;
    case TransitionAction::Visible: v.flag = r.boolean(); break;
    case TransitionAction::Color: v.color = r.color(); break;
    case TransitionAction::Animation:
      // A bare true or false is short for the "playing" key and leaves the frame at its initial
      // value.
      if (r.isBool()) {
        v.flag = r.boolean();
        break;
      }
      r.allowKeys({"playing", "frame"});
      if (auto p = r.opt("playing")) v.flag = p->boolean();
      if (auto f = r.opt("frame")) v.frame = f->integer(0, 1 << 20);
      break;
    case TransitionAction::Controller: {
      r.allowKeys({"controller", "page"});
      const JsonReader name = r.at("controller");
      v.text = name.nonEmptyStr();
      const JsonReader page = r.at("page");
      // A page name goes to text2 and an index to frame. Unlike in gears, the string "0" is
      // matched here only as a name, never as an index.
      if (page.isString()) {
        v.text2 = page.str();
      } else {
        v.frame = page.integer(0, 1 << 20);
      }
      // A child component's controllers are its item's business; the component's own are checked.
      if (child) break;
      // The owner's controllers are read before its transitions, so both names can be checked now.
      // With two pages, index 1 passes and index 2 is refused.
      const ControllerDesc* ctl = findController(owner, v.text);
      if (!ctl) name.fail("no controller \"" + v.text + "\" in this component");
      if (page.isString() && std::find(ctl->pages.begin(), ctl->pages.end(), v.text2) == ctl->pages.end())
        page.fail("no page \"" + v.text2 + "\" in controller \"" + ctl->name + "\"");
      if (!page.isString() && v.frame >= static_cast<int>(ctl->pages.size()))
        page.fail("no page " + std::to_string(v.frame) + " in controller \"" + ctl->name + "\"");
      break;
    }
    case TransitionAction::Sound: v.text = r.nonEmptyStr(); break;
    // readTransitionItem deals with labels before it reads any value, so this case only completes
    // the switch.
    case TransitionAction::Label: r.fail("a label item takes no value"); break;
  }
  return v;
}

const ChildDesc* findChild(const ChildIndex& children, const std::string& name) {
  const auto it = children.find(name);
  return it == children.end() ? nullptr : it->second;
}

// The order matters: the action decides which targets are allowed, whether the item may tween and
// how its values are read, and the target decides whether a controller's page is checked here.
TransitionItem readTransitionItem(const JsonReader& r, const ComponentDesc& owner, const ChildIndex& children) {
  r.allowKeys({"time", "target", "type", "label", "tween", "duration", "ease", "repeat", "yoyo", "start", "end", "value"});
  TransitionItem item;
  const ChildDesc* target = nullptr;
  if (auto v = r.opt("time")) item.time = v->num(0, 1e6f);
  if (auto v = r.opt("label")) item.label = v->nonEmptyStr();
  if (auto v = r.opt("type")) {
    item.action = v->word<TransitionAction>("type", {{"xy", TransitionAction::XY},
                                                     {"size", TransitionAction::Size},
                                                     {"scale", TransitionAction::Scale},
                                                     {"pivot", TransitionAction::Pivot},
                                                     {"rotation", TransitionAction::Rotation},
                                                     {"alpha", TransitionAction::Alpha},
                                                     {"visible", TransitionAction::Visible},
                                                     {"color", TransitionAction::Color},
                                                     {"animation", TransitionAction::Animation},
                                                     {"controller", TransitionAction::Controller},
                                                     {"sound", TransitionAction::Sound},
                                                     {"shake", TransitionAction::Shake},
                                                     {"label", TransitionAction::Label}});
  } else if (!r.opt("label")) {
    r.fail("missing \"type\"");
  }
  if (item.action == TransitionAction::Label && item.label.empty()) r.fail("a label item needs a label");

  if (auto v = r.opt("target")) {
    item.target = v->str();
    // An empty target means the component itself, the same as leaving it out, and keeps child
    // null. Only a name that is given and not found is a fault.
    const ChildDesc* child = item.target.empty() ? nullptr : findChild(children, item.target);
    if (!item.target.empty() && !child) v->fail("no child \"" + item.target + "\" in this component");
    if (item.action == TransitionAction::Animation && (!child || child->kind != ChildKind::MovieClip))
      v->fail("an animation item needs a movie clip target");
    if (item.action == TransitionAction::Controller && child && !componentBaseForKind(child->kind))
      v->fail("a controller item needs a component target, or none for the component's own controllers");
    target = child;
  } else if (item.action == TransitionAction::Animation) {
    r.fail("an animation item needs a movie clip target");
  }

  if (auto v = r.opt("tween")) item.tween = v->boolean();
  if (item.tween && !canTween(item.action)) r.at("tween").fail("this type of item cannot tween");
  // A shake takes a duration but is no tween: it is given a single value, and ease, repeat and
  // yoyo are refused for it.
  const bool timed = item.tween || item.action == TransitionAction::Shake;
  // Set before the key is read, so a written duration wins, 0 included, and untimed items never
  // get this default.
  if (timed) item.duration = 0.3f;
  if (auto v = r.opt("duration")) {
    if (!timed) v->fail("only tweens and shakes take a duration");
    item.duration = v->num(0, 1e6f);
  }
  if (auto v = r.opt("ease")) item.ease = v->ease();
  if (auto v = r.opt("repeat")) item.repeat = v->integer(-1, 1 << 20);
  if (auto v = r.opt("yoyo")) item.yoyo = v->boolean();
  // Presence is what counts, not the value: even "yoyo": false is a fault on an item that does not
  // tween.
  if ((r.opt("ease") || r.opt("repeat") || r.opt("yoyo")) && !item.tween) r.fail("ease, repeat and yoyo belong to tweens");

  // A null member counts as absent, so "start": null on a tween is the same as giving no start.
  const auto start = r.opt("start"), end = r.opt("end"), value = r.opt("value");
  if (item.action == TransitionAction::Label) {
    if (start || end || value) r.fail("a label item takes no value");
    return item;
  }
  if (item.tween) {
    if (value) value->fail("a tween goes from start to end; use those");
    if (!end) r.fail("a tween needs an end");
    item.end = readTransitionValue(*end, item.action, owner, target);
    if (start) {
      item.start = readTransitionValue(*start, item.action, owner, target);
    } else if (item.action == TransitionAction::Color) {
      // A missing start is expressed by clearing aSet and bSet, which speak for a and b only; a
      // colour has no such flag, so it must be given.
      r.fail("a colour tween needs a start");
    } else {
      item.start.aSet = item.start.bSet = false;  // from wherever the target is
    }
    return item;
  }
  if (end) end->fail("only tweens take an end");
  // An item that does not tween may call its one value either "value" or "start".
  if (start && value) value->fail("give value or start, not both");
  if (!start && !value) r.fail("missing \"value\"");
  item.start = readTransitionValue(start ? *start : *value, item.action, owner, target);
  // Both ends hold the same value, so it can be read from either one.
  item.end = item.start;
  return item;
}

}  // namespace

GearDesc readGear(const JsonReader& r, const std::vector<ControllerDesc>& controllers) {
  r.allowKeys({"type", "controller", "pages", "default", "tween"});
  GearDesc g;
  g.type = r.at("type").word<GearType>("gear type", {{"display", GearType::Display},
                                                     {"xy", GearType::XY},
                                                     {"size", GearType::Size},
                                                     {"look", GearType::Look},
                                                     {"scale", GearType::Scale},
                                                     {"text", GearType::Text},
                                                     {"color", GearType::Color}});
  const JsonReader ctlName = r.at("controller");
  g.controller = ctlName.str();
  // The index stored below is the controller's position in this vector, so the order of the
  // controllers must not change afterwards.
  auto ctl = std::find_if(controllers.begin(), controllers.end(), [&](const ControllerDesc& c) { return c.name == g.controller; });
  if (ctl == controllers.end()) ctlName.fail("no controller \"" + g.controller + "\" in this component");
  g.controllerIndex = static_cast<int>(ctl - controllers.begin());
  // Page keys are resolved against the controller just found and values are read by g.type, so
  // both have to be known by now.
  readGearPages(r.at("pages"), *ctl, g);
  if (auto d = r.opt("default")) g.defaultValue = readGearValue(*d, g.type);
  // A display gear shows its child only where a page says so.
  if (!g.defaultValue && g.type == GearType::Display) g.defaultValue = false;
  if (auto t = r.opt("tween")) {
    // Tested before the value is looked at, so even "tween": false is refused on these two types.
    if (g.type == GearType::Display || g.type == GearType::Text) t->fail(std::string("a ") + gearTypeName(g.type) + " gear cannot tween");
    if (t->isBool()) {
      g.tween = t->boolean();
    } else {
      t->allowKeys({"duration", "ease"});
      // The object form turns the tween on by itself: {} tweens with the duration and ease
      // GearDesc starts with.
      g.tween = true;
      if (auto v = t->opt("duration")) g.duration = v->num(0, 1e6f);
      if (auto v = t->opt("ease")) g.ease = v->ease();
    }
  }
  return g;
}

// The keys are views of the children's names and the values point at the children themselves, so
// c.children must not grow, move or be renamed while the index is in use.
ChildIndex indexChildren(const ComponentDesc& c) {
  ChildIndex index;
  index.reserve(c.children.size());
  // The first of a name, as a scan from the front would find it.
  for (const auto& child : c.children) index.emplace(child.name, &child);
  return index;
}

TransitionDesc readTransition(const JsonReader& r, const ComponentDesc& c, const ChildIndex& children) {
  r.allowKeys({"name", "autoPlay", "autoPlayTimes", "autoPlayDelay", "items"});
  TransitionDesc t;
  t.name = r.at("name").nonEmptyStr();
  if (auto v = r.opt("autoPlay")) t.autoPlay = v->boolean();
  if (auto v = r.opt("autoPlayTimes")) {
    t.autoPlayTimes = v->integer(-1, 1 << 20);
    // The range above lets 0 through, between -1 and the counts, so it is refused separately.
    if (t.autoPlayTimes == 0) v->fail("plays are -1 (for ever) or a count from 1");
  }
  if (auto v = r.opt("autoPlayDelay")) t.autoPlayDelay = v->num(0, 1e6f);
  // Items keep the order of the file and are not sorted by time. Without "items" the transition is
  // valid and empty.
  if (auto items = r.opt("items"))
    for (std::size_t i = 0; i < items->size(); ++i) t.items.push_back(readTransitionItem((*items)[i], c, children));
  return t;
}

}  // namespace gui::detail
