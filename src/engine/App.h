#pragma once
// The one object that owns the running game: window or off-screen surface, frame loop, clocks,
// scenes, store, audio, log, random, platform, host bridge. Exactly one App exists at a time;
// App::current() reaches it. Destroying it tears everything down, so a test can boot again.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/FrameClient.h"
#include "engine/Platform.h"

namespace engine {

class Audio;
class Clock;
class DebugGui;
class HostBridge;
class Log;
class Random;
class Renderer;
class SceneManager;
class SettingsStore;
class TextAssets;

struct AppOptions {
  bool headless = false;            // no window, no audio device, virtual clock
  std::string storePath;            // empty: SDL's per-user pref path
  std::optional<std::string> now;   // "YYYY-MM-DDTHH:MM:SS" local start time
  Platform platform = Platform::Desktop;
  std::optional<std::uint64_t> seed;
  std::string assetDir;             // empty: the build's asset folder
  std::string dataDir;              // empty: SDL's per-user pref path (log file lives here)
  int width = 1280, height = 720;   // design resolution
  bool draw = true;                 // false: frames skip drawing (a headless tool that only reads the UI tree)
  std::string title = "Forgetful Isle";
  std::string iconEmoji;            // the window's icon, one colour emoji; empty: SDL's own
};

class App {
 public:
  explicit App(AppOptions options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // The live App, or null when none exists.
  static App* current();

  const AppOptions& options() const;
  Clock& clock();
  SceneManager& scenes();
  SettingsStore& store();
  Audio& audio();
  Log& log();
  Random& random();
  HostBridge& host();
  Renderer& renderer();
  TextAssets& assets();
  DebugGui& debugGui();
  Platform platform() const;

  void setTargetFrameRate(int fps);
  int targetFrameRate() const;
  void setMultiTouch(bool enabled);  // only one pointer is ever tracked; kept for the query
  bool multiTouch() const;

  // Clients are not owned; a client removes itself before it dies. Safe to call from a frame.
  void addClient(FrameClient* client);
  void removeClient(FrameClient* client);

  // Queues pointer input for the next frame's input stage (headless driver, tests).
  void injectPointer(const PointerEvent& e);
  // Queues a key press for the next frame's input stage, after its pointer events.
  void injectKey(const KeyEvent& e);
  // While held, the player's input (the window's pointer and keys, and what injectPointer and
  // injectKey queue, which stand for the player) is dropped; only drivePointer's events reach
  // the clients. For a program playing the game by itself, with the player watching.
  void holdPlayerInput(bool held);
  bool playerInputHeld() const;
  // Queues pointer input of a program playing the game; it goes through a hold.
  void drivePointer(const PointerEvent& e);

  // The window: fullscreen on the desktop (borderless, the display's size) or a window of its
  // own size, in pixels; and the pointer's look over it. Headless, each is only remembered.
  void setFullscreen(bool on);
  bool fullscreen() const;
  // The window's size when not fullscreen (a size below 320 x 180 is raised to it).
  void setWindowSize(int width, int height);
  Vec2 windowSize() const;
  void setCursor(Cursor cursor);
  Cursor cursor() const;

  // Runs exactly one frame. Headless: advances the virtual clock by 1/targetFrameRate. A frame
  // that would draw the picture already on screen draws and presents nothing.
  void runFrame();
  // Writes the picture on screen as PNG (see Renderer::saveScreenshot), also after frames that
  // drew nothing.
  bool saveScreenshot(const std::string& path);
  // Windowed loop until quit() or the window closes; returns the process exit code.
  int run();
  void quit();
  bool quitRequested() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
