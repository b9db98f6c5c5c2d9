// Which holder of a sound event plays a given bank. The sound file keys an event's holders by bank name, so an
// event uses each bank once: the editor refuses a second holder on a bank, and the saver never writes over one.
#pragma once

#include <string>

namespace KestrinEngine {

class SoundEvent;

// The index of the first holder other than `except` whose cue has the bank name `bankName`; -1 when none has.
int HolderOnBank(const SoundEvent& event, const std::string& bankName, int except = -1);

} // namespace KestrinEngine
