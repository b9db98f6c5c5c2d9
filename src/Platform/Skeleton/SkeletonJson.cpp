// The skeleton JSON reader.
#include "Platform/Skeleton/SkeletonJson.h"

#include "Platform/OS/ParseJsonDocument.h"
#include "Platform/Skeleton/SpineHost.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace KestrinEngine::spine {

namespace {

using Value = rapidjson::Value;

// Turns skeleton JSON into a SkeletonData object. The small helpers fetch typed values or fall
// back to defaults, and throw ReadError when a value has the wrong type. Reader walks the document
// in dependency order, bones first and animations last, so that names can be resolved against what
// has already been read. SkeletonJson parses the text, runs one Reader per document and turns a
// ReadError into a null result with an error text, so a half-read skeleton never reaches the
// caller.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Quoted(const char* key)
{
    return std::string("\"") + key + "\"";
}

// The value under `key`, or null when the key is absent or holds null (the exporter's "not set"). The map
// must be an object: an entry of the wrong type where one was expected makes the file unreadable.
const Value* Member(const Value& map, const char* key)
{
    if (!map.IsObject())
        throw ReadError("An entry that may hold " + Quoted(key) + " is not an object");
    const auto found = map.FindMember(key);
    return found == map.MemberEnd() || found->value.IsNull() ? nullptr : &found->value;
}

// Adds a type test to Member. `is` is one of rapidjson's own test methods, such as
// &Value::IsNumber, and `kind` completes the message: "\"order\" is not a number". An absent or
// null value passes as null, so callers can use their fallback.
const Value* TypedMember(const Value& map, const char* key, bool (Value::*is)() const, const char* kind)
{
    const Value* value = Member(map, key);
    if (value && !(value->*is)())
        throw ReadError(Quoted(key) + " is not " + kind);
    return value;
}

// A number read as a float; `what` names it when it is no number or lies beyond the float range.
float FloatValue(const Value& value, const std::string& what)
{
    float number = 0.0f;
    // ReadJsonFloat fails both for a value that is no number and for one too large for a float;
    // IsNumber then picks the fitting message.
    if (!Platform::ReadJsonFloat(value, number))
        throw ReadError(what + (value.IsNumber() ? " is out of range" : " is not a number"));
    return number;
}

// The fallback is returned as given, so callers that scale the result scale their default with it.
float FloatOf(const Value& map, const char* key, float fallback)
{
    const Value* value = Member(map, key);
    return value ? FloatValue(*value, Quoted(key)) : fallback;
}

// A whole number from content: values beyond the int range are clamped before they are converted.
int ToInt(double value)
{
    // Only NaN differs from itself. It becomes 0, because clamp would pass it on and converting it
    // to int is undefined.
    if (!(value == value))
        return 0;
    // Both limits are exact as doubles, so the clamped value fits an int. The fraction is cut off
    // towards zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(std::clamp(value, -2147483648.0, 2147483647.0));
}

int IntOf(const Value& map, const char* key, int fallback)
{
    const Value* value = TypedMember(map, key, &Value::IsNumber, "a number");
    return value ? ToInt(value->GetDouble()) : fallback;
}

bool BoolOf(const Value& map, const char* key, bool fallback)
{
    const Value* value = TypedMember(map, key, &Value::IsBool, "true or false");
    return value ? value->GetBool() : fallback;
}

std::string StringOf(const Value& map, const char* key, const std::string& fallback)
{
    const Value* value = TypedMember(map, key, &Value::IsString, "text");
    return value ? std::string(value->GetString()) : fallback;
}

const Value* ArrayMember(const Value& map, const char* key)
{
    return TypedMember(map, key, &Value::IsArray, "a list");
}

const Value* ObjectMember(const Value& map, const char* key)
{
    return TypedMember(map, key, &Value::IsObject, "an object");
}

// A value that must be an object (a map entry or a list element); `what` names it in the error.
const Value& ObjectEntry(const Value& value, const std::string& what)
{
    if (!value.IsObject())
        throw ReadError(what + " is not an object");
    return value;
}

const Value& ArrayEntry(const Value& value, const std::string& what)
{
    if (!value.IsArray())
        throw ReadError(what + " is not a list");
    return value;
}

// A null array gives an empty list, so an absent member reads like an empty one. `key` only names
// the list in error messages. The scale is applied to each entry, so lists that mix positions with
// other numbers are read with 1 and scaled by the caller.
std::vector<float> Floats(const Value* array, const char* key, float scale)
{
    std::vector<float> values;
    if (!array)
        return values;
    for (const Value& entry : array->GetArray())
        values.push_back(FloatValue(entry, "An entry of " + Quoted(key)) * scale);
    return values;
}

// "rrggbbaa" (or "rrggbb") into four values from 0 to 1.
void ReadColor(const std::string& hex, float* color)
{
    // Each pair of digits sets one component, and reading stops at the first incomplete pair.
    // "ff8000" sets 1, about 0.502 and 0 and leaves color[3] as the caller had it, so callers must
    // fill in their defaults beforehand. A pair that does not start with a hexadecimal digit
    // counts as 0.
    for (std::size_t i = 0; i < 4; ++i) {
        if (hex.size() < (i + 1) * 2)
            break;
        color[i] = static_cast<float>(std::strtol(hex.substr(i * 2, 2).c_str(), nullptr, 16)) / 255.0f;
    }
}

// Sets how the timeline moves on from `frame`. Three spellings are accepted: the word "stepped", a
// list whose first four numbers are the control values, or a number with the rest in "c2" to "c4".
// Without a curve, with another word or with a list of fewer than four numbers, the timeline keeps
// what it had for that frame.
void ReadCurve(const Value& key, CurveTimeline& timeline, int frame)
{
    const Value* curve = Member(key, "curve");
    if (!curve)
        return;
    if (curve->IsString()) {
        if (std::string(curve->GetString()) == "stepped")
            timeline.SetStepped(frame);
        return;
    }
    if (curve->IsArray()) {
        const std::vector<float> points = Floats(curve, "curve", 1.0f);
        if (points.size() >= 4)
            timeline.SetCurve(frame, points[0], points[1], points[2], points[3]);
        return;
    }
    if (!curve->IsNumber())
        throw ReadError("\"curve\" is not \"stepped\", a number or a list of numbers");
    // "curve": 0.25 with "c3": 0.75 gives the values 0.25, 0, 0.75, 1.
    timeline.SetCurve(frame, FloatValue(*curve, "\"curve\""), FloatOf(key, "c2", 0.0f), FloatOf(key, "c3", 1.0f),
                      FloatOf(key, "c4", 1.0f));
}

// A mesh that borrows its geometry from another one, noted while skins are read and completed in
// ResolveLinkedMeshes. The parent may stand in a skin that comes later in the file, so only its
// names can be kept at first.
struct LinkedMesh {
    // Not owned: the attachment itself is handed on to its skin. Moving the unique_ptr leaves the
    // object's address unchanged.
    MeshAttachment* mesh;
    std::string skin;
    int slotIndex;
    std::string parent;
};

// Builds one SkeletonData from one document. The linked meshes and missing regions gather over the
// whole run and are not reset, so a second document needs a new Reader.
class Reader {
public:
    Reader(const AtlasAttachmentLoader& loader, float scale) : loader_(loader), scale_(scale) { }

    // The order of the steps matters. Slots and IK constraints look up bones, skins look up slots,
    // and linked meshes need every skin to be present. Animations refer to all of these and to
    // events, and deform timelines also need the finished geometry of linked meshes, so they come
    // last. A ReadError thrown in any step destroys the partly filled data.
    std::unique_ptr<SkeletonData> Read(const Value& root)
    {
        auto data = std::make_unique<SkeletonData>();
        data_ = data.get();
        ReadBones(root);
        ReadSlots(root);
        ReadIk(root);
        ReadSkins(root);
        ResolveLinkedMeshes();
        ReadEvents(root);
        if (const Value* animations = ObjectMember(root, "animations"))
            for (const auto& animation : animations->GetObject())
                ReadAnimation(animation.name.GetString(), animation.value);
        return data;
    }

    // Complete only once Read has returned, since skins add to it as they are read.
    const std::vector<std::string>& MissingRegions() const { return missingRegions_; }

private:
    // A region the atlas lacks, once per name; without an atlas every region is missing and none is noted.
    void NoteMissingRegion(const std::string& path)
    {
        if (loader_.HasAtlas() &&
            std::find(missingRegions_.begin(), missingRegions_.end(), path) == missingRegions_.end())
            missingRegions_.push_back(path);
    }

    void ReadBones(const Value& root)
    {
        const Value* bones = ArrayMember(root, "bones");
        if (!bones)
            return;
        for (const Value& map : bones->GetArray()) {
            auto bone = std::make_unique<BoneData>();
            // A bone's index is its place in the list. Weighted vertices use such numbers
            // directly, so the file's order must be kept.
            bone->index = static_cast<int>(data_->bones.size());
            bone->name = StringOf(map, "name", "");
            const std::string parent = StringOf(map, "parent", "");
            if (!parent.empty()) {
                // Only bones already in the list can be found, so a parent has to stand before its
                // children in the file. This also rules out cycles, and a bone whose name is new
                // cannot be its own parent.
                bone->parent = data_->FindBone(parent);
                if (!bone->parent)
                    throw ReadError("Parent bone not found: " + parent);
            }
            // The scale applies to lengths and positions only. Rotation, scale factors and shear
            // do not depend on the unit of length and are taken as they are.
            bone->length = FloatOf(map, "length", 0.0f) * scale_;
            bone->x = FloatOf(map, "x", 0.0f) * scale_;
            bone->y = FloatOf(map, "y", 0.0f) * scale_;
            bone->rotation = FloatOf(map, "rotation", 0.0f);
            bone->scaleX = FloatOf(map, "scaleX", 1.0f);
            bone->scaleY = FloatOf(map, "scaleY", 1.0f);
            bone->shearX = FloatOf(map, "shearX", 0.0f);
            bone->shearY = FloatOf(map, "shearY", 0.0f);
            data_->bones.push_back(std::move(bone));
        }
    }

    void ReadSlots(const Value& root)
    {
        const Value* slots = ArrayMember(root, "slots");
        if (!slots)
            return;
        for (const Value& map : slots->GetArray()) {
            auto slot = std::make_unique<SlotData>();
            // Slot indices follow the file's order too; skins, timelines and draw orders refer to
            // slots by this number.
            slot->index = static_cast<int>(data_->slots.size());
            slot->name = StringOf(map, "name", "");
            const std::string bone = StringOf(map, "bone", "");
            // Unlike a bone's parent, a slot's bone is required: a slot without one makes the
            // whole file unreadable.
            slot->bone = data_->FindBone(bone);
            if (!slot->bone)
                throw ReadError("Slot bone not found: " + bone);
            ReadColor(StringOf(map, "color", ""), slot->color);
            // Kept as a name only, because the skins that hold the attachments are not read until
            // later.
            slot->attachmentName = StringOf(map, "attachment", "");
            data_->slots.push_back(std::move(slot));
        }
    }

    void ReadIk(const Value& root)
    {
        const Value* constraints = ArrayMember(root, "ik");
        if (!constraints)
            return;
        for (const Value& map : constraints->GetArray()) {
            auto constraint = std::make_unique<IkConstraintData>();
            constraint->name = StringOf(map, "name", "");
            constraint->order = IntOf(map, "order", 0);
            if (const Value* bones = ArrayMember(map, "bones")) {
                for (const Value& name : bones->GetArray()) {
                    // An entry that is not text is treated like an unknown bone, so both end in
                    // the same error.
                    BoneData* bone = name.IsString() ? data_->FindBone(name.GetString()) : nullptr;
                    if (!bone)
                        throw ReadError("IK bone not found in constraint: " + constraint->name);
                    constraint->bones.push_back(bone);
                }
            }
            // An absent "bones" list ends here as well, with zero bones.
            if (constraint->bones.empty() || constraint->bones.size() > 2)
                throw ReadError("IK constraint needs one or two bones: " + constraint->name);
            const std::string target = StringOf(map, "target", "");
            constraint->target = data_->FindBone(target);
            if (!constraint->target)
                throw ReadError("IK target bone not found: " + target);
            constraint->mix = FloatOf(map, "mix", 1.0f);
            // The file's true or false becomes a sign, 1 or -1, as it does in the IK timelines. An
            // absent value means 1.
            constraint->bendDirection = BoolOf(map, "bendPositive", true) ? 1 : -1;
            data_->ikConstraints.push_back(std::move(constraint));
        }
    }

    void ReadSkins(const Value& root)
    {
        const Value* skins = Member(root, "skins");
        if (!skins)
            return;
        // Two layouts are accepted: an object that maps skin names to their slots, or a list of
        // objects that each carry a "name" and "attachments". Both lead to ReadSkin with the same
        // slot map. In the list form, an entry without attachments creates no skin, so later
        // lookups of its name fail.
        if (skins->IsObject()) {
            for (const auto& skin : skins->GetObject())
                ReadSkin(skin.name.GetString(), skin.value);
        } else if (skins->IsArray()) {
            for (const Value& skin : skins->GetArray())
                if (const Value* attachments = ObjectMember(skin, "attachments"))
                    ReadSkin(StringOf(skin, "name", ""), *attachments);
        } else {
            throw ReadError("\"skins\" is not an object or a list");
        }
        // Looked up once all skins are in the list, so the default skin may stand anywhere in the
        // file.
        data_->defaultSkin = data_->FindSkin("default");
    }

    // Walks a map from slot name to a map from attachment key to attachment. An unknown slot is an
    // error, while an attachment whose region is missing is left out and the rest of the skin is
    // still read.
    void ReadSkin(const std::string& name, const Value& slots)
    {
        auto skin = std::make_unique<Skin>(name);
        for (const auto& slot : ObjectEntry(slots, "Skin " + name).GetObject()) {
            const int slotIndex = data_->FindSlotIndex(slot.name.GetString());
            if (slotIndex < 0)
                throw ReadError(std::string("Skin slot not found: ") + slot.name.GetString());
            for (const auto& entry :
                 ObjectEntry(slot.value, std::string("Skin slot ") + slot.name.GetString()).GetObject()) {
                std::unique_ptr<Attachment> attachment =
                    ReadAttachment(*skin, slotIndex, entry.name.GetString(), entry.value);
                // Stored under the key from the map, not under the attachment's own "name", which
                // may differ. Linked meshes and deform timelines look attachments up by slot index
                // and this key.
                if (attachment)
                    skin->AddAttachment(slotIndex, entry.name.GetString(), std::move(attachment));
            }
        }
        // The skin joins the list only when it is complete. Linked meshes can name it before that,
        // since they are resolved after all skins.
        data_->skins.push_back(std::move(skin));
    }

    // Reads the plain or weighted vertices of an attachment with `verticesLength` world coordinates.
    void ReadVertices(const Value& map, VertexAttachment& attachment, std::size_t verticesLength)
    {
        // Counts coordinates, not vertices: 4 vertices give 8.
        attachment.worldVerticesLength = static_cast<int>(verticesLength);
        const std::vector<float> raw = Floats(ArrayMember(map, "vertices"), "vertices", 1.0f);
        // Plain vertices hold exactly one x and one y each, so the list is as long as the world
        // coordinates. A weighted vertex with one influence already takes five numbers instead of
        // two, which is how the two forms are told apart without a flag in the file.
        if (raw.size() == verticesLength) {
            for (float value : raw)
                attachment.vertices.push_back(value * scale_);
            return;
        }
        const int boneCount = static_cast<int>(data_->bones.size());
        for (std::size_t i = 0; i < raw.size();) {
            // Each weighted vertex is an influence count followed by four numbers per influence:
            // bone index, x, y and weight. With scale 1, the numbers 2, 0, 10, 5, 0.5, 1, 4, 3,
            // 0.5 add 2, 0, 1 to `bones` and 10, 5, 0.5, 4, 3, 0.5 to `vertices`.
            const int influences = ToInt(raw[i++]);
            // Checked before the inner loop, which reads four numbers per influence without
            // looking at the end of the list. The count is widened first, so a huge one cannot
            // overflow the product.
            if (influences < 0 || i + static_cast<std::size_t>(influences) * 4 > raw.size())
                throw ReadError("Weighted vertices are cut short in attachment: " + attachment.GetName());
            attachment.bones.push_back(influences);
            for (int k = 0; k < influences; ++k, i += 4) {
                // The index is checked against the bones already read, so `bones` never receives
                // an index outside the skeleton.
                const int bone = ToInt(raw[i]);
                if (bone < 0 || bone >= boneCount)
                    throw ReadError("Weighted vertex names a missing bone in attachment: " + attachment.GetName());
                attachment.bones.push_back(bone);
                attachment.vertices.push_back(raw[i + 1] * scale_);
                attachment.vertices.push_back(raw[i + 2] * scale_);
                // The weight is a share, not a position, and so is not scaled.
                attachment.vertices.push_back(raw[i + 3]);
            }
        }
        std::size_t vertexCount = 0;
        // `bones` holds runs of a count and that many indices, so each step skips one whole run:
        // 2, 0, 1, 1, 3 is two vertices, starting at places 0 and 3.
        for (std::size_t v = 0; v < attachment.bones.size(); v += static_cast<std::size_t>(attachment.bones[v]) + 1)
            ++vertexCount;
        // Catches a weighted list that is well formed but describes more or fewer vertices than
        // the texture coordinates or the "vertexCount" call for.
        if (vertexCount * 2 != verticesLength)
            throw ReadError("Weighted vertices do not match the vertex count in attachment: " + attachment.GetName());
    }

    // Makes one attachment of the kind given by "type", a region when none is given. A null result
    // means that the loader found no region and the attachment is to be skipped. Malformed values
    // and unknown kinds throw instead.
    std::unique_ptr<Attachment> ReadAttachment(const Skin& skin, int slotIndex, const std::string& key,
                                               const Value& map)
    {
        // The names build on each other: "name" falls back to the map's key and "path" to the
        // name. Key "head" with name "head-a" and no path looks up the region "head-a", yet the
        // skin stores the attachment under "head".
        const std::string name = StringOf(map, "name", key);
        const std::string type = StringOf(map, "type", "region");
        const std::string path = StringOf(map, "path", name);
        if (type == "region") {
            auto region = loader_.NewRegionAttachment(name, path);
            if (!region) {
                NoteMissingRegion(path);
                return nullptr;
            }
            region->x = FloatOf(map, "x", 0.0f) * scale_;
            region->y = FloatOf(map, "y", 0.0f) * scale_;
            region->scaleX = FloatOf(map, "scaleX", 1.0f);
            region->scaleY = FloatOf(map, "scaleY", 1.0f);
            region->rotation = FloatOf(map, "rotation", 0.0f);
            // The default of 32 is in the file's units and is scaled like a written value: at
            // scale 0.5 it becomes 16.
            region->width = FloatOf(map, "width", 32.0f) * scale_;
            region->height = FloatOf(map, "height", 32.0f) * scale_;
            ReadColor(StringOf(map, "color", ""), region->color);
            // Called after placement and size have been set, so it works from the final values.
            region->UpdateOffset();
            return region;
        }
        // The three kinds share the lookup, colour and size. "skinnedmesh" needs no branch of its
        // own, because ReadVertices recognises weights from the length of the list.
        if (type == "mesh" || type == "linkedmesh" || type == "skinnedmesh") {
            auto mesh = loader_.NewMeshAttachment(name, path);
            if (!mesh) {
                NoteMissingRegion(path);
                return nullptr;
            }
            ReadColor(StringOf(map, "color", ""), mesh->color);
            mesh->width = FloatOf(map, "width", 0.0f) * scale_;
            mesh->height = FloatOf(map, "height", 0.0f) * scale_;
            if (type == "linkedmesh") {
                mesh->inheritDeform = BoolOf(map, "deform", true);
                // The mesh leaves here without geometry; ResolveLinkedMeshes fills it in later.
                // When no skin is named, the parent is sought in the skin being read.
                linkedMeshes_.push_back(LinkedMesh{mesh.get(), StringOf(map, "skin", skin.GetName()), slotIndex,
                                                   StringOf(map, "parent", "")});
                return mesh;
            }
            mesh->regionUVs = Floats(ArrayMember(map, "uvs"), "uvs", 1.0f);
            // Texture coordinates and world vertices both take two numbers per vertex, so the
            // length of one list is the expected length of the other. "uvs" must therefore be read
            // first.
            ReadVertices(map, *mesh, mesh->regionUVs.size());
            for (float index : Floats(ArrayMember(map, "triangles"), "triangles", 1.0f)) {
                // Written as a negated test so that NaN is refused too. The vertex count is known
                // only after the vertices have been read, which is why triangles follow them.
                if (!(index >= 0.0f) || ToInt(index) >= mesh->GetVertexCount())
                    throw ReadError("Triangle index out of range in mesh: " + name);
                mesh->triangles.push_back(static_cast<unsigned>(index));
            }
            const int hull = IntOf(map, "hull", 0);
            // The hull is given in vertices and cannot exceed the mesh. It is stored as a number
            // of coordinates, so a hull of 4 becomes 8.
            if (hull < 0 || hull > mesh->GetVertexCount())
                throw ReadError("\"hull\" is out of range in mesh: " + name);
            mesh->hullLength = hull * 2;
            mesh->UpdateUVs();
            return mesh;
        }
        if (type == "boundingbox") {
            auto box = loader_.NewBoundingBoxAttachment(name);
            // A negative count is raised to 0 before the conversion to an unsigned type, where -1
            // would turn into an enormous length.
            ReadVertices(map, *box, static_cast<std::size_t>(std::max(IntOf(map, "vertexCount", 0), 0)) * 2);
            return box;
        }
        if (type == "point") {
            auto point = loader_.NewPointAttachment(name);
            point->x = FloatOf(map, "x", 0.0f) * scale_;
            point->y = FloatOf(map, "y", 0.0f) * scale_;
            point->rotation = FloatOf(map, "rotation", 0.0f);
            return point;
        }
        // Paths and clipping areas are kept by name and kind only, and their vertices are not
        // read. ReadDeformTimelines skips both kinds for that reason.
        if (type == "path")
            return std::make_unique<Attachment>(name, AttachmentType::Path);
        if (type == "clipping")
            return std::make_unique<Attachment>(name, AttachmentType::Clipping);
        throw ReadError("Unknown attachment type: " + type);
    }

    // Completes the linked meshes by copying the parent's geometry. It runs after all skins, so
    // the parent may come from any of them, and before animations, whose deform timelines take
    // their length from these vertices.
    void ResolveLinkedMeshes()
    {
        for (const LinkedMesh& linked : linkedMeshes_) {
            const Skin* skin = data_->FindSkin(linked.skin);
            if (!skin)
                throw ReadError("Skin not found: " + linked.skin);
            // The parent is sought under the linked mesh's own slot; a mesh of the same key in
            // another slot does not count.
            const Attachment* parent = skin->GetAttachment(linked.slotIndex, linked.parent);
            // The type test is what makes the cast below valid. A parent that was skipped for want
            // of an atlas region is not in the skin and ends in this error.
            if (!parent || parent->GetType() != AttachmentType::Mesh)
                throw ReadError("Parent mesh not found: " + linked.parent);
            const auto& parentMesh = static_cast<const MeshAttachment&>(*parent);
            if (parentMesh.parentMesh)
                throw ReadError("A linked mesh cannot be the parent of another: " + linked.parent);
            MeshAttachment& mesh = *linked.mesh;
            mesh.parentMesh = &parentMesh;
            mesh.bones = parentMesh.bones;
            mesh.vertices = parentMesh.vertices;
            mesh.worldVerticesLength = parentMesh.worldVerticesLength;
            // Only the raw texture coordinates are taken from the parent. The linked mesh has its
            // own region, set by the loader, so its final ones are worked out anew by UpdateUVs.
            mesh.regionUVs = parentMesh.regionUVs;
            mesh.triangles = parentMesh.triangles;
            mesh.hullLength = parentMesh.hullLength;
            mesh.UpdateUVs();
        }
    }

    void ReadEvents(const Value& root)
    {
        const Value* events = ObjectMember(root, "events");
        if (!events)
            return;
        for (const auto& entry : events->GetObject()) {
            auto event = std::make_unique<EventData>();
            event->name = entry.name.GetString();
            // These values serve as defaults: an event key in an animation that leaves one out
            // takes it from here.
            event->intValue = IntOf(entry.value, "int", 0);
            event->floatValue = FloatOf(entry.value, "float", 0.0f);
            event->stringValue = StringOf(entry.value, "string", "");
            data_->events.push_back(std::move(event));
        }
    }

    // Timelines are created with their number of keys, and frames are then set from 0 up to that
    // number less one. `keys` must be a list, which callers check beforehand.
    static int KeyCount(const Value& keys) { return static_cast<int>(keys.Size()); }

    // Walks a map from bone name to timeline kind to keys and makes one BoneTimeline for each
    // kind. The kind chooses the property, the value assumed for a missing x or y, and whether the
    // skeleton's scale applies.
    void ReadBoneTimelines(const Value& bones, std::vector<std::unique_ptr<Timeline>>& timelines)
    {
        for (const auto& bone : bones.GetObject()) {
            const int boneIndex = data_->FindBoneIndex(bone.name.GetString());
            if (boneIndex < 0)
                throw ReadError(std::string("Bone not found: ") + bone.name.GetString());
            for (const auto& timeline :
                 ObjectEntry(bone.value, std::string("Timelines of bone ") + bone.name.GetString()).GetObject()) {
                const std::string kind = timeline.name.GetString();
                ArrayEntry(timeline.value, "Timeline " + kind + " of bone " + bone.name.GetString());
                BoneProperty property;
                // A missing coordinate means "no change", which is 0 for translation and shear but
                // 1 for scale. Only translation is a distance: at scale 0.5 a translate key with x
                // 100 is stored as 50, while a scale key with x 2 stays 2.
                float fallback = 0.0f;
                float positionScale = 1.0f;
                if (kind == "rotate") {
                    property = BoneProperty::Rotate;
                } else if (kind == "translate") {
                    property = BoneProperty::Translate;
                    positionScale = scale_;
                } else if (kind == "scale") {
                    property = BoneProperty::Scale;
                    fallback = 1.0f;
                } else if (kind == "shear") {
                    property = BoneProperty::Shear;
                } else {
                    throw ReadError("Invalid timeline type for a bone: " + kind);
                }
                auto keyed = std::make_unique<BoneTimeline>(property, boneIndex, KeyCount(timeline.value));
                int frame = 0;
                for (const Value& key : timeline.value.GetArray()) {
                    float values[2];
                    if (property == BoneProperty::Rotate) {
                        // "angle" wins over "value" when both are present. The inner call runs
                        // first in either case, so a "value" that is not a number is an error even
                        // beside a valid "angle".
                        values[0] = FloatOf(key, "angle", FloatOf(key, "value", 0.0f));
                    } else {
                        values[0] = FloatOf(key, "x", fallback) * positionScale;
                        values[1] = FloatOf(key, "y", fallback) * positionScale;
                    }
                    keyed->SetFrame(frame, FloatOf(key, "time", 0.0f), values);
                    ReadCurve(key, *keyed, frame);
                    ++frame;
                }
                timelines.push_back(std::move(keyed));
            }
        }
    }

    void ReadSlotTimelines(const Value& slots, std::vector<std::unique_ptr<Timeline>>& timelines)
    {
        for (const auto& slot : slots.GetObject()) {
            const int slotIndex = data_->FindSlotIndex(slot.name.GetString());
            if (slotIndex < 0)
                throw ReadError(std::string("Slot not found: ") + slot.name.GetString());
            for (const auto& timeline :
                 ObjectEntry(slot.value, std::string("Timelines of slot ") + slot.name.GetString()).GetObject()) {
                const std::string kind = timeline.name.GetString();
                ArrayEntry(timeline.value, "Timeline " + kind + " of slot " + slot.name.GetString());
                int frame = 0;
                if (kind == "attachment") {
                    auto keyed = std::make_unique<AttachmentTimeline>(slotIndex, KeyCount(timeline.value));
                    // Attachment keys carry no curve, so none is read here. A key whose name is
                    // absent or null passes an empty name on.
                    for (const Value& key : timeline.value.GetArray())
                        keyed->SetFrame(frame++, FloatOf(key, "time", 0.0f), StringOf(key, "name", ""));
                    timelines.push_back(std::move(keyed));
                } else if (kind == "color" || kind == "rgba") {
                    auto keyed = std::make_unique<ColorTimeline>(slotIndex, KeyCount(timeline.value));
                    for (const Value& key : timeline.value.GetArray()) {
                        // Each key starts from opaque white, because ReadColor sets only the
                        // components it finds: "ff0000" gives 1, 0, 0, 1. Nothing carries over
                        // from the key before.
                        float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
                        ReadColor(StringOf(key, "color", ""), color);
                        keyed->SetFrame(frame, FloatOf(key, "time", 0.0f), color);
                        ReadCurve(key, *keyed, frame);
                        ++frame;
                    }
                    timelines.push_back(std::move(keyed));
                } else {
                    throw ReadError("Invalid timeline type for a slot: " + kind);
                }
            }
        }
    }

    void ReadIkTimelines(const Value& constraints, std::vector<std::unique_ptr<Timeline>>& timelines)
    {
        for (const auto& constraint : constraints.GetObject()) {
            const IkConstraintData* data = data_->FindIkConstraint(constraint.name.GetString());
            if (!data)
                throw ReadError(std::string("IK constraint not found: ") + constraint.name.GetString());
            ArrayEntry(constraint.value, std::string("Timeline of IK constraint ") + constraint.name.GetString());
            int index = 0;
            // The timeline refers to its constraint by place, but the lookup returns a pointer, so
            // the place is searched for. The loop has no bound of its own: it ends because the
            // pointer comes from this same list.
            while (data_->ikConstraints[static_cast<std::size_t>(index)].get() != data)
                ++index;
            auto keyed = std::make_unique<IkConstraintTimeline>(index, KeyCount(constraint.value));
            int frame = 0;
            for (const Value& key : constraint.value.GetArray()) {
                const float mix = FloatOf(key, "mix", 1.0f);
                keyed->SetFrame(frame, FloatOf(key, "time", 0.0f), &mix);
                // The direction is set beside the mix for each key. A key without "bendPositive"
                // goes back to 1 and does not keep the direction of the key before.
                keyed->SetBendDirection(frame, BoolOf(key, "bendPositive", true) ? 1 : -1);
                ReadCurve(key, *keyed, frame);
                ++frame;
            }
            timelines.push_back(std::move(keyed));
        }
    }

    // Reads vertex changes, nested by skin, slot and attachment key. Each file key lists only a
    // stretch of changed coordinates; each stored frame covers the whole attachment.
    void ReadDeformTimelines(const Value& skins, std::vector<std::unique_ptr<Timeline>>& timelines)
    {
        for (const auto& skinEntry : skins.GetObject()) {
            const Skin* skin = data_->FindSkin(skinEntry.name.GetString());
            if (!skin)
                throw ReadError(std::string("Deform skin not found: ") + skinEntry.name.GetString());
            for (const auto& slot :
                 ObjectEntry(skinEntry.value, std::string("Deform skin ") + skinEntry.name.GetString()).GetObject()) {
                const int slotIndex = data_->FindSlotIndex(slot.name.GetString());
                if (slotIndex < 0)
                    throw ReadError(std::string("Slot not found: ") + slot.name.GetString());
                for (const auto& entry :
                     ObjectEntry(slot.value, std::string("Deform slot ") + slot.name.GetString()).GetObject()) {
                    // Looked up in the named skin only, under the same slot index and key that
                    // ReadSkin used to store it.
                    const Attachment* attachment = skin->GetAttachment(slotIndex, entry.name.GetString());
                    // Attachments the loader skipped (no atlas region) and the kinds kept without their
                    // vertices (paths, clipping) have nothing to deform.
                    if (!attachment || attachment->GetType() == AttachmentType::Path ||
                        attachment->GetType() == AttachmentType::Clipping)
                        continue;
                    // Only meshes and bounding boxes get past this point, which the cast to
                    // VertexAttachment below depends on.
                    if (attachment->GetType() != AttachmentType::Mesh &&
                        attachment->GetType() != AttachmentType::BoundingBox)
                        throw ReadError(std::string("Deform attachment has no vertices: ") + entry.name.GetString());
                    ArrayEntry(entry.value, std::string("Deform timeline ") + entry.name.GetString());
                    const auto& vertexAttachment = static_cast<const VertexAttachment&>(*attachment);
                    const bool weighted = !vertexAttachment.bones.empty();
                    // Weighted vertices are stored as x, y and weight per influence, and only x
                    // and y can be deformed. Two vertices with two influences each hold 12 numbers
                    // and so take 8 deform values. Plain vertices are all coordinates.
                    const std::size_t length =
                        weighted ? vertexAttachment.vertices.size() / 3 * 2 : vertexAttachment.vertices.size();
                    auto keyed = std::make_unique<DeformTimeline>(slotIndex, attachment, KeyCount(entry.value));
                    int frame = 0;
                    for (const Value& key : entry.value.GetArray()) {
                        // Coordinates that the key does not list stay at zero change.
                        std::vector<float> deform(length, 0.0f);
                        const std::vector<float> keyedValues = Floats(ArrayMember(key, "vertices"), "vertices", scale_);
                        const int start = IntOf(key, "offset", 0);
                        for (std::size_t i = 0; i < keyedValues.size(); ++i) {
                            // "offset" is the first changed coordinate: offset 2 with the values 5
                            // and 6 sets deform[2] and deform[3]. A negative offset counts as 0,
                            // and values past the end are dropped.
                            const std::size_t target = static_cast<std::size_t>(std::max(start, 0)) + i;
                            if (target < length)
                                deform[target] = keyedValues[i];
                        }
                        // Plain frames hold finished positions, the resting vertex plus its
                        // change. Weighted frames hold the bare changes, since their vertices are
                        // relative to several bones.
                        if (!weighted)
                            for (std::size_t i = 0; i < length; ++i)
                                deform[i] += vertexAttachment.vertices[i];
                        keyed->SetFrame(frame, FloatOf(key, "time", 0.0f), std::move(deform));
                        ReadCurve(key, *keyed, frame);
                        ++frame;
                    }
                    timelines.push_back(std::move(keyed));
                }
            }
        }
    }

    // Turns each key's list of slot moves into a full drawing order, where order[place] is the
    // index of the slot drawn there. A key without "offsets" passes an empty list on.
    void ReadDrawOrderTimeline(const Value& keys, std::vector<std::unique_ptr<Timeline>>& timelines)
    {
        const int slotCount = static_cast<int>(data_->slots.size());
        auto keyed = std::make_unique<DrawOrderTimeline>(KeyCount(keys));
        int frame = 0;
        for (const Value& key : keys.GetArray()) {
            std::vector<int> order;
            // With four slots and slot 0 moved by 2, order[2] becomes 0 and slots 1, 2 and 3 are
            // unchanged. Filling the gaps from the back gives 1, 2, 0, 3.
            if (const Value* offsets = ArrayMember(key, "offsets")) {
                // Each named slot moves by its offset; the others keep their order around them.
                order.assign(static_cast<std::size_t>(slotCount), -1);
                std::vector<int> unchanged;
                int original = 0;
                for (const Value& offset : offsets->GetArray()) {
                    const int slotIndex = data_->FindSlotIndex(StringOf(offset, "slot", ""));
                    if (slotIndex < 0)
                        throw ReadError("Draw order slot not found: " + StringOf(offset, "slot", ""));
                    // Slots passed over on the way to the named one are unchanged. `original` only
                    // moves forward, so the entries are expected in rising slot order.
                    while (original < slotIndex && original < slotCount)
                        unchanged.push_back(original++);
                    // Added as long long, because an offset near the int limit would overflow an
                    // int sum before the range test could refuse it.
                    const long long place = static_cast<long long>(original) + IntOf(offset, "offset", 0);
                    if (place < 0 || place >= slotCount || order[static_cast<std::size_t>(place)] != -1)
                        throw ReadError("Draw order offset out of range");
                    order[static_cast<std::size_t>(place)] = original++;
                }
                while (original < slotCount)
                    unchanged.push_back(original++);
                // Goes from the last place to the first because pop_back yields the unchanged
                // slots from highest to lowest. Their order among themselves is thereby kept.
                for (int i = slotCount - 1; i >= 0; --i) {
                    if (order[static_cast<std::size_t>(i)] == -1) {
                        if (unchanged.empty())
                            throw ReadError("Draw order offsets do not add up");
                        order[static_cast<std::size_t>(i)] = unchanged.back();
                        unchanged.pop_back();
                    }
                }
            }
            keyed->SetFrame(frame++, FloatOf(key, "time", 0.0f), std::move(order));
        }
        timelines.push_back(std::move(keyed));
    }

    // Joins each key to its event definition. Int, float and string values missing from the key
    // come from the definition, so ReadEvents must have run.
    void ReadEventTimeline(const Value& keys, std::vector<std::unique_ptr<Timeline>>& timelines)
    {
        auto keyed = std::make_unique<EventTimeline>(KeyCount(keys));
        int frame = 0;
        float previous = 0.0f;
        for (const Value& key : keys.GetArray()) {
            const std::string name = StringOf(key, "name", "");
            const EventData* data = data_->FindEvent(name);
            if (!data)
                throw ReadError("Event not found: " + name);
            Event event;
            event.data = data;
            event.time = FloatOf(key, "time", 0.0f);
            // Equal times are allowed, so several events may fire together. As `previous` starts
            // at 0, a negative first time is refused as well.
            if (event.time < previous)
                throw ReadError("Event keys out of time order");
            previous = event.time;
            event.intValue = IntOf(key, "int", data->intValue);
            event.floatValue = FloatOf(key, "float", data->floatValue);
            event.stringValue = StringOf(key, "string", data->stringValue);
            keyed->SetFrame(frame++, std::move(event));
        }
        timelines.push_back(std::move(keyed));
    }

    // Gathers the timelines of all kinds in one list and then wraps them in an Animation. Each
    // section is optional, and an animation without any is still kept, with a duration of 0.
    void ReadAnimation(const std::string& name, const Value& map)
    {
        std::vector<std::unique_ptr<Timeline>> timelines;
        if (const Value* bones = ObjectMember(map, "bones"))
            ReadBoneTimelines(*bones, timelines);
        if (const Value* slots = ObjectMember(map, "slots"))
            ReadSlotTimelines(*slots, timelines);
        if (const Value* constraints = ObjectMember(map, "ik"))
            ReadIkTimelines(*constraints, timelines);
        // Two spellings are accepted for the deform and draw order sections. The second is looked
        // at only when the first is absent or null, so the two are never merged.
        const Value* deform = ObjectMember(map, "deform");
        if (!deform)
            deform = ObjectMember(map, "ffd");
        if (deform)
            ReadDeformTimelines(*deform, timelines);
        const Value* drawOrder = ArrayMember(map, "drawOrder");
        if (!drawOrder)
            drawOrder = ArrayMember(map, "draworder");
        if (drawOrder)
            ReadDrawOrderTimeline(*drawOrder, timelines);
        if (const Value* events = ArrayMember(map, "events"))
            ReadEventTimeline(*events, timelines);
        // The animation lasts as long as its longest timeline: timelines of 0.5, 2 and 1.25 give
        // 2.
        float duration = 0.0f;
        for (const auto& timeline : timelines)
            duration = std::max(duration, timeline->GetDuration());
        data_->animations.push_back(std::make_unique<Animation>(name, std::move(timelines), duration));
    }

    // A reference, so the loader must outlive the Reader. ReadSkeletonData ensures this with a
    // local Reader over its own member.
    const AtlasAttachmentLoader& loader_;
    float scale_;
    // Set by Read and not owned. Read's caller receives the data itself, so this pointer is of use
    // only while Read runs.
    SkeletonData* data_ = nullptr;
    std::vector<LinkedMesh> linkedMeshes_;
    std::vector<std::string> missingRegions_;
};

} // namespace

// The atlas is kept as a bare pointer inside the loader, so it must outlive every read made with
// this object.
SkeletonJson::SkeletonJson(const Atlas* atlas) : loader_(atlas)
{
}

std::unique_ptr<SkeletonData> SkeletonJson::ReadSkeletonDataFile(const std::string& path)
{
    std::string reason;
    const std::string json = ReadWholeFile(path, &reason);
    // An empty text stands both for a failed read and for an empty file. The reason tells them
    // apart: without one, the file was read and held nothing.
    if (json.empty()) {
        error_ = "Unable to read file: " + path + (reason.empty() ? std::string(": it is empty") : ": " + reason);
        return nullptr;
    }
    return ReadSkeletonData(json);
}

std::unique_ptr<SkeletonData> SkeletonJson::ReadSkeletonData(const std::string& json)
{
    // Results of an earlier read are dropped first, so after a success the error text is empty.
    error_.clear();
    missingRegions_.clear();
    rapidjson::Document document;
    std::string reason;
    if (!Platform::ParseJsonDocument(json, document, reason)) {
        error_ = "Invalid skeleton JSON: " + reason;
        return nullptr;
    }
    // The top level must be an object before Reader looks up members in it.
    if (!document.IsObject()) {
        error_ = "Invalid skeleton JSON: it does not hold a JSON object";
        return nullptr;
    }
    try {
        // The scale is taken at each call, so changing it affects later reads and not skeletons
        // already made.
        Reader reader(loader_, scale);
        std::unique_ptr<SkeletonData> data = reader.Read(document);
        // Copied out before the Reader goes. When Read throws, this line is passed over and the
        // list stays empty, so missing regions are reported only beside a skeleton that was read.
        missingRegions_ = reader.MissingRegions();
        return data;
    } catch (const ReadError& error) {
        error_ = error.what();
        return nullptr;
    }
}

} // namespace KestrinEngine::spine
