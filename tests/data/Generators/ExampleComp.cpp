// REPLACE: a component made by the generator.
#include "Components/REPLACE.h"

namespace KestrinEngine {

REPLACE::REPLACE() = default;

} // namespace KestrinEngine
