#pragma once
// A piece of sound as signed 16-bit PCM, interleaved when it has more than one channel.

#include <cstdint>
#include <vector>

namespace engine {

struct AudioClip {
  std::vector<std::int16_t> samples;
  int rate = 44100;
  int channels = 1;

  // Length in seconds (0 for an empty or malformed clip).
  double seconds() const {
    if (rate <= 0 || channels <= 0) return 0;
    return static_cast<double>(samples.size()) / channels / rate;
  }
};

}  // namespace engine
