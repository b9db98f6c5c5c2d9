-- SelfDestruct: deletes its object Lifetime seconds of game time after it first updates (impact effects,
-- projectiles, falling platforms). A Lifetime of 0 or less deletes it at its first update. An effect whose
-- object has a particle system emits for EmitTime seconds and then only lets its particles fade, so that a
-- Lifetime of EmitTime plus the particles' longest life removes it once the last particle is gone; an
-- EmitTime of 0 or less leaves the emitter alone.

--[[ PROPERTY(float) ]]--
Lifetime = 1.0
--[[ PROPERTY(float) ]]--
EmitTime = 0.0

local age = 0.0
local emitting = true

function OnLogicUpdate(event)
    age = age + event.DeltaTime
    if emitting and EmitTime > 0.0 and age >= EmitTime then
        emitting = false
        local particles = Owner.ParticleSystem
        if particles ~= nil then
            particles:Disable()
        end
    end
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
