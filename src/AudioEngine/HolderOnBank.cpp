// The holder of a sound event on a bank.
#include "AudioEngine/HolderOnBank.h"

#include "AudioEngine/BankCue.h"
#include "AudioEngine/SoundEvent.h"

namespace KestrinEngine {

int HolderOnBank(const SoundEvent& event, const std::string& bankName, int except)
{
    for (std::size_t i = 0; i < event.holders.size(); ++i) {
        const CueHolder& holder = *event.holders[i];
        if (static_cast<int>(i) != except && holder.cue != nullptr && holder.cue->GetName() == bankName)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace KestrinEngine
