// Starts the game in a window. (A fuller command line replaces this soon.)

#include <cstdio>
#include <exception>

#include "engine/App.h"

int main() {
  try {
    engine::App app(engine::AppOptions{});
    return app.run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "forgetful-isle: %s\n", e.what());
    return 1;
  }
}
