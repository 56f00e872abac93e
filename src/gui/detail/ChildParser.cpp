// Children of components and the pictures they show.
#include <algorithm>

#include "gui/PackageParser.h"
#include "gui/detail/PackageParts.h"

namespace gui::detail {

namespace {

// Keys every kind of child may carry; allowChildKeys adds each kind's own to them. A key that
// readGeometry or readChild reads for all kinds has to be listed here too, or a file that uses it
// faults as having an unknown field before the value is looked at.
constexpr std::string_view kCommonChildKeys[] = {
    "name", "kind", "xy", "size", "pivot", "pivotAsAnchor", "scale", "rotation", "alpha",
    "visible", "touchable", "grayed", "gears"};

// Called as soon as the kind is known and before the other fields are read, so a misspelt key, or
// one that belongs to another kind, faults instead of being silently dropped. Each list has to
// keep step with the keys that kind's reader looks up. Objects nested inside a child, such as an
// outline or a fill, check their own keys where they are read.
void allowChildKeys(const JsonReader& r, ChildKind kind) {
  switch (kind) {
    case ChildKind::Image: return r.allowKeys(kCommonChildKeys, {"src", "emoji", "shape", "file", "color", "fill"});
    case ChildKind::Shape: return r.allowKeys(kCommonChildKeys, {"shape"});
    case ChildKind::Text:
      return r.allowKeys(kCommonChildKeys, {"text", "font", "fontSize", "color", "align", "valign", "wrap",
                                            "autoSize", "bold", "outline"});
    case ChildKind::Group: return r.allowKeys(kCommonChildKeys, {"members"});
    case ChildKind::List:
      return r.allowKeys(kCommonChildKeys, {"defaultItem", "layout", "columns", "lines", "lineGap", "columnGap", "items"});
    // For a loader "fill" is a single word, while for an image the same key holds an object with a
    // method, origin, direction and amount.
    case ChildKind::Loader: return r.allowKeys(kCommonChildKeys, {"url", "fill"});
    case ChildKind::MovieClip:
      return r.allowKeys(kCommonChildKeys, {"src", "frames", "interval", "loop", "playing", "frame"});
    case ChildKind::Component: return r.allowKeys(kCommonChildKeys, {"src"});
    case ChildKind::Button:
      return r.allowKeys(kCommonChildKeys, {"src", "title", "icon", "mode", "selected", "pageOnPress", "sound"});
    case ChildKind::Slider: return r.allowKeys(kCommonChildKeys, {"src", "min", "max", "value"});
  }
}

ChildKind readKind(const JsonReader& r) {
  return r.word<ChildKind>("kind", {{"image", ChildKind::Image},
                                    {"shape", ChildKind::Shape},
                                    {"text", ChildKind::Text},
                                    {"group", ChildKind::Group},
                                    {"list", ChildKind::List},
                                    {"loader", ChildKind::Loader},
                                    {"movieclip", ChildKind::MovieClip},
                                    {"component", ChildKind::Component},
                                    {"button", ChildKind::Button},
                                    {"slider", ChildKind::Slider}});
}

// src: the item a child is made of, checked against the child's kind when it is in this package.
void readSource(const JsonReader& r, ChildDesc& c, const PackageContext& ctx) {
  const auto src = r.opt("src");
  const bool fromItem = componentBaseForKind(c.kind).has_value();
  // Kinds for which componentBaseForKind gives a value cannot do without an item, so a missing src
  // is a fault for them. For the rest c.src stays empty, which the later readers and setUpChild
  // take to mean that the content is given on the child itself.
  if (!src) {
    if (fromItem) r.fail(std::string("a ") + childKindName(c.kind) + " child needs a src");
    return;
  }
  const ItemDesc* local = nullptr;
  c.src = ctx.resolve(*src, &local);
  // local stays null for an item of another package, so only items of this package are held
  // against the kind here. The fault is raised on src rather than on the child, so its message
  // points at the "src" member.
  if (local && !kindFitsItem(c.kind, *local))
    src->fail("item \"" + local->name + "\" is " + describeItem(*local) + ", not " + describeKind(c.kind));
}

// A single number scales both axes alike: 2 gives {2, 2}, while [2, 1] stretches only the width.
// Anything else falls through to pair, whose fault then names both accepted forms.
Vec2 readScale(const JsonReader& r) {
  if (r.isNumber()) {
    const float s = r.num();
    return {s, s};
  }
  return r.pair("[scaleX, scaleY] or a number");
}

// Fields that are absent or null keep the defaults of ChildDesc. Whether c.size gets set matters
// beyond this function: readText derives the auto-size from it, and takesDefaultSize in the setup
// looks at it, so this has to run before the readers of the single kinds.
void readGeometry(const JsonReader& r, ChildDesc& c) {
  if (auto v = r.opt("xy")) c.xy = v->pair();
  if (auto v = r.opt("size")) c.size = v->pair("[width, height]");
  if (auto v = r.opt("pivot")) c.pivot = v->pair("[x, y] in 0..1");
  if (auto v = r.opt("pivotAsAnchor")) c.pivotAsAnchor = v->boolean();
  if (auto v = r.opt("scale")) c.scale = readScale(*v);
  if (auto v = r.opt("rotation")) c.rotation = v->num();
  if (auto v = r.opt("alpha")) c.alpha = v->num(0, 1);
  if (auto v = r.opt("visible")) c.visible = v->boolean();
  if (auto v = r.opt("touchable")) c.touchable = v->boolean();
  if (auto v = r.opt("grayed")) c.grayed = v->boolean();
}

void readText(const JsonReader& r, ChildDesc& c) {
  TextProps& t = c.text;
  if (auto v = r.opt("text")) t.text = v->str();
  if (auto v = r.opt("font")) t.font = v->str();
  if (auto v = r.opt("fontSize")) t.fontSize = v->integer(1, 512);
  if (auto v = r.opt("color")) t.color = v->color();
  if (auto v = r.opt("align"))
    t.align = v->word<engine::HAlign>(
        "align", {{"left", engine::HAlign::Left}, {"center", engine::HAlign::Center}, {"right", engine::HAlign::Right}});
  if (auto v = r.opt("valign"))
    t.valign = v->word<engine::VAlign>(
        "valign", {{"top", engine::VAlign::Top}, {"middle", engine::VAlign::Middle}, {"bottom", engine::VAlign::Bottom}});
  if (auto v = r.opt("wrap")) t.wrap = v->boolean();
  // A box given in the file is kept; without one the field fits its text.
  t.autoSize = c.size ? TextAutoSize::None : TextAutoSize::Both;
  // A word in the file wins over the mode just derived from the size. A text with size [200, 40]
  // and "height" ends up as Height, not None; without the word it would be None.
  if (auto v = r.opt("autoSize"))
    t.autoSize = v->word<TextAutoSize>(
        "autoSize", {{"none", TextAutoSize::None}, {"both", TextAutoSize::Both}, {"height", TextAutoSize::Height}});
  if (auto v = r.opt("bold")) t.bold = v->boolean();
  // The colour is required once an outline is given, but the width is not: {"color": "#000000"}
  // alone yields an outline of width 1. Setting the 1 here, and not as a general default, leaves
  // the width of texts without an outline alone.
  if (auto v = r.opt("outline")) {
    v->allowKeys({"color", "width"});
    t.outline = v->at("color").color();
    t.outlineWidth = 1;
    if (auto w = v->opt("width")) t.outlineWidth = w->integer(0, 64);
  }
}

void readImage(const JsonReader& r, ChildDesc& c) {
  // The picture is not required, because it may come from src instead. With neither, c.image stays
  // at kind None and the child is still accepted.
  c.image = readPicture(r, false);
  if (!c.src.empty() && c.image.kind != ImageSource::Kind::None)
    r.fail("an image child takes a src or a picture of its own, not both");
  if (auto v = r.opt("color")) c.color = v->color();
  if (auto f = r.opt("fill")) {
    f->allowKeys({"method", "origin", "clockwise", "amount"});
    // The method is required as soon as a fill object is present; origin, direction and amount
    // keep their defaults when left out.
    c.fill.method = f->at("method").word<ImageFill>("fill method", {{"none", ImageFill::None},
                                                                    {"horizontal", ImageFill::Horizontal},
                                                                    {"vertical", ImageFill::Vertical},
                                                                    {"radial360", ImageFill::Radial360}});
    // The range matches the four starting sides of radialFill. linearFill tells only 1 from the
    // rest, so an origin of 3 on a horizontal fill starts at the left just as 0 does.
    if (auto v = f->opt("origin")) c.fill.origin = v->integer(0, 3);
    if (auto v = f->opt("clockwise")) c.fill.clockwise = v->boolean();
    if (auto v = f->opt("amount")) c.fill.amount = v->num(0, 1);
  }
}

void readList(const JsonReader& r, ChildDesc& c, const PackageContext& ctx) {
  ListProps& l = c.list;
  if (auto v = r.opt("defaultItem")) {
    const ItemDesc* local = nullptr;
    l.defaultItem = ctx.resolve(*v, &local);
    // Only a component of this package passes; an item from another package leaves local null and
    // goes through unchecked here.
    if (local && local->type != ItemType::Component)
      v->fail("item \"" + local->name + "\" is " + describeItem(*local) + ", not a component");
  }
  if (auto v = r.opt("layout"))
    l.layout = v->word<ListLayoutMode>("layout", {{"column", ListLayoutMode::SingleColumn},
                                                  {"row", ListLayoutMode::SingleRow},
                                                  {"flowHorizontal", ListLayoutMode::FlowHorizontal},
                                                  {"flowVertical", ListLayoutMode::FlowVertical}});
  // Zero is allowed for columns and lines and stands for "not set": setUpList passes a count on
  // only when it is above zero.
  if (auto v = r.opt("columns")) l.columns = v->integer(0, 1000);
  if (auto v = r.opt("lines")) l.lines = v->integer(0, 1000);
  if (auto v = r.opt("lineGap")) l.lineGap = v->num();
  if (auto v = r.opt("columnGap")) l.columnGap = v->num();
  if (auto v = r.opt("items")) {
    l.items = v->integer(0, PackageParser::kMaxListItems);
    // Relies on defaultItem having been read above. Zero items need no default item, but with a
    // count of 3 and no defaultItem there would be nothing to build the three from.
    if (l.items > 0 && l.defaultItem.empty()) v->fail("list items need a defaultItem");
  }
}

void readLoader(const JsonReader& r, ChildDesc& c, const PackageContext& ctx) {
  if (auto v = r.opt("url")) {
    const ItemDesc* local = nullptr;
    // An empty url is legal and leaves c.url as it is, so it must not reach resolve, which expects
    // a reference to an item. The type of a local item is not examined, so local is only there to
    // satisfy the call.
    if (!v->str().empty()) c.url = ctx.resolve(*v, &local);
  }
  if (auto v = r.opt("fill"))
    c.loaderFill = v->word<LoaderFillMode>(
        "fill", {{"none", LoaderFillMode::None}, {"scale", LoaderFillMode::Scale}, {"scaleFree", LoaderFillMode::ScaleFree}});
}

void readMovieClipChild(const JsonReader& r, ChildDesc& c) {
  c.movieClip = readMovieClip(r);
  // Looks at the keys and not at c.movieClip, because a default interval or loop cannot be told
  // from one written in the file. "playing" and "frame" are left out of the test: they belong to
  // the single child and may go along with a src.
  if (!c.src.empty() && (r.opt("frames") || r.opt("interval") || r.opt("loop")))
    r.fail("a movie clip child takes a src or frames of its own, not both");
  if (auto v = r.opt("playing")) c.playing = v->boolean();
  if (auto v = r.opt("frame")) c.frame = v->integer(0, 1 << 20);
}

}  // namespace

// Serves both shape children and the "shape" member of pictures, movie clip frames included. The
// "kind" here is that of the shape, inside its own object, and has nothing to do with the kind of
// the child.
engine::ShapeSpec readShape(const JsonReader& r) {
  r.allowKeys({"kind", "fill", "fill2", "gradient", "stroke", "strokeWidth", "radius", "points", "blur"});
  engine::ShapeSpec s;
  if (auto v = r.opt("kind"))
    s.kind = v->word<engine::ShapeKind>("shape kind", {{"rect", engine::ShapeKind::Rect},
                                                       {"roundrect", engine::ShapeKind::RoundRect},
                                                       {"ellipse", engine::ShapeKind::Ellipse},
                                                       {"polygon", engine::ShapeKind::Polygon}});
  if (auto v = r.opt("fill")) s.fill = v->color();
  if (auto v = r.opt("fill2")) {
    s.fill2 = v->color();
    s.gradient = engine::GradientDir::Vertical;  // a second colour alone means a top-to-bottom blend
  }
  // Read after fill2 so that a given word overrides the vertical blend: fill2 with "horizontal"
  // blends sideways, and fill2 with "none" keeps the second colour but sets no gradient.
  if (auto v = r.opt("gradient"))
    s.gradient = v->word<engine::GradientDir>("gradient", {{"none", engine::GradientDir::None},
                                                           {"vertical", engine::GradientDir::Vertical},
                                                           {"horizontal", engine::GradientDir::Horizontal}});
  if (auto v = r.opt("stroke")) s.stroke = v->color();
  if (auto v = r.opt("strokeWidth")) s.strokeWidth = v->num(0, 1000);
  if (auto v = r.opt("radius")) s.cornerRadius = v->num(0, 10000);
  if (auto v = r.opt("blur")) s.blur = v->num(0, 256);
  if (auto v = r.opt("points"))
    for (std::size_t i = 0; i < v->size(); ++i) s.points.push_back((*v)[i].pair());
  // Tested at the end, when both kind and points are known, since the kind decides whether points
  // are needed. Other kinds may have any number of them.
  if (s.kind == engine::ShapeKind::Polygon && s.points.size() < 3) r.fail("a polygon needs at least three points");
  return s;
}

// Does not check the keys of owner, which may have many besides the picture's; that is up to the
// caller. All three members are read before the count is judged, so emoji and file together make
// given 2 and fault, instead of the later one quietly winning.
ImageSource readPicture(const JsonReader& owner, bool required) {
  ImageSource src;
  int given = 0;
  if (auto v = owner.opt("emoji")) {
    src.kind = ImageSource::Kind::Emoji;
    src.glyph = v->nonEmptyStr();
    ++given;
  }
  if (auto v = owner.opt("shape")) {
    src.kind = ImageSource::Kind::Shape;
    src.shape = readShape(*v);
    ++given;
  }
  if (auto v = owner.opt("file")) {
    src.kind = ImageSource::Kind::File;
    src.path = v->nonEmptyStr();
    ++given;
  }
  if (given > 1) owner.fail("a picture is one of emoji, shape or file");
  if (given == 0 && required) owner.fail("an image needs an emoji, a shape or a file");
  return src;
}

// Missing frames give an empty list and a missing interval or loop its default, with no fault, so
// a caller that cannot do without frames has to test for them itself.
MovieClipDesc readMovieClip(const JsonReader& owner) {
  MovieClipDesc m;
  if (auto frames = owner.opt("frames"))
    for (std::size_t i = 0; i < frames->size(); ++i) {
      const JsonReader f = (*frames)[i];
      if (f.isString()) {  // a glyph alone is the short form of {"emoji": ...}
        // Filled by position, kind first and glyph second, so reordering the members of
        // ImageSource would break this line.
        m.frames.push_back({ImageSource::Kind::Emoji, f.nonEmptyStr(), {}, {}});
        continue;
      }
      f.allowKeys({"emoji", "shape", "file"});
      // A frame must show something, hence the required picture: an empty object {} in the list
      // faults.
      m.frames.push_back(readPicture(f, true));
    }
  // The lower bound rules out zero and negative times between frames.
  if (auto v = owner.opt("interval")) m.interval = v->num(0.001f, 3600);
  if (auto v = owner.opt("loop")) m.loop = v->boolean();
  return m;
}

// Keeps "left out" apart from "set to the default", so that applyButtonProps touches only what the
// file names.
ButtonProps readButtonProps(const JsonReader& owner, const PackageContext& ctx) {
  ButtonProps b;
  if (auto v = owner.opt("title")) b.title = v->str();
  if (auto v = owner.opt("icon")) {
    const ItemDesc* local = nullptr;
    // An empty icon is stored as an empty string without being resolved. That differs from no icon
    // at all: applyButtonProps passes the empty string to setIcon but skips a missing one.
    b.icon = v->str().empty() ? std::string() : ctx.resolve(*v, &local);
  }
  if (auto v = owner.opt("sound")) b.sound = v->str();
  if (auto v = owner.opt("mode"))
    b.mode = v->word<ButtonModeDesc>(
        "mode", {{"common", ButtonModeDesc::Common}, {"check", ButtonModeDesc::Check}, {"radio", ButtonModeDesc::Radio}});
  if (auto v = owner.opt("selected")) b.selected = v->boolean();
  if (auto v = owner.opt("pageOnPress")) {
    v->allowKeys({"controller", "page"});
    // Both members are required. The controller name must not be empty while the page name may be;
    // neither is looked up here.
    b.pageOnPress = std::make_pair(v->at("controller").nonEmptyStr(), v->at("page").str());
  }
  return b;
}

SliderProps readSliderProps(const JsonReader& owner) {
  SliderProps s;
  if (auto v = owner.opt("min")) s.min = v->num();
  if (auto v = owner.opt("max")) s.max = v->num();
  if (auto v = owner.opt("value")) s.value = v->num();
  // Only compared when both ends are in the file, as a single one leaves nothing here to compare
  // it with. Equal ends, such as 5 and 5, pass.
  if (s.min && s.max && *s.min > *s.max) owner.fail("min is above max");
  return s;
}

// The order of steps matters: the kind selects the allowed keys, readSource fills c.src for the
// checks in readImage and readMovieClipChild, and readGeometry sets the size readText depends on.
// The controllers must be complete beforehand, because readGear is given them.
ChildDesc readChild(const JsonReader& r, const PackageContext& ctx, const std::vector<ControllerDesc>& controllers) {
  r.expectObject();
  ChildDesc c;
  c.name = r.at("name").nonEmptyStr();
  c.kind = readKind(r.at("kind"));
  allowChildKeys(r, c.kind);
  readSource(r, c, ctx);
  readGeometry(r, c);
  switch (c.kind) {
    case ChildKind::Image: readImage(r, c); break;
    case ChildKind::Shape: c.shape = readShape(r.at("shape")); break;
    case ChildKind::Text: readText(r, c); break;
    case ChildKind::Group:
      // Members are stored by name only, since siblings further down the file have not been read
      // at this point.
      if (auto m = r.opt("members"))
        for (std::size_t i = 0; i < m->size(); ++i) c.members.push_back((*m)[i].nonEmptyStr());
      break;
    case ChildKind::List: readList(r, c, ctx); break;
    case ChildKind::Loader: readLoader(r, c, ctx); break;
    case ChildKind::MovieClip: readMovieClipChild(r, c); break;
    case ChildKind::Component: break;
    case ChildKind::Button: c.button = readButtonProps(r, ctx); break;
    case ChildKind::Slider: c.slider = readSliderProps(r); break;
  }
  if (auto gears = r.opt("gears"))
    for (std::size_t i = 0; i < gears->size(); ++i) c.gears.push_back(readGear((*gears)[i], controllers));
  return c;
}

}  // namespace gui::detail
