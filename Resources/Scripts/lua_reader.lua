-- Start-up script: how component scripts become instances.
--
-- ScriptLoader(path) runs the component script at path (for example
-- "Resources/Scripts/Components/Door.lua") in a table of its own and returns that table: the script's
-- globals (its PROPERTY values, Initialize, Destroy, PropertiesUpdate and its event handlers) become the
-- instance's fields, and names it does not define fall back to the shared globals (Kestrin, Keys,
-- KestrinEngine, ...). The engine sets ComponentType, Owner and Space on the instance, so a handler reads
-- them as plain names without a self argument. Every call gives a fresh instance. A script that does not
-- compile or fails while it runs raises its Lua error to the caller.

local instanceMetatable = { __index = _G }

function ScriptLoader(path)
    local chunk, problem = loadfile(path)
    if chunk == nil then
        error(problem, 0)
    end
    local instance = setmetatable({}, instanceMetatable)
    setfenv(chunk, instance)
    chunk()
    return instance
end

-- DataCopy(source, target): copies the plain values (numbers, strings, booleans) that a script instance
-- holds into another instance, leaving functions, tables and the engine's own fields alone. The engine
-- keeps this function but copies declared properties itself; scripts may call it.
local engineFields = { ComponentType = true, Owner = true, Space = true }

function DataCopy(source, target)
    for name, value in pairs(source) do
        local kind = type(value)
        if not engineFields[name] and (kind == "number" or kind == "string" or kind == "boolean") then
            target[name] = value
        end
    end
    return target
end
