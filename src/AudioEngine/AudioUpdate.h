// The audio layer's event record, sent to the level space once a frame: the sound emitters flush their
// queued requests into the bank engine it carries. It travels through the engine's listeners like the
// records of Core/Events.h, and is declared here because it carries the audio layer's own engine.
#pragma once

#include "Core/Events.h"
#include "Core/TypeList.h"

#include <type_traits>

namespace KestrinEngine {

class BankEngine;

namespace Events {

struct AudioUpdate {
    BankEngine* bankEngine;
};

// The audio layer's event type that has a listener class.
using AudioListenedEventTypes = TypeList<AudioUpdate>;

template <>
struct ListenedAbove<AudioUpdate> : std::true_type {
};

} // namespace Events
} // namespace KestrinEngine
