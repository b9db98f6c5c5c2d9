REPLACE = {}

function REPLACE:Initialize()
end

return REPLACE
