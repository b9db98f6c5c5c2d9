// Registering engine classes and functions with Lua. A class's binder is its static BindLua(lua_State*),
// written beside the class in a wrap_<Class>.cpp file and entered in its row of the binding step
// (Game/GameBindings.cpp). A binder opens namespace tables and classes in a chain:
//
//     void Sprite::BindLua(lua_State* L)
//     {
//         Lua::GetGlobalNamespace(L)
//             .BeginNamespace("KestrinEngine")
//             .DeriveClass<Sprite, Component>("Sprite")      // base first: Component's row comes earlier
//             .AddProperty("Visible", &Sprite::visible_)       // a data member, read-write
//             .AddProperty("FrameCount", &Sprite::frames_, false)  // a data member, read-only
//             .AddProperty("Tint", &Sprite::GetTint, &Sprite::SetTint)  // getter and setter
//             .AddProperty("Size", &SizeOf)                     // getter alone: read-only
//             .AddFunction("SetTexture", &Sprite::SetTexture)   // a method: sprite:SetTexture("a.png")
//             .AddStaticFunction("Count", &Sprite::Count)       // KestrinEngine.Sprite.Count()
//             .EndClass()
//             .EndNamespace();
//     }
//
// Getters and setters are member functions or plain functions taking the object pointer first
// (`glm::vec2 SizeOf(const Sprite*)`), so adapters live in the wrap file, not in the class. Const member
// functions (and plain functions taking a pointer to const) also work on const handles; getters always do.
// Parameters and results convert as Platform/LuaStack.h says: numbers, bool, std::string, const char*,
// Lua::LuaRef (any value), pointers to bound classes (handles; nil is null), vectors by value (copies) or by
// const reference (nil refused). A result that is a reference to a vector becomes a handle into the object.
// A C++ exception from a bound function becomes a Lua error with its what(). A derived class must have its
// bound base as its first (primary) C++ base, and the base is bound first.
#pragma once

#include "Platform/Lua/LuaClassTables.h"
#include "Platform/Lua/LuaFunction.h"
#include "Platform/Lua/LuaRef.h"
#include "Platform/Lua/LuaStack.h"

#include <lua.hpp>

#include <memory>
#include <tuple>
#include <type_traits>

namespace KestrinEngine::Lua {

template <class T>
class Class;

class Namespace {
public:
    // The table of globals; sub-namespaces of it become global tables.
    static Namespace Global(lua_State* L);

    // Opens the namespace table `name` inside this one, creating it when it does not exist.
    Namespace BeginNamespace(const char* name) const;
    // The enclosing namespace (the global one stays itself).
    Namespace EndNamespace() const;

    template <class T>
    Class<T> BeginClass(const char* name) const;
    template <class T, class Base>
    Class<T> DeriveClass(const char* name) const;

    // A function of the namespace, called with the dot syntax.
    template <class R, class... A>
    const Namespace& AddFunction(const char* name, R (*function)(A...)) const
    {
        lua_State* L = table_.State();
        table_.Push();
        lua_pushstring(L, name);
        PushPlainFunction(L, function);
        lua_rawset(L, -3);
        lua_pop(L, 1);
        return *this;
    }

    lua_State* State() const { return table_.State(); }
    const LuaRef& Table() const { return table_; }

private:
    Namespace(LuaRef table, std::shared_ptr<const Namespace> parent)
        : table_(std::move(table))
        , parent_(std::move(parent))
    {
    }

    LuaRef table_;
    std::shared_ptr<const Namespace> parent_; // null for the global namespace
};

inline Namespace GetGlobalNamespace(lua_State* L)
{
    return Namespace::Global(L);
}

template <class T>
class Class {
public:
    Class(Namespace owner, const char* name, const ClassTableKeys* base) : owner_(std::move(owner))
    {
        lua_State* L = owner_.State();
        owner_.Table().Push();
        CreateClassTables(L, -1, name, Keys(), base, CollectsValues);
        lua_pop(L, 1);
    }

    // A property: a data member (`writable` says whether scripts may assign it), or a getter alone
    // (read-only), or a getter and a setter.
    template <class G>
    Class& AddProperty(const char* name, G getter, bool writable = true)
    {
        lua_State* L = owner_.State();
        if constexpr (std::is_member_object_pointer_v<G>) {
            PushAccessor(L, &DataGetter<G>, getter);
            AddGetter(name);
            if (writable) {
                PushAccessor(L, &DataSetter<G>, getter);
                AddToClassTable(L, ClassKeys<T>::Class(), SettersSlot, name);
            }
        } else {
            PushAccessor(L, &FunctionGetter<G>, getter);
            AddGetter(name);
        }
        return *this;
    }

    template <class G, class S>
    requires(!std::is_same_v<S, bool>) Class& AddProperty(const char* name, G getter, S setter)
    {
        AddProperty(name, getter);
        PushAccessor(owner_.State(), &FunctionSetter<S>, setter);
        AddToClassTable(owner_.State(), ClassKeys<T>::Class(), SettersSlot, name);
        return *this;
    }

    // A method, called with the colon syntax. Const ones work on const handles too.
    template <class F>
    Class& AddFunction(const char* name, F function)
    {
        lua_State* L = owner_.State();
        PushMethod<T>(L, function);
        if constexpr (FunctionTraits<F>::isConst) {
            lua_pushvalue(L, -1);
            AddToClassTable(L, ClassKeys<T>::Const(), 0, name);
        }
        AddToClassTable(L, ClassKeys<T>::Class(), 0, name);
        return *this;
    }

    // A function of the static table, called as KestrinEngine.<Class>.<name>(...).
    template <class R, class... A>
    Class& AddStaticFunction(const char* name, R (*function)(A...))
    {
        lua_State* L = owner_.State();
        PushPlainFunction(L, function);
        AddToClassTable(L, ClassKeys<T>::Static(), 0, name);
        return *this;
    }

    // The constructor of a value class: KestrinEngine.<Class>(a, b, ...) makes an owned copy. Every argument
    // is converted before the value is made.
    template <class... A>
    Class& AddConstructor()
    {
        lua_State* L = owner_.State();
        if (PushRegistryTable(L, ClassKeys<T>::Static())) {
            lua_getmetatable(L, -1);
            lua_pushcfunction(L, &Construct<A...>);
            lua_setfield(L, -2, "__call");
            lua_pop(L, 2);
        }
        return *this;
    }

    Namespace EndClass() const { return owner_; }

    // Value copies of T need their destructor run when Lua collects them; handles own nothing.
    static constexpr bool CollectsValues = std::is_copy_constructible_v<T> && !std::is_trivially_destructible_v<T>;

    static ClassTableKeys Keys()
    {
        return ClassTableKeys{ClassKeys<T>::Class(), ClassKeys<T>::Const(), ClassKeys<T>::Static()};
    }

private:
    void AddGetter(const char* name)
    {
        lua_State* L = owner_.State();
        lua_pushvalue(L, -1);
        AddToClassTable(L, ClassKeys<T>::Const(), GettersSlot, name);
        AddToClassTable(L, ClassKeys<T>::Class(), GettersSlot, name);
    }

    template <class M>
    struct Member;
    template <class C, class V>
    struct Member<V C::*> {
        using Value = V;
    };

    template <class F>
    struct Accessor : PropertyAccessor {
        F function;
    };

    template <class F>
    static void PushAccessor(lua_State* L, int (*invoke)(lua_State*, Userdata*, const PropertyAccessor*), F function)
    {
        static_assert(std::is_trivially_copyable_v<F>);
        auto* accessor = static_cast<Accessor<F>*>(lua_newuserdata(L, sizeof(Accessor<F>)));
        accessor->invoke = invoke;
        accessor->function = function;
    }

    template <class F>
    static F AccessorFunction(const PropertyAccessor* accessor)
    {
        return static_cast<const Accessor<F>*>(accessor)->function;
    }

    // Data members read by value: a vector member comes out as a copy, a pointer member as a handle.
    template <class M>
    static int DataGetter(lua_State* L, Userdata* self, const PropertyAccessor* accessor)
    {
        CheckAlive(L, self);
        const T* object = static_cast<const T*>(self->object);
        using Value = typename Member<M>::Value;
        Stack<Bare<Value>>::Push(L, object->*AccessorFunction<M>(accessor));
        return 1;
    }

    template <class M>
    static int DataSetter(lua_State* L, Userdata* self, const PropertyAccessor* accessor)
    {
        return GuardedCall(L, [=]() -> int {
            CheckAlive(L, self);
            using Value = typename Member<M>::Value;
            static_cast<T*>(self->object)->*AccessorFunction<M>(accessor) = Argument<Value>::Get(L, 3);
            return 0;
        });
    }

    // Getter functions also run on const objects (a getter is entered in the const table too).
    template <class G>
    static int FunctionGetter(lua_State* L, Userdata* self, const PropertyAccessor* accessor)
    {
        return GuardedCall(L, [=]() -> int {
            CheckAlive(L, self);
            using Traits = FunctionTraits<G>;
            static_assert(std::tuple_size_v<typename Traits::Parameters> == 0, "a getter takes no arguments");
            PushResult<typename Traits::Result>(
                L, Traits::Invoke(AccessorFunction<G>(accessor), static_cast<T*>(self->object)), self->stamp);
            return 1;
        });
    }

    template <class S>
    static int FunctionSetter(lua_State* L, Userdata* self, const PropertyAccessor* accessor)
    {
        return GuardedCall(L, [=]() -> int {
            CheckAlive(L, self);
            using Traits = FunctionTraits<S>;
            static_assert(std::tuple_size_v<typename Traits::Parameters> == 1, "a setter takes one value");
            using Value = std::tuple_element_t<0, typename Traits::Parameters>;
            typename Argument<Value>::Storage value = Argument<Value>::Get(L, 3);
            Traits::Invoke(AccessorFunction<S>(accessor), static_cast<T*>(self->object),
                           Argument<Value>::Unwrap(value));
            return 0;
        });
    }

    template <class... A>
    static int Construct(lua_State* L)
    {
        return GuardedCall(L, [L]() -> int {
            auto make = [L](auto&&... values) -> int {
                PushValue(L, T(std::forward<decltype(values)>(values)...));
                return 1;
            };
            return CallWithArguments<A...>(L, 2, make, std::index_sequence_for<A...>{});
        });
    }

    Namespace owner_;
};

template <class T>
Class<T> Namespace::BeginClass(const char* name) const
{
    return Class<T>(*this, name, nullptr);
}

template <class T, class Base>
Class<T> Namespace::DeriveClass(const char* name) const
{
    static_assert(std::is_base_of_v<Base, T>, "a derived class needs its C++ base");
    const ClassTableKeys base = Class<Base>::Keys();
    return Class<T>(*this, name, &base);
}

} // namespace KestrinEngine::Lua
