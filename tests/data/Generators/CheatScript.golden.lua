-- Cheats of the level designers; generated parts between the markers.
CheatScript = {}

--[[ PROPERTY(bool) ]]--
canFly = true

command0 = "Player:SetGravity(0)"

--[[ PROPERTY(bool) ]]--
canSay = true

command1 = "print(\"money: $5 \\\\o/\")\nprint('REPLACE_2')"

--[[ PROPERTY(bool) ]]--
canSkip_2 = true

command2 = "Kestrin:SkipToEnd()"


function CheatScript:LogicUpdate(event)
if (event.Input:KeyTriggered(Keys.F) and canFly == true) then Kestrin:ExecuteLuaString("Player:SetGravity(0)") end

if (event.Input:KeyTriggered(Keys.M) and canSay == true) then Kestrin:ExecuteLuaString("print(\"money: $5 \\\\o/\")\nprint('REPLACE_2')") end

if (event.Input:KeyTriggered(Keys.Num9) and canSkip_2 == true) then Kestrin:ExecuteLuaString("Kestrin:SkipToEnd()") end


end

return CheatScript
