#pragma once
// Pieces the synthetic scenes of the benchmarks are built from: gradient and rounded shapes,
// emoji props, labels, looping tweens, and walks that start or count a tree's transitions.

#include <memory>
#include <string>

#include "engine/Renderer.h"
#include "gui/Component.h"
#include "gui/Image.h"
#include "gui/Shape.h"
#include "gui/TextField.h"
#include "gui/Transition.h"

namespace bench {

inline engine::ShapeSpec gradientRect(engine::Color top, engine::Color bottom) {
  engine::ShapeSpec s;
  s.fill = top;
  s.fill2 = bottom;
  s.gradient = engine::GradientDir::Vertical;
  return s;
}

inline engine::ShapeSpec roundRect(engine::Color fill, engine::Color stroke, float radius) {
  engine::ShapeSpec s;
  s.kind = engine::ShapeKind::RoundRect;
  s.fill = fill;
  s.cornerRadius = radius;
  s.stroke = stroke;
  s.strokeWidth = 3;
  return s;
}

inline gui::Ref<gui::Shape> shape(const std::string& name, engine::ShapeSpec look, gui::Rect box) {
  auto s = std::make_shared<gui::Shape>();
  s->setName(name);
  s->setShape(std::move(look));
  s->setPosition(box.x, box.y);
  s->setSize(box.w, box.h);
  return s;
}

inline gui::Ref<gui::Image> emoji(const std::string& name, const char* glyph, float x, float y, float side) {
  auto img = std::make_shared<gui::Image>();
  img->setName(name);
  img->setSource({gui::ImageSource::Kind::Emoji, glyph, {}, {}});
  img->setPosition(x, y);
  img->setSize(side, side);
  img->setPivot(0.5f, 0.5f);
  return img;
}

inline gui::Ref<gui::TextField> label(const std::string& name, const std::string& text, float x, float y, int size) {
  auto t = std::make_shared<gui::TextField>();
  t->setName(name);
  t->setText(text);
  t->setFontSize(size);
  t->setColor({90, 50, 20, 255});
  t->setPosition(x, y);
  return t;
}

// A looping tween of one child: there and back again for ever.
inline gui::TransitionItem loop(const std::string& target, gui::TransitionAction action, gui::Vec2 from, gui::Vec2 to,
                                float duration) {
  gui::TransitionItem it;
  it.target = target;
  it.action = action;
  it.tween = true;
  it.duration = duration;
  it.repeat = -1;
  it.yoyo = true;
  it.ease = gui::Ease::SineInOut;
  it.start.a = from.x, it.start.b = from.y;
  it.end.a = to.x, it.end.b = to.y;
  return it;
}

// Plays every transition of the tree for ever.
inline void playAll(gui::Object& o) {
  auto* c = dynamic_cast<gui::Component*>(&o);
  if (!c) return;
  for (const auto& t : c->transitions()) t->play(-1);
  for (const auto& child : c->children()) playAll(*child);
}

inline int countTransitions(const gui::Object& o) {
  auto* c = dynamic_cast<const gui::Component*>(&o);
  if (!c) return 0;
  int n = int(c->transitions().size());
  for (const auto& child : c->children()) n += countTransitions(*child);
  return n;
}

}  // namespace bench
