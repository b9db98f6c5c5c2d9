// Every start-up registration in one place, in a fixed order: the component list's types (each: type id,
// then its members and requirements as its Register function writes them), the other component types, then
// the event-listener types. One unit keeps the order independent of link order and makes sure no
// registration is left out of the link.
#include "Core/TypeId.h"

#include "AudioEngine/SoundPlayer.h"
#include "Core/ComponentIncludes.h"
#include "Core/Console.h"
#include "Core/EventListener.h"
#include "Core/Messages.h"
#include "Core/RegistrationOnlyTypes.h"
#include "Components/IntenseZoomComponent.h"
#include "Components/SettingToggle.h"
#include "Components/SpinComponent.h"
#include "Components/TopDownPlayer.h"

namespace KestrinEngine {

int typeCounter = 0;

namespace {

std::vector<RegisteredType>& TypeTable()
{
    static std::vector<RegisteredType> table;
    return table;
}

template <typename C>
void RegisterComponentType(const char* name)
{
    RegisterTypeId<C>(name);
    if constexpr (requires(ComponentRegistration<C>& registration) { C::Register(registration); }) {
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
constexpr int registeredTypeTotal = componentTypeCount + otherComponentTypeCount + registrationOnlyTypeCount +
                                    static_cast<int>(Events::ListenedEventTypes::size) +
                                    static_cast<int>(Events::UnlistenedEventTypes::size);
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
    return true;
}

// Runs the registrations during static initialization, before the entry point.
[[maybe_unused]] const bool registeredAtStartUp = (EnsureTypesRegistered(), true);

} // namespace

namespace Detail {

int RecordTypeId(const char* name)
{
    ++typeCounter;
    TypeTable().push_back(RegisteredType{typeCounter, name});
    return typeCounter;
}

} // namespace Detail

void EnsureTypesRegistered()
{
    static const bool registered = RegisterAll();
    (void)registered;
}

const std::vector<RegisteredType>& RegisteredTypes()
{
    EnsureTypesRegistered();
    return TypeTable();
}

bool CheckTypeRegistrations()
{
    EnsureTypesRegistered();
    return CheckTypeCount(typeCounter);
}

bool CheckTypeCount(int registeredTypes)
{
    if (registeredTypes < componentSlotCount)
        return true;
    LogMessage("Too many component and event types are registered: " + std::to_string(registeredTypes) +
                   ", but an object has slots for only " + std::to_string(componentSlotCount - 1) +
                   ". This build cannot run.",
               Error);
    return false;
}

} // namespace KestrinEngine
