/*
 * Owns the game's services and drives them frame by frame. boot() builds them in dependency order,
 * and runFrame() takes one frame through input, clock, clients, scene routines, scene updates and
 * drawing. run() repeats that until quit is set and paces windowed frames, while a headless caller
 * can call runFrame() directly. Clients are plain pointers called in the order they were added.
 * The setters mostly change state in Impl that the next frame reads.
 */
#include "engine/App.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/DebugGui.h"
#include "engine/FrameLoop.h"
#include "engine/HostBridge.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/TextAssets.h"
#include "engine/sdl/PrefPath.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/Window.h"

namespace engine {

namespace {

// Set only after boot() has succeeded, so code that runs during boot still gets null from
// App::current().
App* g_current = nullptr;

using SteadyClock = std::chrono::steady_clock;

constexpr int kDefaultFrameRate = 60;
// A longer frame (a stall, a dragged window) counts as this much so the game never jumps.
constexpr double kMaxFrameStep = 0.1;

double secondsBetween(SteadyClock::time_point a, SteadyClock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

SteadyClock::duration toDuration(double seconds) {
  return std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(seconds));
}

void sleepTo(SteadyClock::time_point now, SteadyClock::time_point until) {
  if (until > now) sdl::Window::sleep(secondsBetween(now, until));
}

std::string orDefault(const std::string& value, const std::string& fallback) {
  return value.empty() ? fallback : value;
}

std::uint64_t timeSeed() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

// Members are declared in construction order and go in reverse. The scenes are ended first
// (by ~App, or here when booting failed half-way) so objects' onDestroy finds every service.
struct App::Impl {
  AppOptions options;
  std::unique_ptr<Log> log;
  std::unique_ptr<SettingsStore> store;
  std::unique_ptr<TextAssets> assets;
  std::unique_ptr<Audio> audio;
  std::unique_ptr<HostBridge> host;
  std::unique_ptr<Random> random;
  std::unique_ptr<Clock> clock;
  std::unique_ptr<DebugGui> debugGui;
  std::unique_ptr<SceneManager> scenes;
  std::unique_ptr<sdl::Window> window;
  std::unique_ptr<Renderer> renderer;

  std::vector<FrameClient*> clients;
  // Both queues fill through App::injectPointer and App::injectKey, and readInput() empties them
  // once per frame.
  std::vector<PointerEvent> injected;
  std::vector<KeyEvent> injectedKeys;
  // Remembered headless (and before a window exists); the window's own state otherwise.
  bool fullscreen = false;
  Vec2 windowSize{1280, 720};
  Cursor cursor = Cursor::Arrow;
  int targetFrameRate = kDefaultFrameRate;
  bool multiTouch = true;
  bool quit = false;
  SteadyClock::time_point lastFrame;

  // scenes is null when boot() threw before creating it. After a normal ~App this is the second
  // shutdown() call, so SceneManager::shutdown has to tolerate being repeated.
  ~Impl() {
    if (scenes) scenes->shutdown();
  }

  void boot();
  Clock::TimePoint startTime();

  // The frame's stages, in order.
  void readInput();
  void advanceClock();
  void advanceClients();
  void render();

  template <class F>
  void forEachClient(F&& f);
  // Holds the windowed loop to the target rate when present does not wait for vsync.
  void pace(SteadyClock::time_point frameStart, SteadyClock::time_point& nextFrame, bool vsync);
};

// The order matters: the data folder comes before the log and store files inside it, and the log
// before the services that take a reference to it. A throw from here leaves the App constructor,
// so ~App does not run; ~Impl does the cleanup.
void App::Impl::boot() {
  const std::string dataDir = orDefault(options.dataDir, sdl::prefPath());
  std::error_code ignored;
  std::filesystem::create_directories(dataDir, ignored);
  // A player's progress from an older build comes along (only into the default folder).
  const auto moved = options.dataDir.empty() && options.storePath.empty()
                         ? moveOldDataFolder(sdl::oldPrefPath(), dataDir, "progress.db")
                         : std::vector<std::string>{};

  log = std::make_unique<Log>(dataDir + "/forgetful-isle.log");
  // The move happens before the log is opened, so its messages are held in a list and written
  // here.
  for (const auto& line : moved) log->info(line);
  store = std::make_unique<SettingsStore>(orDefault(options.storePath, dataDir + "/progress.db"), *log);
  assets = std::make_unique<TextAssets>(orDefault(options.assetDir, FI_ASSET_DIR));
  audio = std::make_unique<Audio>(options.headless, *log);
  host = std::make_unique<HostBridge>(*log);
  random = std::make_unique<Random>(options.seed.value_or(timeSeed()));
  clock = std::make_unique<Clock>(startTime());
  debugGui = std::make_unique<DebugGui>();
  scenes = std::make_unique<SceneManager>(*clock, *log);

  sdl::RendererConfig config;
  config.width = options.width;
  config.height = options.height;
  config.vsync = true;
  config.textFont = FI_FONT_TEXT;
  config.emojiFont = FI_FONT_EMOJI;
  if (!options.headless) {
    window = std::make_unique<sdl::Window>(options.title, options.width, options.height, *log);
    if (!options.iconEmoji.empty()) window->setIconEmoji(FI_FONT_EMOJI, options.iconEmoji);
    config.window = window->handle();
  }
  renderer = sdl::createRenderer(config, *log);
  if (!renderer) throw std::runtime_error("cannot create the renderer");
  // Taken last, so the time spent booting does not count as part of the first frame.
  lastFrame = SteadyClock::now();
}

// Needs the log to exist already. A start time that cannot be parsed is reported and replaced by
// the real time, not treated as a failure to boot.
Clock::TimePoint App::Impl::startTime() {
  if (!options.now) return std::chrono::system_clock::now();
  if (auto parsed = Clock::parseLocalTime(*options.now)) return *parsed;
  log->error("start time \"" + *options.now + "\" is not YYYY-MM-DDTHH:MM:SS; using the real time");
  return std::chrono::system_clock::now();
}

template <class F>
void App::Impl::forEachClient(F&& f) {
  // A client may add or remove clients (itself included); removed ones are skipped.
  const std::vector<FrameClient*> snapshot = clients;
  // The copy keeps the iteration valid while clients changes. A client added during a pass is
  // first called in the next pass, which may be a later stage of the same frame.
  for (FrameClient* client : snapshot) {
    if (std::find(clients.begin(), clients.end(), client) != clients.end()) f(*client);
  }
}

void App::Impl::readInput() {
  std::vector<PointerEvent> events;
  std::vector<KeyEvent> keys;
  // A false return from pump marks the game as quitting, but the current frame still runs to its
  // end.
  if (window && !window->pump([&events](const PointerEvent& e) { events.push_back(e); },
                              [&keys](const KeyEvent& k) { keys.push_back(k); }))
    quit = true;
  // The queue is swapped out before delivery, so input injected by a handler waits for the next
  // frame instead of growing the list being walked. Window events go before injected ones, and all
  // pointer events before all keys.
  std::vector<PointerEvent> queued = std::exchange(injected, {});
  events.insert(events.end(), queued.begin(), queued.end());
  std::vector<KeyEvent> queuedKeys = std::exchange(injectedKeys, {});
  keys.insert(keys.end(), queuedKeys.begin(), queuedKeys.end());
  for (const PointerEvent& e : events) {
    forEachClient([&e](FrameClient& c) { c.onPointer(e); });
  }
  for (const KeyEvent& k : keys) {
    forEachClient([&k](FrameClient& c) { c.onKey(k); });
  }
}

void App::Impl::advanceClock() {
  if (options.headless) {
    // Each headless frame is the same virtual step whatever the real time taken: 1/60 s, about
    // 16.7 ms, at the default rate.
    clock->advance(1.0 / targetFrameRate);
    return;
  }
  const SteadyClock::time_point now = SteadyClock::now();
  const double elapsed = secondsBetween(lastFrame, now);
  lastFrame = now;
  // The capped time goes first and the full time second. After a stall of 0.5 s the clock is given
  // 0.1 and 0.5.
  clock->advance(std::min(elapsed, kMaxFrameStep), elapsed);
}

void App::Impl::advanceClients() {
  const double gameDt = clock->deltaTime(), wallDt = clock->unscaledDeltaTime();
  forEachClient([=](FrameClient& c) { c.onAdvance(gameDt, wallDt); });
  // Music that does not loop ends on wall time, with or without an output device.
  audio->advance(wallDt);
}

// Clients draw in list order, so later ones cover earlier ones, and the debug GUI goes over all of
// them.
void App::Impl::render() {
  renderer->clear({0, 0, 0, 255});
  forEachClient([this](FrameClient& c) { c.onRender(*renderer); });
  debugGui->begin();
  scenes->drawGui(*debugGui);
  debugGui->end(*renderer);
  renderer->present();
}

void App::Impl::pace(SteadyClock::time_point frameStart, SteadyClock::time_point& nextFrame, bool vsync) {
  // With working vsync, present has already waited and nothing is added. At 60 frames per second
  // the period is about 16.7 ms, so a frame finished in under about 4.2 ms is taken as not having
  // waited and is stretched to the full period.
  const double period = 1.0 / targetFrameRate;
  const SteadyClock::time_point now = SteadyClock::now();
  if (vsync && !window->hidden()) {
    // Some drivers claim vsync but return from present at once; a frame that short shows it.
    const double took = secondsBetween(frameStart, now);
    if (took < period / 4) sleepTo(now, frameStart + toDuration(period));
    // Keeps the deadline current, so that when the window becomes hidden the timed branch below
    // starts from now and not from an old time.
    nextFrame = SteadyClock::now();
    return;
  }
  // Deadlines step from the previous deadline, not from now, so small oversleeps do not add up. At
  // 60 frames per second, being 10 ms late just skips the sleep and shortens the next wait, while
  // being 20 ms late drops the backlog.
  nextFrame += toDuration(period);
  if (nextFrame < now - toDuration(period)) nextFrame = now;  // far behind: do not rush to catch up
  sleepTo(now, nextFrame);
}

// ---- App ----

App::App(AppOptions options) {
  if (g_current) throw std::logic_error("an App already exists; destroy it before making another");
  impl_ = std::make_unique<Impl>();
  impl_->options = std::move(options);
  impl_->boot();
  g_current = this;
}

App::~App() {
  // Objects' onDestroy may still reach every service through App::current().
  impl_->scenes->shutdown();
  // reset() nulls impl_ before it deletes the Impl, so the accessors cannot be used from then on.
  // That is why the scenes have to end before this line.
  impl_.reset();
  if (g_current == this) g_current = nullptr;
}

App* App::current() { return g_current; }

const AppOptions& App::options() const { return impl_->options; }
Clock& App::clock() { return *impl_->clock; }
SceneManager& App::scenes() { return *impl_->scenes; }
SettingsStore& App::store() { return *impl_->store; }
Audio& App::audio() { return *impl_->audio; }
Log& App::log() { return *impl_->log; }
Random& App::random() { return *impl_->random; }
HostBridge& App::host() { return *impl_->host; }
Renderer& App::renderer() { return *impl_->renderer; }
TextAssets& App::assets() { return *impl_->assets; }
DebugGui& App::debugGui() { return *impl_->debugGui; }
Platform App::platform() const { return impl_->options.platform; }

// Zero or a negative rate falls back to 60, which keeps the 1.0 / targetFrameRate divisions finite
// and positive.
void App::setTargetFrameRate(int fps) { impl_->targetFrameRate = fps > 0 ? fps : kDefaultFrameRate; }
int App::targetFrameRate() const { return impl_->targetFrameRate; }
void App::setMultiTouch(bool enabled) { impl_->multiTouch = enabled; }
bool App::multiTouch() const { return impl_->multiTouch; }

// Null and repeated clients are ignored, so a client gets each callback once per pass however
// often it was added.
void App::addClient(FrameClient* client) {
  auto& clients = impl_->clients;
  if (client && std::find(clients.begin(), clients.end(), client) == clients.end()) clients.push_back(client);
}

void App::removeClient(FrameClient* client) { std::erase(impl_->clients, client); }

void App::injectPointer(const PointerEvent& e) { impl_->injected.push_back(e); }

void App::injectKey(const KeyEvent& e) { impl_->injectedKeys.push_back(e); }

void App::setFullscreen(bool on) {
  impl_->fullscreen = on;
  if (impl_->window) impl_->window->setFullscreen(on);
}

// The window's own state wins when there is one, since it can differ from the last value
// requested.
bool App::fullscreen() const { return impl_->window ? impl_->window->fullscreen() : impl_->fullscreen; }

void App::setWindowSize(int width, int height) {
  constexpr int kMinWidth = 320, kMinHeight = 180;
  width = std::max(width, kMinWidth);
  height = std::max(height, kMinHeight);
  impl_->windowSize = {static_cast<float>(width), static_cast<float>(height)};
  if (impl_->window) impl_->window->setSize(width, height);
}

Vec2 App::windowSize() const { return impl_->window ? impl_->window->size() : impl_->windowSize; }

void App::setCursor(Cursor cursor) {
  // Repeating the current cursor does not reach the window, so this can be called every frame.
  if (impl_->cursor == cursor) return;
  impl_->cursor = cursor;
  if (impl_->window) impl_->window->setCursor(cursor);
}

Cursor App::cursor() const { return impl_->cursor; }

// Input is handled before the clock moves, so pointer and key handlers still see the previous
// frame's time, while clients and scenes see the new one. The quit flag is not checked here; a
// caller stepping frames by hand has to look at quitRequested().
void App::runFrame() {
  impl_->readInput();
  impl_->advanceClock();
  impl_->advanceClients();
  impl_->scenes->resumeRoutines();
  impl_->scenes->updateFrame();
  if (impl_->options.draw) impl_->render();
}

int App::run() {
  // Asked once before the loop, so a later change of the vsync state is not noticed by the pacing.
  const bool vsync = impl_->window && impl_->window->presentWaitsForVsync();
  // Headless time is virtual, and a browser paces its own frames: nothing to wait for then.
  const bool pace = impl_->window && !frameLoopIsPaced();
  SteadyClock::time_point nextFrame = SteadyClock::now();
  // The lambda is mutable because it keeps its own nextFrame, which pace() moves on from frame to
  // frame. Quit is tested on both sides of the frame: set before run(), no frame runs; set during
  // a frame, that frame is finished and is the last.
  runFrameLoop([this, vsync, pace, nextFrame]() mutable {
    if (impl_->quit) return false;
    const SteadyClock::time_point frameStart = SteadyClock::now();
    runFrame();
    if (pace) impl_->pace(frameStart, nextFrame, vsync);
    return !impl_->quit;
  });
  return 0;
}

void App::quit() { impl_->quit = true; }
bool App::quitRequested() const { return impl_->quit; }

}  // namespace engine
