-- Prints the greeting its object was given; the archetype file sets it.

--[[ PROPERTY(string) ]]--
Greeting = "the script's own default"

function Initialize()
    print("label: " .. Greeting)
end

function Destroy()
end
