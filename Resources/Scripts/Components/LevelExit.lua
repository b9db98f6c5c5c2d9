-- LevelExit: the end of a level. When the player "Idrazel" touches this object's box, NextLevel is loaded.

--[[ PROPERTY(string) ]]--
NextLevel = "Credits"

local leaving = false

function OnCollisionStarted(event)
    -- Handles to one object are separate values: objects are compared by their ids.
    local other = event.CollidedWith
    if event.Owner ~= nil and event.Owner.ID ~= Owner.ID then
        other = event.Owner
    end
    if not leaving and other ~= nil and other.Name == "Idrazel" then
        leaving = true
        Kestrin:PushMessage("Level complete: loading " .. NextLevel)
        Kestrin:LoadLevel(NextLevel)
    end
end

function Initialize()
    Owner:ConnectCollisionStarted(OnCollisionStarted)
end

function Destroy()
    Owner:DisconnectCollisionStarted(OnCollisionStarted)
end
