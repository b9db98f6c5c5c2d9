-- CheatScript: the level designers' cheats, written by the editor's cheat creator. Each cheat has a
-- boolean property that enables it on the object carrying this script and a key that runs its command.

REPLACE_1
function OnLogicUpdate(event)
    if event.Input == nil then
        return
    end
REPLACE_2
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
