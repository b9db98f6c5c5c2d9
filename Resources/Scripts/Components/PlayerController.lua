-- PlayerController: the player "Idrazel". A and D run, Space or W jumps while standing on something, the
-- mouse aims and the left button fires the grappling hook (again, or the right button, lets go; swinging,
-- A and D push the swing). Touching an object with a KillBox component (the pits' spikes, the launchers'
-- projectiles) kills the player, who comes back at the last checkpoint reached (or where the level started);
-- so does a fall below the level, wherever the player leaves it.
-- Wind regions clear isGrappling when they tear the rope off. The main camera follows the player through the
-- level and goes back to the origin, where the menus stand, when the player goes.

--[[ PROPERTY(float) ]]--
RunSpeed = 90.0
--[[ PROPERTY(float) ]]--
JumpSpeed = 170.0
--[[ PROPERTY(float) ]]--
CameraSpeed = 600.0

isGrappling = false

local respawnPoint = nil
local dead = false
-- The lowest edge of the level's boxes, read at the first logic update, once the level has loaded.
local levelBottom = nil

local function Position()
    return Owner.Transform.Translation
end

local function ReleaseHook()
    local hook = Owner.GrappleComponent
    if hook ~= nil and isGrappling then
        hook:StopDrawRope()
    end
    isGrappling = false
end

local function FireHook(target)
    local hook = Owner.GrappleComponent
    if hook == nil then
        return
    end
    local from = Position()
    local hit = hook:TryGrapple(from, target)
    if hit ~= nil then
        isGrappling = true
        hook:DrawRope(from, hook:GetHitLocation())
    end
end

local function Respawn()
    ReleaseHook()
    local body = Owner.RigidBody
    if body ~= nil then
        body:SetVelocity(KestrinEngine.Vector3(0, 0, 0))
    end
    Kestrin:SetPlayerPosition(respawnPoint)
    Kestrin:PushMessage("Idrazel respawned")
    dead = false
end

-- While hooked, the hook component keeps the player on the rope like a pendulum; the script keeps the rope
-- drawn between the player and the hook point, and notices when the rope was let go elsewhere.
local function KeepRope()
    local hook = Owner.GrappleComponent
    if hook == nil or hook:GetObjectGrappledTo() == nil then
        isGrappling = false
        if hook ~= nil then
            hook:StopDrawRope()
        end
        return
    end
    hook:DrawRope(Position(), hook.GrapplePoint)
end

-- True once the player has fallen below everything of the level: nothing can catch the fall any more.
local function FellOutOfTheLevel()
    if levelBottom == nil then
        levelBottom = Kestrin:GetLevelBottom()
    end
    return Position().Y < levelBottom
end

function OnLogicUpdate(event)
    if dead then
        Respawn()
        return
    end
    if FellOutOfTheLevel() then
        dead = true
        return
    end
    local input = event.Input
    local body = Owner.RigidBody
    if input == nil or body == nil then
        return
    end
    local dt = event.DeltaTime
    local run = 0
    if input:KeyDown(Keys["A"]) then run = run - 1 end
    if input:KeyDown(Keys["D"]) then run = run + 1 end
    if isGrappling then
        KeepRope()
        if run ~= 0 then
            body:SetVelocityX(body.Velocity.X + run * RunSpeed * dt)
        end
    else
        body:SetVelocityX(run * RunSpeed)
    end
    if run ~= 0 and Owner.Sprite ~= nil then
        Owner.Sprite.MirrorX = run < 0
    end
    if (input:KeyTriggered(Keys["Space"]) or input:KeyTriggered(Keys["W"])) and body.IsOnGround then
        body:SetIsOnGround(false)
        body:SetHasGravity(true)
        body:SetVelocityY(JumpSpeed)
    end
    if input:IsLeftMouseTriggered() then
        if isGrappling then
            ReleaseHook()
        else
            FireHook(input:GetMousePosition())
        end
    elseif input:IsRightMouseTriggered() and isGrappling then
        ReleaseHook()
    end
end

function OnCollisionStarted(event)
    -- Handles to one object are separate values: objects are compared by their ids.
    local other = event.CollidedWith
    if event.Owner ~= nil and event.Owner.ID ~= Owner.ID then
        other = event.Owner
    end
    if other == nil then
        return
    end
    -- A hazard is an object with a KillBox; any other object reads nil.
    if other.KillBox ~= nil then
        dead = true
    elseif other.Name == "Checkpoint" or other.Name == "FinalCheckpoint" then
        local t = other.Transform.Translation
        if respawnPoint.X ~= t.X or respawnPoint.Y ~= t.Y + 10 then
            Kestrin:PushMessage("Checkpoint reached: " .. other.Name)
        end
        respawnPoint = KestrinEngine.Vector3(t.X, t.Y + 10, 0)
        Owner:ReachCheckpoint(other)
    end
end

-- The engine's main camera; none when the level is read without the engine (by level tools).
local function MainCamera()
    if Kestrin == nil then
        return nil
    end
    return Kestrin:GetCamera()
end

-- The main camera, placed over the player at once, then following at CameraSpeed (world units a second), which
-- outruns every move of the player.
local function FollowWithCamera()
    local camera = MainCamera()
    local controller = camera ~= nil and camera.CameraController or nil
    if controller == nil then
        return
    end
    local start = Position()
    camera.Transform.Translation = KestrinEngine.Vector3(start.X, start.Y, camera.Transform.Translation.Z)
    controller:SetSpeed(CameraSpeed)
    controller:SetTarget(Owner)
end

-- At shutdown the camera's components may be gone before the player's.
local function ReleaseCamera()
    local camera = MainCamera()
    if camera == nil then
        return
    end
    local controller = camera.CameraController
    if controller ~= nil then
        controller:SetTarget(nil)
    end
    local transform = camera.Transform
    if transform ~= nil then
        transform.Translation = KestrinEngine.Vector3(0, 0, transform.Translation.Z)
    end
end

-- The camera starts following with the game's first logic step, which the editor never sends: in the editor
-- the view of the level stays the designer's.
local following = false
local function FollowFromTheFirstStep(event)
    if not following then
        following = true
        FollowWithCamera()
    end
end

function Initialize()
    local start = Position()
    respawnPoint = KestrinEngine.Vector3(start.X, start.Y, start.Z)
    Owner:ConnectCollisionStarted(OnCollisionStarted)
    Space:ConnectLogicUpdate(OnLogicUpdate)
    Space:ConnectLogicUpdate(FollowFromTheFirstStep)
end

function Destroy()
    Owner:DisconnectCollisionStarted(OnCollisionStarted)
    if Space ~= nil then
        Space:DisconnectLogicUpdate(OnLogicUpdate)
        Space:DisconnectLogicUpdate(FollowFromTheFirstStep)
    end
    ReleaseCamera()
end
