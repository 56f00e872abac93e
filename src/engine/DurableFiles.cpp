#include "engine/DurableFiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

// One hand-over at a time: a write during one marks another to follow it (the page's shell
// defines Module.keepWrittenFiles; a page without it keeps its files in memory only).
void keepWrittenFiles() {
  EM_ASM({
    if (Module.keepWrittenFiles) Module.keepWrittenFiles();
  });
}

#else

void keepWrittenFiles() {}

#endif

}  // namespace engine
