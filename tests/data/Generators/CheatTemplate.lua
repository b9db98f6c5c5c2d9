-- Cheats of the level designers; generated parts between the markers.
CheatScript = {}

REPLACE_1
function CheatScript:LogicUpdate(event)
REPLACE_2
end

return CheatScript
