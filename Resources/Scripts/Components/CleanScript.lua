-- REPLACE: a component script. Values declared with a PROPERTY marker are set per object in the editor
-- and saved with the level; Initialize runs when the script is added to an object, Destroy when it goes.

--[[ PROPERTY(float) ]]--
Speed = 1.0

function OnLogicUpdate(event)
end

function Initialize()
    if Space ~= nil then
        Space:ConnectLogicUpdate(OnLogicUpdate)
    end
end

function Destroy()
    if Space ~= nil then
        Space:DisconnectLogicUpdate(OnLogicUpdate)
    end
end
