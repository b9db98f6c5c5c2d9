-- SelfDestruct: deletes its object Lifetime seconds of game time after it first updates (impact effects,
-- projectiles). A Lifetime of 0 or less deletes it at its first update.

--[[ PROPERTY(float) ]]--
Lifetime = 1.0

local age = 0.0

function OnLogicUpdate(event)
    age = age + event.DeltaTime
    if age >= Lifetime then
        Space:DisconnectLogicUpdate(OnLogicUpdate)
        Owner:Delete()
    end
end

local counting = false

local function StartCounting()
    if not counting and Space ~= nil then
        counting = true
        Space:ConnectLogicUpdate(OnLogicUpdate)
    end
end

-- An archetype's prototype belongs to no space: its copies start counting once they are woken in one.
function Initialize()
    StartCounting()
    if not counting then
        Owner:ConnectAwake(StartCounting)
    end
end

function Destroy()
    if counting and Space ~= nil then
        Space:DisconnectLogicUpdate(OnLogicUpdate)
    end
end
