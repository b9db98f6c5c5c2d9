// Test support: records put on the running editor's undo stack as its tools put them there.
#pragma once

namespace KestrinEngine {
struct DriverContext;
class GameObject;
} // namespace KestrinEngine

namespace KestrinTest {

// Selects the object, moves it 5 units to the right and pushes the move as an edit record.
void RecordMove(KestrinEngine::DriverContext& context, KestrinEngine::GameObject& object);

} // namespace KestrinTest
