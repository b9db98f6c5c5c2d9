// The gameplay components know the player by the name the game's content record gives it.
#include "Components/GameplayContacts.h"
#include "Core/GameObject.h"
#include "GameContent.h"

#include <gtest/gtest.h>

using namespace KestrinEngine;

// Installs one content record after another and checks that the player is recognised by the name
// in the record installed at that moment, on either side of a contact.
TEST(GameplayContacts, ThePlayerIsTheObjectTheInstalledContentNames)
{
    const GameContent& game = InstalledGameContent();
    GameContent other = game;
    other.playerObject = "Hero";
    const GameObject hero("Hero");
    const GameObject idrazel("Idrazel");
    const GameObject unnamed("");
    const GameContent nothing;

    EXPECT_TRUE(IsPlayerObject(&idrazel)) << "the game's record names its player";
    InstallGameContent(other);
    EXPECT_TRUE(IsPlayerObject(&hero));
    EXPECT_FALSE(IsPlayerObject(&idrazel));
    EXPECT_TRUE(PlayerTakesPart(&unnamed, &hero));
    InstallGameContent(nothing);
    EXPECT_FALSE(IsPlayerObject(&unnamed)) << "without a player name no object is the player";
    EXPECT_FALSE(IsPlayerObject(&idrazel));
    // The record is shared by the whole process, so the game's own is put back for the tests that
    // follow.
    InstallGameContent(game);
    EXPECT_TRUE(IsPlayerObject(&idrazel));
}
