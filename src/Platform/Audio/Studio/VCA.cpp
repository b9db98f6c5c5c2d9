// VCA handles: the fader is the volume of the bus's channel group.
#include "Platform/Audio/Studio/VCA.h"

#include "Platform/Audio/Studio/StudioState.h"

namespace KestrinEngine::AudioLayer::Studio {

Result VCA::setFaderLevel(float level)
{
    // The handle holds only a name, so it is checked against the declared VCAs on every call.
    auto state = state_.lock();
    if (!state || !state->vcas.count(name_))
        return ERR_INVALID_HANDLE;
    // The level lives in the channel group and not in the handle, so all handles with the same
    // name read and change one fader.
    return state->BusGroup(name_).setVolume(level);
}

Result VCA::getFaderLevel(float* level) const
{
    if (!level)
        return ERR_INVALID_PARAM;
    auto state = state_.lock();
    if (!state || !state->vcas.count(name_))
        return ERR_INVALID_HANDLE;
    return state->BusGroup(name_).getVolume(level);
}

bool VCA::isValid() const
{
    auto state = state_.lock();
    return state && state->vcas.count(name_);
}

} // namespace KestrinEngine::AudioLayer::Studio
