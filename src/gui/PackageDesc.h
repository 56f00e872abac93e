#pragma once
// The parsed form of a UI package file (docs/ui-packages.md): plain data that the parser has
// checked and the component constructor builds from. No toolkit objects live here, so tools
// (the binding generator) can read packages without a running game.

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "gui/ImageSource.h"
#include "gui/Transition.h"
#include "gui/Types.h"

namespace gui {

enum class ItemType { Image, MovieClip, Component };
// The class a component item is built as (binding classes derive from it).
enum class ComponentBase { Component, Button, Slider };
enum class ChildKind { Image, Shape, Text, Group, List, Loader, MovieClip, Component, Button, Slider };

// Lower-case words as written in package files ("image", "movieclip", "button", ...).
const char* itemTypeName(ItemType t);
const char* componentBaseName(ComponentBase b);
const char* childKindName(ChildKind k);
// The base a component item must have to be created as a child of this kind (none: the kind
// is not made from a component item).
std::optional<ComponentBase> componentBaseForKind(ChildKind k);
// The child kind that creates items of this base.
ChildKind childKindForBase(ComponentBase b);

struct ControllerDesc {
  std::string name;
  std::vector<std::string> pages;
  int selected = 0;
};

// ---- gears ------------------------------------------------------------------------------

enum class GearType { Display, XY, Size, Look, Scale, Text, Color };
const char* gearTypeName(GearType t);

// A look value; a field the file leaves out takes the gear's default.
struct GearLook {
  std::optional<float> alpha, rotation;
  std::optional<bool> grayed;
  friend bool operator==(const GearLook&, const GearLook&) = default;
};

// Display: bool (visible); XY, Size, Scale: Vec2; Look: GearLook; Text: string; Color: Color.
using GearValue = std::variant<bool, Vec2, GearLook, std::string, Color>;

struct GearDesc {
  GearType type = GearType::Display;
  std::string controller;  // a controller of the component that holds the child
  int controllerIndex = 0;
  std::vector<std::pair<int, GearValue>> pages;  // page index -> value, in file order
  std::optional<GearValue> defaultValue;         // none: the child's own value as built
  bool tween = false;
  float duration = 0.3f;
  Ease ease = kDefaultEase;
};

// ---- widget properties (each optional: what the file leaves out keeps the widget's default)

enum class TextAutoSize { None, Both, Height };
enum class ImageFill { None, Horizontal, Vertical, Radial360 };
enum class LoaderFillMode { None, Scale, ScaleFree };
enum class ListLayoutMode { SingleColumn, SingleRow, FlowHorizontal, FlowVertical };
enum class ButtonModeDesc { Common, Check, Radio };

struct TextProps {
  std::string text;
  std::string font;  // empty: the toolkit's default font
  int fontSize = 24;
  Color color{0, 0, 0, 255};
  engine::HAlign align = engine::HAlign::Left;
  engine::VAlign valign = engine::VAlign::Top;
  bool wrap = false;
  TextAutoSize autoSize = TextAutoSize::Both;
  bool bold = false;
  Color outline{0, 0, 0, 0};
  int outlineWidth = 0;
};

struct ImageFillDesc {
  ImageFill method = ImageFill::None;
  int origin = 0;
  bool clockwise = true;
  float amount = 1;
};

struct ButtonProps {
  std::optional<std::string> title, icon, sound;
  std::optional<ButtonModeDesc> mode;
  std::optional<bool> selected;
  // When clicked, selects this page of this controller of the parent (or nearest ancestor).
  std::optional<std::pair<std::string, std::string>> pageOnPress;
};

struct SliderProps {
  std::optional<float> min, max, value;
};

struct ListProps {
  std::string defaultItem;  // ui:// url
  ListLayoutMode layout = ListLayoutMode::SingleColumn;
  int columns = 0, lines = 0;
  float lineGap = 0, columnGap = 0;
  int items = 0;  // default items the package puts in the list
};

// A movie clip's pictures.
struct MovieClipDesc {
  std::vector<ImageSource> frames;
  float interval = 0.1f;  // seconds per frame
  bool loop = true;
};

// ---- children -----------------------------------------------------------------------------

struct ChildDesc {
  std::string name;
  ChildKind kind = ChildKind::Image;
  // The item this child is made from: a full ui:// url (items of this package too). Empty for
  // kinds described inline (shape, text, group, list, loader) and for inline pictures.
  std::string src;

  Vec2 xy;
  std::optional<Vec2> size;  // none: the item's size (or the kind's own default)
  Vec2 pivot;
  bool pivotAsAnchor = false;
  Vec2 scale{1, 1};
  float rotation = 0;
  float alpha = 1;
  bool visible = true;
  bool touchable = true;
  bool grayed = false;

  // image: an inline picture (when src is empty), tint and fill
  ImageSource image;
  std::optional<Color> color;  // image tint, shape fill, text colour override
  ImageFillDesc fill;
  // shape
  engine::ShapeSpec shape;
  // text
  TextProps text;
  // loader
  std::string url;  // ui:// url or empty
  LoaderFillMode loaderFill = LoaderFillMode::Scale;
  // movie clip: inline frames (when src is empty), play state
  MovieClipDesc movieClip;
  bool playing = true;
  int frame = 0;
  // list
  ListProps list;
  // button / slider children
  ButtonProps button;
  SliderProps slider;
  // group
  std::vector<std::string> members;

  std::vector<GearDesc> gears;
};

// ---- transitions -------------------------------------------------------------------------

struct TransitionDesc {
  std::string name;
  bool autoPlay = false;
  int autoPlayTimes = -1;
  float autoPlayDelay = 0;
  std::vector<TransitionItem> items;
};

// ---- items and packages ------------------------------------------------------------------

struct ComponentDesc {
  ComponentBase base = ComponentBase::Component;
  Vec2 size;
  std::optional<bool> opaque;  // none: the base's own default (buttons are opaque)
  std::optional<bool> clip;
  std::vector<ControllerDesc> controllers;
  std::vector<ChildDesc> children;
  std::vector<TransitionDesc> transitions;
  ButtonProps button;  // base button: mode, title, icon, sound
  SliderProps slider;  // base slider: min, max, value
};

struct ItemDesc {
  std::string id;    // item id, unique in the package
  std::string name;  // item name, unique in the package
  ItemType type = ItemType::Image;
  bool exported = true;
  std::optional<Vec2> size;  // images and movie clips: natural size (components: component.size)
  ImageSource image;         // Image
  MovieClipDesc movieClip;
  ComponentDesc component;
};

// Whether a child of this kind can be made from the item (an image child from an image item, a
// button child from a button component, ...).
bool kindFitsItem(ChildKind kind, const ItemDesc& item);
// "an image", "a movie clip", "a component", "a button", "a slider": what an item is, and what
// a kind made from items wants.
std::string describeItem(const ItemDesc& item);
const char* describeKind(ChildKind kind);

struct PackageDesc {
  std::string name;
  std::string id;    // eight characters
  std::string file;  // where it was read from, for messages
  std::vector<ItemDesc> items;

  const ItemDesc* findById(std::string_view itemId) const;
  const ItemDesc* findByName(std::string_view itemName) const;
};

}  // namespace gui
