-- Spawns the project's archetypes while the first level starts, prints what each copy holds, and quits
-- once the spawned label has woken.

function Initialize()
    local crate = Archetype:Spawn("Crate")
    local scale = crate.Transform.Scale
    local tint = crate.Sprite.Tint
    print("spawned " .. crate.Name .. " in " .. crate.Parent.Name .. ": scale " .. scale.X .. " " .. scale.Y
        .. ", tint " .. tint.X .. " " .. tint.Y .. " " .. tint.Z)
    local left = Archetype:Spawn("Left")
    local right = Archetype:Spawn("Right")
    print("spawned the pair: " .. left.Name .. " and " .. right.Name)
    print("broken archetype spawns: " .. tostring(Archetype:Spawn("Broken")))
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
