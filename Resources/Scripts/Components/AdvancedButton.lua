-- AdvancedButton: a menu button run by a script. It shows ButtonText on its object's SpriteText, swaps
-- between its idle and hover textures, and on a left click runs the behaviour BehaviorFile names with
-- Argument: "LoadLevel" loads the level Argument, "Resume" ends the pause, "Quit" ends the game. A button of the
-- interface level (the pause menu) follows the mouse in the interface camera's coordinates, one of the level in
-- the main camera's world.

--[[ PROPERTY(string) ]]--
ButtonText = "Button"
--[[ PROPERTY(string) ]]--
BehaviorFile = "LoadLevel"
--[[ PROPERTY(string) ]]--
Argument = "Main Menu"
--[[ PROPERTY(string) ]]--
IdleTexture = "UI_MenuButton_01.png"
--[[ PROPERTY(string) ]]--
HoverTexture = "UI_MenuButton_01_Down.png"

local hovering = nil
local behaviours = {
    LoadLevel = function(argument) Kestrin:LoadLevel(argument) end,
    Resume = function() Kestrin.Paused = false end,
    Quit = function() Kestrin:QuitGame() end,
}

local function MousePosition(input)
    if Space ~= nil and Space.ID == Kestrin.UISpace.ID then
        return input:GetUIMousePosition()
    end
    return input:GetMousePosition()
end

local function MouseOver(position)
    local transform = Owner.Transform
    if transform == nil then
        return false
    end
    local t = transform.Translation
    local s = transform.Scale
    return math.abs(position.X - t.X) <= s.X * 0.5 and math.abs(position.Y - t.Y) <= s.Y * 0.5
end

function OnLogicUpdate(event)
    local input = event.Input
    if input == nil then
        return
    end
    local text = Owner.SpriteText
    if text ~= nil and text.Text ~= ButtonText then
        text.Text = ButtonText
        text.Centered = true
    end
    local over = MouseOver(MousePosition(input))
    if over ~= hovering then
        hovering = over
        local sprite = Owner.Sprite
        if sprite ~= nil then
            sprite:SetTexture(over and HoverTexture or IdleTexture)
        end
        if over and Owner.SoundEmitter ~= nil then
            Owner.SoundEmitter:PlaySoundEvent("MainButtonHover")
        end
    end
    if over and input:IsLeftMouseTriggered() then
        if Owner.SoundEmitter ~= nil then
            Owner.SoundEmitter:PlaySoundEvent("MainButtonDown")
        end
        local behaviour = behaviours[BehaviorFile]
        if behaviour == nil then
            Kestrin:PushError("AdvancedButton on " .. Owner.Name .. ": no behaviour named " .. tostring(BehaviorFile))
        else
            behaviour(Argument)
        end
    end
end

function Initialize()
    Space:ConnectLogicUpdate(OnLogicUpdate)
end

function Destroy()
    if Space ~= nil then
        Space:DisconnectLogicUpdate(OnLogicUpdate)
    end
end
