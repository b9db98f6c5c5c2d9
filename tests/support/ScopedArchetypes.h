// An archetype manager for gameplay tests: it spawns into the given space and is the process-wide manager
// (gArchetypeManager) while it lives; the previous one comes back afterwards.
#pragma once

#include "Core/ArchetypeManager.h"
#include "support/FakeSerializationHost.h"

#include <string>

namespace KestrinTest {

class ScopedArchetypes {
public:
    explicit ScopedArchetypes(KestrinEngine::GameObject& space);
    ~ScopedArchetypes();
    ScopedArchetypes(const ScopedArchetypes&) = delete;
    ScopedArchetypes& operator=(const ScopedArchetypes&) = delete;

    // A prototype named `name` (owned by the manager) for the test to give components.
    KestrinEngine::GameObject* Add(const std::string& name);
    KestrinEngine::ArchetypeManager& Manager() { return manager_; }

private:
    KestrinTest::FakeSerializationHost host_;
    KestrinEngine::ArchetypeManager manager_;
    KestrinEngine::ArchetypeManager* previous_;
};

} // namespace KestrinTest
