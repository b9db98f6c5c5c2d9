// Level files.
#include "Serialization/LevelSerializer.h"

#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Platform/OS/AtomicFileWriter.h"
#include "Platform/OS/ParseJsonDocument.h"
#include "Platform/OS/ResourcePath.h"
#include "Platform/OS/WholeFile.h"
#include "Scripting/LuaComponent.h"
#include "Scripting/LuaEngine.h"
#include "Serialization/ComponentBlocks.h"
#include "Serialization/MemberValues.h"
#include "Serialization/SerializationHost.h"

#include <iostream>
#include <limits>

namespace KestrinEngine {

namespace {

// Turns the objects directly in a space into JSON text and back. Save passes the text of
// WriteLevel to WriteWholeFile; Load marks the old children for destruction, reads the file and
// has ReadLevel parse it, build the objects and only then wake them. Components go through the
// shared component blocks, while scripts take a route of their own because their values live in
// Lua. A file that cannot be read or parsed is noted as rejected, and RejectedFilesToSave consults
// that record before a later save.
constexpr const char* SpaceKey = "~~Space";
constexpr const char* NameKey = "~~Name";
constexpr const char* LuaComponentsKey = "~~Lua Components";

// ReadObject drops objects with these names. The match is exact and case-sensitive, so
// "ToolObject2" loads normally.
bool IsToolObjectName(const std::string& name)
{
    return name == "ToolObject" || name == "MouseDebug";
}

// Save, Load and RejectedFilesToSave all build their path from this, which is what lets a rejected
// file be recognised again: the space "Cave" gives "Level - Cave.json" in each.
std::string LevelFileName(const std::string& level)
{
    return "Level - " + level + ".json";
}

// Children of a saved object are not part of the file format; say so rather than lose them silently.
void ReportUnsavedChildren(const GameObject& object)
{
    // Looks one level down only, so grandchildren are not reported. Children that are not meant to
    // be saved or are about to be destroyed are passed over, since nothing is lost with them.
    for (const GameObject* child : object.GetChildren()) {
        if (child->GetSerialize() && !child->IsMarkedForDestruction()) {
            LogMessage("Saving the level: \"" + child->GetName() + "\", a child of \"" + object.GetName() +
                           "\", is not saved; only objects directly in the space are",
                       Warning);
        }
    }
}

// Writes a property's "Data" in the form its type keyword's kind takes (nil as null, so that it reads back
// as nil). Returns what kept the value from being written as it is, or "" when it was.
std::string WritePropertyData(const SerialObject& kinds, const std::string& type, const Lua::LuaRef& value,
                              LevelSerializer::Writer& writer)
{
    // The kinds exclude one another, tried as number, then string, then bool. A type keyword of
    // none of these kinds writes no "Data" and reports no problem.
    const bool number = kinds.IsNumberType(type);
    const bool text = !number && kinds.IsStringType(type);
    const bool flag = !number && !text && kinds.IsBoolType(type);
    if (!number && !text && !flag) {
        return std::string();
    }
    lua_State* state = value.State();
    // Leaves one value on the Lua stack, which the pop at the end removes. Every branch must reach
    // that pop, so none of them may return early.
    value.Push();
    std::string problem;
    // Tested before nil because Lua counts nil as false: an unset flag is saved as false, not
    // null. Everything except nil and false counts as true, the number 0 included.
    if (flag) {
        writer.Key("Data");
        writer.Bool(lua_toboolean(state, -1) != 0);
    } else if (lua_isnil(state, -1)) {
        writer.Key("Data");
        writer.Null();
    } else if (number && lua_isnumber(state, -1)) {
        // Narrowed to float first, so 0.1 is written as 0.10000000149011612 and 1e39 becomes
        // infinity, which the test below catches. lua_isnumber also accepts a string that converts
        // to a number, so "12" is saved as 12.0.
        const double narrowed = static_cast<float>(lua_tonumber(state, -1));
        writer.Key("Data");
        // JSON has no form for infinity or NaN and RapidJSON's writer refuses them, which would
        // leave the key just written without a value.
        if (std::isfinite(narrowed)) {
            writer.Double(narrowed);
        } else {
            writer.Double(0.0);
            problem = "is not a finite number and is saved as 0.0";
        }
    } else if (text && lua_isstring(state, -1)) {
        // The explicit length keeps zero bytes inside the string. The characters belong to the
        // value on the Lua stack, so they must be written before the pop. A number is accepted
        // here too and is written as its text.
        std::size_t length = 0;
        const char* characters = lua_tolstring(state, -1, &length);
        writer.Key("Data");
        writer.String(characters, static_cast<rapidjson::SizeType>(length));
    } else {
        // No key has been written at this point, so the property keeps only its "Type", and
        // loading leaves the value the script itself gives it.
        problem = std::string("holds a ") + lua_typename(state, lua_type(state, -1)) + ", not a " + type +
                  " value, and is not saved";
    }
    lua_pop(state, 1);
    return problem;
}

} // namespace

// Nests scripts by name, then their properties by name, then "Type" and "Data". An object without
// a LuaComponent gets no key at all.
void LevelSerializer::WriteLuaComponents(const GameObject& object, Writer& writer) const
{
    const LuaComponent* scripts = object.GetComponent<LuaComponent>();
    if (scripts == nullptr) {
        return;
    }
    writer.Key(LuaComponentsKey);
    writer.StartObject();
    for (const LuaBox& box : scripts->GetScripts()) {
        writer.Key(box.name.c_str());
        writer.StartObject();
        // A box without a script still gets an empty object, so its name stays in the file and
        // ReadLuaComponents adds the script again.
        const LuaScript* script = box.script ? box.script.Get() : nullptr;
        if (script != nullptr) {
            for (const LuaProperty& property : script->GetProperties()) {
                writer.Key(property.name.c_str());
                writer.StartObject();
                writer.Key("Type");
                writer.String(property.type.c_str());
                try {
                    // The value is fetched before any part of "Data" is written, so a fetch that
                    // throws leaves an entry with "Type" alone. The catch lies inside the
                    // property's object, so EndObject still runs and the JSON stays balanced.
                    const std::string problem = WritePropertyData(*this, property.type, box.Get(property.name), writer);
                    if (!problem.empty()) {
                        LogMessage("Saving \"" + object.GetName() + "\": the property " + property.name + " of " +
                                       box.name + " " + problem,
                                   Warning);
                    }
                } catch (const Lua::LuaException& error) {
                    LogMessage("Saving \"" + object.GetName() + "\": the property " + property.name + " of " +
                                   box.name + " could not be read: " + error.what(),
                               Warning);
                }
                writer.EndObject();
            }
        }
        writer.EndObject();
    }
    writer.EndObject();
}

// Appends the id in binary without leading zeros: id 5 yields the digits 1, 0, 1, so "Rock"
// becomes "Rock101", and id 0 gives "Rock0". This keeps objects of one name under separate keys;
// loading takes the name from "~~Name", not from here. The unsigned cast makes the shift fill with
// zeros, so the loop ends for every id.
std::string LevelSerializer::ObjectKey(const GameObject& object)
{
    std::string binary;
    for (auto id = static_cast<std::uint32_t>(object.GetID()); id != 0; id >>= 1) {
        binary.insert(binary.begin(), static_cast<char>('0' + (id & 1)));
    }
    return object.GetName() + (binary.empty() ? "0" : binary);
}

bool LevelSerializer::Save(const std::string& project)
{
    GameObject* space = engine_->LevelSpace();
    if (space == nullptr) {
        LogMessage("There is no level space to save", Error);
        return false;
    }
    // The file follows the space's current name, which a "~~Space" entry may have changed during
    // loading.
    const auto path = ProjectFile(project, LevelFileName(space->GetName()));
    if (!path) {
        return false;
    }
    return WriteWholeFile(*path, WriteLevel(*space));
}

std::string LevelSerializer::WriteLevel(const GameObject& space) const
{
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writer.Key(SpaceKey);
    writer.String(space.GetName().c_str());
    for (const GameObject* child : space.GetChildren()) {
        if (!child->GetSerialize() || child->IsMarkedForDestruction()) {
            continue;
        }
        // ReadObject starts each object under this same name, so an entry without a usable
        // "~~Name" is loaded as "Default" and is not written back.
        if (child->GetName() == "Default") {
            LogMessage("Saving the level: an object named \"Default\" (id " + std::to_string(child->GetID()) +
                           ") is never saved; give it another name to keep it",
                       Warning);
            continue;
        }
        writer.Key(ObjectKey(*child).c_str());
        WriteObject(*child, writer);
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

void LevelSerializer::WriteObject(const GameObject& object, Writer& writer) const
{
    writer.StartObject();
    writer.Key(NameKey);
    writer.String(object.GetName().c_str());
    // ReadComponents builds in file order, so with the scripts written last they are added after
    // the other components of the object.
    ComponentBlocks::SaveComponents(writer, object);
    WriteLuaComponents(object, writer);
    writer.EndObject();
    ReportUnsavedChildren(object);
}

bool LevelSerializer::WriteWholeFile(const std::filesystem::path& path, const std::string& text)
{
    Platform::AtomicFileWriter file(path);
    file.Write(text);
    // The outcome rests on Commit alone; when it fails, the writer's reason is logged and the
    // caller gets false.
    if (!file.Commit()) {
        LogMessage("File " + path.generic_string() + " was not saved: " + file.Error(), Error);
        return false;
    }
    return true;
}

// On true the document's root is an object, so callers may walk its members at once. The level
// parameter is the severity of the log message, not a game level.
bool LevelSerializer::ParseDocument(const std::string& text, rapidjson::Document& document, const char* what,
                                    const std::string& source, int level)
{
    // Levels take any depth, as they always have: the parse is iterative and the reader walks only the values
    // it knows, so a deep one costs memory, never stack.
    std::string reason;
    if (!Platform::ParseJsonDocument(text, document, reason, std::numeric_limits<unsigned>::max())) {
        LogMessage(std::string(what) + " " + source + " failed to parse: " + reason, level);
        return false;
    }
    // Valid JSON such as [] or 3 ends here, because RapidJSON's member iteration requires an
    // object.
    if (!document.IsObject()) {
        LogMessage(std::string(what) + " " + source + " failed to parse: it does not hold a JSON object", level);
        return false;
    }
    return true;
}

void LevelSerializer::Load(const std::string& project, const std::string& level, GameObject* space)
{
    if (space == nullptr) {
        LogMessage("There is no space to load the level " + level + " into", Error);
        return;
    }
    // Happens before the file is looked up, so a load that fails later still gives up the old
    // children, and an empty level name simply clears the space.
    space->MarkChildrenForDestruction();
    if (level.empty()) {
        return;
    }
    const auto path = ProjectFile(project, LevelFileName(level));
    if (!path) {
        return;
    }
    const Platform::WholeFile file = Platform::ReadWholeFile(*path);
    // A file that cannot be opened is noted as rejected just like one that does not parse, so both
    // turn up in RejectedFilesToSave.
    if (!file) {
        LogMessage("File " + path->generic_string() + " failed to open: " + file.error, Error);
        NoteRejected(*path);
        return;
    }
    LogMessage(level + "\n", StandardOutput);
    // The whole text is parsed before the first object is built, so a rejected file adds nothing
    // to the space.
    if (ReadLevel(file.text, *space, path->generic_string())) {
        NoteRead(*path);
    } else {
        NoteRejected(*path);
    }
}

// Answers at most one path, the one Save would write for the space's present name. If "Level -
// Mine.json" was rejected but the space is now called "Cave", the list is empty unless Cave's own
// file was rejected too.
std::vector<std::filesystem::path> LevelSerializer::RejectedFilesToSave(const std::string& project) const
{
    const GameObject* space = engine_->LevelSpace();
    if (space == nullptr || !Platform::IsSafeFileName(LevelFileName(space->GetName()))) {
        return {};
    }
    const auto path = ProjectFile(project, LevelFileName(space->GetName()));
    if (!path || RejectedFiles().count(*path) == 0) {
        return {};
    }
    return {*path};
}

bool LevelSerializer::ReadLevel(const std::string& text, GameObject& space, const std::string& source) const
{
    rapidjson::Document document;
    if (!ParseDocument(text, document, "Level", source, Error)) {
        return false;
    }
    MemberTypeReport types(source);
    ReadRoot(document, space, &types);
    // Objects added while the pass runs are not woken by it.
    const std::size_t children = space.GetChildren().size();
    // Waking starts only after ReadRoot has built every object, so code that runs on waking can
    // already find the others. The space itself wakes before its children.
    space.SendAwake();
    // Uses an index because waking may add children and move the list's storage, which would
    // invalidate an iterator. The second bound ends the loop early if children were removed
    // meanwhile.
    for (std::size_t i = 0; i < children && i < space.GetChildren().size(); ++i) {
        space.GetChildren()[i]->SendAwake();
    }
    return true;
}

// Every key except "~~Space" makes an object, even when its value is not one: "x": 3 is noted in
// the report and gives an object named "Default" without components.
void LevelSerializer::ReadRoot(const rapidjson::Value& root, GameObject& space, MemberTypeReport* types) const
{
    for (auto member = root.MemberBegin(); member != root.MemberEnd(); ++member) {
        const std::string_view key = MemberValues::PairName(member->name);
        if (key != SpaceKey) {
            if (!member->value.IsObject() && types != nullptr) {
                types->Note(std::string(key), MemberTypeReport::TypeName(member->value), "an object");
            }
            const MemberTypeReport::Scope scope(types, key);
            ReadObject(member->value, space, types);
            continue;
        }
        if (!member->value.IsString()) {
            if (types != nullptr) {
                types->Note(SpaceKey, MemberTypeReport::TypeName(member->value), "a string");
            }
            continue;
        }
        const std::string name = member->value.GetString();
        // A refused name leaves the space under the name it has, and the remaining entries still
        // load.
        if (!Platform::IsSafeFileName(name)) {
            LogMessage("Refused the space name \"" + name + "\": it names the level file and is not a plain file name",
                       Error);
            continue;
        }
        space.SetName(name);
    }
}

void LevelSerializer::ReadObject(const rapidjson::Value& entry, GameObject& space, MemberTypeReport* types) const
{
    auto* object = new GameObject("Default");
    space.AddChild(object);
    // Read in a pass of its own, because "~~Name" may stand anywhere in the entry and decides
    // whether components are built at all.
    ReadName(*object, entry, types);
    if (IsToolObjectName(object->GetName())) {
        // Taken out of the space before the delete, which would otherwise leave the space holding
        // a pointer to a freed object.
        space.RemoveChild(object);
        LogMessage("DID NOT LOAD " + object->GetName(), Error);
        delete object;
        return;
    }
    ReadComponents(*object, entry, types);
}

// Stops at the first "~~Name", even one of the wrong type, which leaves the object's present name.
// A second one is never looked at.
void LevelSerializer::ReadName(GameObject& object, const rapidjson::Value& entry, MemberTypeReport* types)
{
    if (!entry.IsObject()) {
        return;
    }
    for (auto member = entry.MemberBegin(); member != entry.MemberEnd(); ++member) {
        if (MemberValues::PairName(member->name) == NameKey) {
            if (member->value.IsString()) {
                object.SetName(member->value.GetString());
            } else if (types != nullptr) {
                types->Note(NameKey, MemberTypeReport::TypeName(member->value), "a string");
            }
            return;
        }
    }
}

void LevelSerializer::ReadComponents(GameObject& object, const rapidjson::Value& entry, MemberTypeReport* types) const
{
    if (!entry.IsObject()) {
        return;
    }
    for (auto member = entry.MemberBegin(); member != entry.MemberEnd(); ++member) {
        const std::string_view key = MemberValues::PairName(member->name);
        if (key == LuaComponentsKey) {
            if (!member->value.IsObject() && types != nullptr) {
                types->Note(LuaComponentsKey, MemberTypeReport::TypeName(member->value), "an object");
            }
            const MemberTypeReport::Scope scope(types, key);
            ReadLuaComponents(object, member->value, types);
        } else {
            // The answer is ignored, so a key that names no listed component is passed over and
            // the rest still loads. A component key that occurs twice builds the component twice,
            // and the later one replaces the earlier.
            ComponentBlocks::LoadComponentBlock(object, key, member->value, types);
        }
    }
}

void LevelSerializer::ReadLuaComponents(GameObject& object, const rapidjson::Value& scripts,
                                        MemberTypeReport* types) const
{
    // An empty block returns before Lua is looked for, so it causes no error message when Lua is
    // not running.
    if (!scripts.IsObject() || scripts.ObjectEmpty()) {
        return;
    }
    if (luaState == nullptr) {
        LogMessage("The scripts of \"" + object.GetName() + "\" are not loaded: Lua is not running", Error);
        return;
    }
    for (auto entry = scripts.MemberBegin(); entry != scripts.MemberEnd(); ++entry) {
        const std::string name = entry->name.GetString();
        if (!Platform::IsSafeFileName(name)) {
            LogMessage("Refused the script name \"" + name + "\" on \"" + object.GetName() +
                           "\": it is not a plain file name",
                       Error);
            continue;
        }
        // Reached only by names that passed the check. The script must be added before its
        // properties are read, since ReadLuaProperties finds it by name.
        object.AddComponent<LuaComponent>()->AddScript(name);
        if (!entry->value.IsObject() && types != nullptr) {
            types->Note(name, MemberTypeReport::TypeName(entry->value), "an object");
        }
        const MemberTypeReport::Scope scope(types, name);
        ReadLuaProperties(object, name, entry->value, types);
    }
}

void LevelSerializer::ReadLuaProperties(GameObject& object, const std::string& script,
                                        const rapidjson::Value& properties, MemberTypeReport* types) const
{
    const LuaComponent* scripts = object.GetComponent<LuaComponent>();
    const LuaBox* box = scripts != nullptr ? scripts->FindScript(script) : nullptr;
    // Without a Lua state the script has no instance to set values on, so its saved properties are
    // skipped.
    if (box == nullptr || !properties.IsObject() || box->instance.State() == nullptr) {
        return;
    }
    lua_State* state = box->instance.State();
    for (auto property = properties.MemberBegin(); property != properties.MemberEnd(); ++property) {
        const std::string propertyName(MemberValues::PairName(property->name));
        if (!property->value.IsObject()) {
            if (types != nullptr) {
                types->Note(propertyName, MemberTypeReport::TypeName(property->value), "an object");
            }
            continue;
        }
        for (auto member = property->value.MemberBegin(); member != property->value.MemberEnd(); ++member) {
            // The saved "Type" is not consulted: the JSON type of "Data" alone decides what Lua
            // receives, so the text "5" arrives as a string whatever the keyword says.
            if (MemberValues::PairName(member->name) != "Data") {
                continue;
            }
            const rapidjson::Value& data = member->value;
            // Stays nil unless a branch below assigns it, which is how null reaches Set as nil and
            // overwrites the script's own default.
            Lua::LuaRef value(state);
            // To RapidJSON 5.0 is a double but 5 is an integer, which takes the next number branch
            // without the bound or the narrowing.
            if (data.IsDouble()) {
                // A number beyond the float range reads as nil.
                if (std::fabs(data.GetDouble()) <= MemberValues::FloatBound) {
                    // The same narrowing as on saving, so a saved 0.10000000149011612 comes back
                    // unchanged.
                    value = Lua::LuaRef::Make(state, static_cast<double>(static_cast<float>(data.GetDouble())));
                }
            } else if (data.IsNumber()) {
                // Written by hand without a fraction: the number it says, not nil.
                value = Lua::LuaRef::Make(state, data.GetDouble());
            } else if (data.IsBool()) {
                value = Lua::LuaRef::Make(state, data.GetBool());
            } else if (data.IsString()) {
                // Built with its length, so zero bytes that were saved inside the string survive.
                value = Lua::LuaRef::Make(state, std::string(data.GetString(), data.GetStringLength()));
            } else if (!data.IsNull()) {
                if (types != nullptr) {
                    types->Note(propertyName + "/Data", MemberTypeReport::TypeName(data),
                                "a number, a string, true, false or null");
                }
                // Unlike null, a value of the wrong type leaves the property as the script set it.
                continue;
            }
            try {
                // A failure here costs this one value; the loop carries on with the next.
                box->instance.Set(property->name.GetString(), value);
            } catch (const Lua::LuaException& error) {
                LogMessage("Loading \"" + object.GetName() + "\": the property " + property->name.GetString() + " of " +
                               script + " could not be set: " + error.what(),
                           Warning);
            }
        }
    }
}

} // namespace KestrinEngine
