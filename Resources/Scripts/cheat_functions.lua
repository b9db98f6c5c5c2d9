-- Start-up script: helpers for the cheat commands that designers bind to keys in the editor. A cheat's
-- command is a line of Lua run through Kestrin:ExecuteLuaString, so it can call these by name, for example
-- "TeleportPlayer(0, 20)" or "ToggleSlowMotion()".

-- The player object ("Idrazel") of the level, or nil.
function FindPlayer()
    if Kestrin == nil or Kestrin.Space == nil then
        return nil
    end
    return Kestrin.Space:FindChild("Idrazel")
end

-- Moves the player to (x, y), keeping its depth.
function TeleportPlayer(x, y)
    local player = FindPlayer()
    if player == nil then
        Kestrin:PushWarning("TeleportPlayer: no player in this level")
        return
    end
    local position = player.Transform.Translation
    Kestrin:SetPlayerPosition(KestrinEngine.Vector3(x, y, position.Z))
end

local slowMotionScale = 0.25

-- Switches between normal speed and slow motion.
function ToggleSlowMotion()
    if Kestrin:GetTimeScale() < 1 then
        Kestrin:SetTimeScale(1)
    else
        Kestrin:SetTimeScale(slowMotionScale)
    end
end

-- Loads a level by name.
function GoToLevel(name)
    Kestrin:LoadLevel(name)
end

-- Skips to the end of the game.
function SkipToEnd()
    Kestrin:SkipToEndOfGame()
end
