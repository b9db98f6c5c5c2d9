-- The test project's player controller: declares nothing and does nothing, so that the engine's start-up
-- finds the script it asks for.
function Initialize()
end

function Destroy()
end
