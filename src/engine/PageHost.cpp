#include "engine/PageHost.h"

#include "engine/HostBridge.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/App.h"
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

namespace {

class PageActivity : public HostActivity {
 public:
  void invoke(const std::string& method, const std::vector<std::string>& args) override {
    const std::string argsJson = nlohmann::json(args).dump();
    EM_ASM(
        {
          if (Module.onHostCall) Module.onHostCall(UTF8ToString($0), JSON.parse(UTF8ToString($1)));
        },
        method.c_str(), argsJson.c_str());
  }
};

}  // namespace

void connectPageHost(HostBridge& bridge) { bridge.setActivity(std::make_shared<PageActivity>()); }

#else

void connectPageHost(HostBridge&) {}

#endif

}  // namespace engine

#ifdef __EMSCRIPTEN__
// The page's way in. Reaches the live game's bridge, so a call between two launches (or before
// the first) finds no receiver and answers 0.
extern "C" EMSCRIPTEN_KEEPALIVE int fi_host_receive(const char* object, const char* method, const char* arg) {
  engine::App* app = engine::App::current();
  if (!app || !object || !method) return 0;
  return app->host().receive(object, method, arg ? arg : "") ? 1 : 0;
}
#endif
