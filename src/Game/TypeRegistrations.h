// The start-up registrations of every type the program knows: type ids (Core/TypeId.h), member registries
// and required-component lists, the component list's tables that the lower layers use (descriptors, file
// blocks), and the game's content that the engine asks for (GameContent.h). Every program runs them once,
// before it makes its first object: the entry point through CheckTypeRegistrations, the tests and benchmarks
// in their own entry points.
#pragma once

namespace KestrinEngine {

// Runs every registration once, in its fixed order; later calls do nothing.
void RegisterGameTypes();

// RegisterGameTypes, then the slot limit: false, after an error message, when more types are registered than
// an object has slots for. The entry point refuses to run then.
bool CheckTypeRegistrations();

} // namespace KestrinEngine
