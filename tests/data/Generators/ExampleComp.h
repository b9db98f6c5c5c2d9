// REPLACE: a component made by the generator.
#pragma once

namespace KestrinEngine {

class REPLACE {
public:
    REPLACE();
};

} // namespace KestrinEngine
