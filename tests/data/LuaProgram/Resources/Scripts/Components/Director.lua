-- Drives the whole-program test of the scripting interface: builds a small tree of objects, spawns an
-- archetype, counts frames through the level space's LogicUpdate, asks for a level after three frames and
-- quits when the level space hears of the request. Each step prints one line that the test checks.
function Initialize()
    local parent = Kestrin:CreateObject("Parent")
    local child = Kestrin:CreateObject("Child")
    child.Parent = parent
    print("parented: " .. child.Parent.Name .. ", found below parent: " .. tostring(parent:FindChild("Child").ID == child.ID)
        .. ", still in space: " .. tostring(Kestrin.Space:FindChild("Child") ~= nil))
    local crate = Archetype:Spawn("Crate")
    print("spawned: " .. crate.Name .. " in " .. crate.Parent.Name)
    ticks = 0
    Kestrin.Space:ConnectLogicUpdate(OnLogic)
    Kestrin.Space:ConnectLevelLoad(OnLevelLoad)
end

function OnLogic(event)
    ticks = ticks + 1
    local delta = event.DeltaTime
    if ticks == 1 then
        print("first frame delta: " .. delta)
    end
    print("tick " .. ticks .. ": delta is a number " .. tostring(type(delta) == "number" and delta >= 0)
        .. ", dt agrees " .. tostring(event.dt == delta) .. ", time scale " .. event.TimeScale)
    if ticks == 3 then
        print("writing the delta: " .. tostring(pcall(function() event.DeltaTime = 5 end)))
        Kestrin:LoadLevel("Elsewhere")
    end
end

function OnLevelLoad(event)
    print("level requested after " .. ticks .. " ticks")
    Kestrin:QuitGame()
end

function Destroy()
end
