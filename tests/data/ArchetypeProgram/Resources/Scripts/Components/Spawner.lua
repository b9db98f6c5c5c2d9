-- Spawns the project's archetypes while the first level starts, prints what each copy holds, and quits
-- three frames later. An archetype that is missing prints "nil" and the script goes on.

local function Describe(object)
    if object == nil then
        return "nil"
    end
    local scale = object.Transform.Scale
    local text = object.Name .. " in " .. object.Parent.Name .. ": scale " .. scale.X .. " " .. scale.Y
    local sprite = object.Sprite
    if sprite ~= nil then
        local tint = sprite.Tint
        text = text .. ", tint " .. tint.X .. " " .. tint.Y .. " " .. tint.Z
    end
    return text
end

function Initialize()
    print("spawned " .. Describe(Archetype:Spawn("Crate")))
    print("spawned the pair: " .. Describe(Archetype:Spawn("Left")) .. " and " .. Describe(Archetype:Spawn("Right")))
    print("broken archetype spawns: " .. Describe(Archetype:Spawn("Broken")))
    frames = 0
    Space:ConnectLogicUpdate(OnLogicUpdate)
end

function OnLogicUpdate(event)
    frames = frames + 1
    if frames == 3 then
        print("quitting")
        Kestrin:QuitGame()
    end
end

function Destroy()
end
