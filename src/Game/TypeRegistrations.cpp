// Every start-up registration in one place, in a fixed order: the component list's types (each: type id,
// then its members and requirements as its Register function writes them), the other component types, then
// the event-listener types; then the tables that lower layers read the listed types through, and the game's
// content that the engine asks for. One unit keeps the order independent of link order.
#include "Game/TypeRegistrations.h"

#include "AudioEngine/AudioUpdate.h"
#include "AudioEngine/SoundPlayer.h"
#include "Components/IntenseZoomComponent.h"
#include "Components/SettingToggle.h"
#include "Components/SpinComponent.h"
#include "Components/TopDownPlayer.h"
#include "Core/Console.h"
#include "Core/EventListener.h"
#include "Core/TypeId.h"
#include "Game/ComponentBlockCodecs.h"
#include "Game/ComponentDescriptors.h"
#include "Game/ComponentIncludes.h"
#include "Game/GameEventRoutes.h"
#include "Game/GameEvents.h"
#include "Game/IdrazelContent.h"
#include "Game/RegistrationOnlyTypes.h"
#include "Graphics/DrawEvents.h"

namespace KestrinEngine {

namespace {

template <typename C>
void RegisterComponentType(const char* name)
{
    RegisterTypeId<C>(name);
    if constexpr (requires(ComponentRegistration<C> & registration) { C::Register(registration); }) {
        ComponentRegistration<C> registration;
        C::Register(registration);
    }
}

template <typename T>
void RegisterListenerType(const char* eventName)
{
    RegisterTypeId<Events::EventListener<T>>((std::string("EventListener<") + eventName + ">").c_str());
}

constexpr int registrationOnlyTypeCount = 4;
constexpr int otherComponentTypeCount = 3;
constexpr int registeredTypeTotal =
    componentTypeCount + otherComponentTypeCount + registrationOnlyTypeCount +
    static_cast<int>(Events::ListenedEventTypes::size) + static_cast<int>(Events::GraphicsListenedEventTypes::size) +
    static_cast<int>(Events::AudioListenedEventTypes::size) + static_cast<int>(Events::UnlistenedEventTypes::size) +
    static_cast<int>(Events::GameListenedEventTypes::size) + static_cast<int>(Events::GameUnlistenedEventTypes::size);
static_assert(registeredTypeTotal < componentSlotCount, "more types registered than a GameObject has slots");

bool RegisterAll()
{
    ForEachComponentType([]<typename C>() { RegisterComponentType<C>(ComponentTypeName<C>::value); });

    RegisterComponentType<Console>("Console");
    RegisterComponentType<SettingToggle>("SettingToggle");

    // Types that no object can hold register their id, members and requirements; nothing reads them.
    RegisterComponentType<IntenseZoomComponent>("IntenseZoomComponent");
    // SoundPlayer has a class (with its requirement); it keeps its place here so every id stays the same.
    RegisterComponentType<SoundPlayer>("SoundPlayer");
    RegisterComponentType<SpinComponent>("SpinComponent");
    RegisterComponentType<TopDownPlayer>("TopDownPlayer");
    RegisterTypeId<TriggerGeneric>("TriggerGeneric");

    using namespace Events;
    RegisterListenerType<Awake>("Awake");
    RegisterListenerType<Draw>("Draw");
    RegisterListenerType<LogicUpdate>("LogicUpdate");
    RegisterListenerType<EditorLogicUpdate>("EditorLogicUpdate");
    RegisterListenerType<CollisionUpdate>("CollisionUpdate");
    RegisterListenerType<RigidBodyUpdate>("RigidBodyUpdate");
    RegisterListenerType<CollisionStarted>("CollisionStarted");
    RegisterListenerType<CollisionPersisted>("CollisionPersisted");
    RegisterListenerType<CollisionEnded>("CollisionEnded");
    RegisterListenerType<DebugDraw>("DebugDraw");
    RegisterListenerType<EditorDraw>("EditorDraw");
    RegisterListenerType<AudioUpdate>("AudioUpdate");
    RegisterListenerType<AsyncUpdate>("AsyncUpdate");
    RegisterListenerType<LevelLoad>("LevelLoad");
    RegisterListenerType<UILevelLoad>("UILevelLoad");
    RegisterListenerType<Reset>("Reset");
    RegisterListenerType<CheckpointReached>("CheckpointReached");
    RegisterListenerType<Destruction>("Destruction");
    RegisterListenerType<GrappleStarted>("GrappleStarted");
    RegisterListenerType<GrappleEnded>("GrappleEnded");
    RegisterListenerType<GenericEvent>("GenericEvent");
    RegisterListenerType<KeyDown>("KeyDown");
    RegisterListenerType<KeyUp>("KeyUp");
    RegisterListenerType<MouseMove>("MouseMove");
    RegisterListenerType<MouseDown>("MouseDown");
    RegisterListenerType<MouseUp>("MouseUp");
    RegisterListenerType<Kill>("Kill");

    InstallComponentDescriptors();
    InstallComponentBlockCodecs();
    InstallGameEventRoutes();
    InstallGameContent(IdrazelContent());
    SoundPlayer::SetMusic(IdrazelMusic());
    GameObject::SetScriptComponentAccess({
        [](GameObject& object, const std::string& script) {
            return object.AddComponent<LuaComponent>()->AddScript(script);
        },
        [](GameObject& object, const std::string& script) {
            return object.AddComponent<LuaComponent>()->GetScript(script);
        },
        [](GameObject& object, const std::string& script) {
            if (LuaComponent* scripts = object.GetComponent<LuaComponent>())
                scripts->RemoveScript(script);
        },
    });
    return true;
}

} // namespace

void RegisterGameTypes()
{
    static const bool registered = RegisterAll();
    (void)registered;
}

bool CheckTypeRegistrations()
{
    RegisterGameTypes();
    return CheckTypeCount(typeCounter);
}

} // namespace KestrinEngine
