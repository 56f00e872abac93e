#pragma once
// What the benchmarks share: a throw-away folder for the store and the log, this thread's
// CPU clock, the renderer's count of art made, percentiles of the frame times, and the count of
// objects in a UI tree.

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Renderer.h"
#include "gui/Component.h"

namespace bench {

// A folder for the store and the log, removed with the benchmark.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fi-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp folder");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string file(const char* name) const { return (path_ / name).string(); }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// This thread's CPU time: a busy machine inflates it less than wall time.
inline double threadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + 1e-9 * double(ts.tv_nsec);
}

// Text, glyphs, shapes and images made so far: a steady frame makes none.
inline long rasterisations(const engine::RenderStats& s) {
  return s.textRasterised + s.glyphsRasterised + s.shapesRasterised + s.imagesLoaded;
}

inline double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  const auto k = std::size_t(p * double(v.size() - 1) + 0.5);
  std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(k), v.end());
  return v[k];
}

// The object and everything under it.
inline int countObjects(const gui::Object& o) {
  int n = 1;
  if (auto* c = dynamic_cast<const gui::Component*>(&o))
    for (const auto& child : c->children()) n += countObjects(*child);
  return n;
}

}  // namespace bench
