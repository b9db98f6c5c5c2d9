// This game's content record.
#include "Game/IdrazelContent.h"

namespace KestrinEngine {

// Holds the game's names in two constant records, each built on the first call of its function and
// returned by reference. InstallGameContent keeps the address of the first one, so it must be a
// static and not a temporary; the start-up registrations hand the second to SoundPlayer::SetMusic.
const GameContent& IdrazelContent()
{
    // Designated initialisers must follow the order in which GameContent declares its fields, and
    // a string or list left out here stays empty.
    static const GameContent content{
        .windowTitle = "Idrazel",
        .errorTexture = "DP_cloud_02.png",
        .loadingTexture = "DP_cloud_07.png",
        .cursorTexture = "UI_Elements\\UI_cursor_02.png",
        // The bundled project's menu screens beside the game's own: "Settings" and "Credits".
        .menuLevels = {"Win Screen", "Main Menu", "TolvarSplash", "IntroSplashScreen", "OptionsScreen", "Settings",
                       "Credits"},
        .pauseLevel = "PauseMenu",
        .playLevel = "InGameUI",
        .endLevel = "Olympus",
        .finalCheckpoint = "FinalCheckpoint",
        .playerObject = "Idrazel",
        .mainMenuLevel = "Main Menu",
        .firstLevel = "Green Hill Zone",
        .musicBus = "Music",
        .ambienceBus = "Ambiance",
        .effectsBus = "SFX",
        .pausedVariable = "Paused",
        .pauseMusic = {"MainMusic", "Music_Level2", "Music_Level3", "Music_Tutorial"},
        .levelSwitchStops = {"LightningRed", "LightningGrey", "LightningRising", "Sparky", "RandomLightning",
                             "LightningRandom"},
        .distanceTracedSound = "LightningRising",
    };
    return content;
}

const SoundPlayer::Music& IdrazelMusic()
{
    // The wind's music repeats the name paired with "Main Menu", so a rename has to change both.
    static const SoundPlayer::Music music{
        .levelMusic = {{"Underworld", "UnderworldLoaded"}, {"Main Menu", "MainMenuLoad"}},
        .windVariable = "Wind",
        .windMusic = "MainMenuLoad",
    };
    return music;
}

} // namespace KestrinEngine
