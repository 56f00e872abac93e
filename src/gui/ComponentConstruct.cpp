// Building a component from its package description: the toolkit's construction hook.
#include "gui/Button.h"
#include "gui/Component.h"
#include "gui/Controller.h"
#include "gui/Gear.h"
#include "gui/Group.h"
#include "gui/ObjectFactory.h"
#include "gui/PackageDesc.h"
#include "gui/PackageRegistry.h"
#include "gui/Slider.h"
#include "gui/Toolkit.h"
#include "gui/Transition.h"
#include "gui/detail/ChildSetup.h"

namespace gui {

namespace {

Ref<Object> makeChild(const ChildDesc& c, const std::string& where) {
  if (Toolkit* tk = Toolkit::current()) return tk->packages().createChild(c, where);
  // Without a running toolkit there are no packages: the child stands empty.
  Ref<Object> obj = ObjectFactory::newWidget(c.kind);
  obj->setName(c.name);
  return obj;
}

}  // namespace

// Everything is added in declaration order -- controllers, then children, then transitions --
// because binding classes take their members by position.
void Component::constructFromPackage(const ComponentDesc& desc) {
  if (isDisposed()) return;
  setSize(desc.size.x, desc.size.y);
  if (desc.opaque) setOpaque(*desc.opaque);
  if (desc.clip) setClipChildren(*desc.clip);

  for (const auto& c : desc.controllers) {
    auto ctl = std::make_shared<Controller>(c.name, c.pages);
    addController(ctl);
    ctl->setSelectedIndexSilently(c.selected);
  }

  const std::string where = item().packageName + "." + item().itemName;
  std::vector<Ref<Object>> made;
  made.reserve(desc.children.size());
  for (const auto& c : desc.children) {
    Ref<Object> child = makeChild(c, where);
    detail::setUpChild(*child, c);
    addChild(child);
    made.push_back(std::move(child));
  }

  for (std::size_t i = 0; i < made.size(); ++i)
    if (auto* g = dynamic_cast<Group*>(made[i].get())) g->setMembers(desc.children[i].members);

  std::vector<Ref<Gear>> built;
  for (std::size_t i = 0; i < made.size(); ++i)
    for (const auto& g : desc.children[i].gears)
      if (auto gear = ObjectFactory::newGear(g, made[i], getControllerAt(g.controllerIndex))) {
        addGear(gear);
        built.push_back(std::move(gear));
      }
  // Children start as their controllers' selected pages show them.
  for (auto& g : built) g->apply(false);

  const WeakRef<Component> owner = std::static_pointer_cast<Component>(weak_from_this().lock());
  for (const auto& t : desc.transitions) {
    auto tr = std::make_shared<Transition>(owner, t.name);
    for (const auto& item : t.items) tr->addItem(item);
    if (t.autoPlay) tr->setAutoPlay(true, t.autoPlayTimes, t.autoPlayDelay);
    addTransition(std::move(tr));
  }

  if (auto* b = dynamic_cast<Button*>(this)) detail::applyButtonProps(*b, desc.button);
  if (auto* s = dynamic_cast<Slider*>(this)) detail::applySliderProps(*s, desc.slider);
}

}  // namespace gui
