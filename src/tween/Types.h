#pragma once
// The tween layer's vocabulary: what a sequence calls and how sequences are held.
// This layer knows nothing of the engine or the UI toolkit; it only counts time it is given.

#include <functional>
#include <memory>

namespace tween {

class Manager;
class Sequence;

// Something a sequence calls once, on the main thread, between frames.
using Callback = std::function<void()>;

// Shared handle of a sequence. The manager holds one while the sequence is live, so a
// caller may drop its own; anything kept across time should hold a std::weak_ptr instead.
using SequenceRef = std::shared_ptr<Sequence>;
using WeakSequenceRef = std::weak_ptr<Sequence>;

}  // namespace tween
