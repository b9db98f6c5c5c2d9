-- LevelMusic: starts its level's music through its object's SoundEmitter when the script is set up. The music
-- is a sound event of the project's sound files; the level switch stops the level's music on its own. Destroy has
-- nothing to undo.

--[[ PROPERTY(string) ]]--
Music = "MainMusic"

function Initialize()
    local emitter = Owner.SoundEmitter
    if emitter ~= nil then
        emitter:PlaySoundEvent(Music)
    end
end

function Destroy()
end
