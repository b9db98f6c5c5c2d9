// Base of every serializer: one object per file category of a project, registered by its category name
// in the SerializationManager. It also sorts the type keywords of script properties into number, string
// and bool kinds for the files that store script properties.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace KestrinEngine {

namespace Platform {
class JsonValue;
}

class GameObject;
class SerializationHost;

class SerialObject {
public:
    SerialObject(SerializationHost* engine, std::string name);
    virtual ~SerialObject() = default;

    SerialObject(const SerialObject&) = delete;
    SerialObject& operator=(const SerialObject&) = delete;

    // Writes this category's file or files of the project. False when anything could not be written;
    // the failure has been reported and the previous files are intact.
    virtual bool Save(const std::string& project) = 0;
    // Reads this category's file of the project. `item` names the file for categories with one file per
    // item (a level, an archetype) and is empty otherwise; `target` is the space a level is loaded into,
    // null for every other category.
    virtual void Load(const std::string& project, const std::string& item, GameObject* target) = 0;

    // Keyword classifiers, case-insensitive (ASCII letters only) and otherwise exact; a keyword that
    // contains "range" anywhere is a number keyword.
    bool IsNumberType(std::string type) const;
    bool IsStringType(std::string type) const;
    bool IsBoolType(std::string type) const;

    const std::string& GetName() const { return name_; }
    bool IsDirty() const { return dirty_; }
    void SetDirty(bool dirty) { dirty_ = dirty; }

    // The files of this category that were there but could not be used the last time they were loaded (the
    // text was rejected, or held no object): what the editor shows lacks their content, so saving must not
    // write over them unasked. A later load that reads a file takes it off the list.
    const std::set<std::filesystem::path>& RejectedFiles() const { return rejectedFiles_; }
    // The rejected files that saving the project now would write over. By default every rejected file in the
    // project's folder: the files of a category are saved together, so one damaged file holds back all of them.
    virtual std::vector<std::filesystem::path> RejectedFilesToSave(const std::string& project) const;
    // The user agreed that the file may be replaced by what the editor holds.
    void ForgetRejection(const std::filesystem::path& path) { rejectedFiles_.erase(path); }

protected:
    // "Resources/<project>/<fileName>" below the working directory. The project is a folder below Resources,
    // "Config" or, for backups, a deeper one such as "Backups/<user>/<backup>". Empty, with an error logged,
    // when the project would leave Resources (absolute, "..", a control character) or the file name is not a
    // plain file name (empty, a separator, "..", a control character).
    static std::optional<std::filesystem::path> ProjectFile(const std::string& project, const std::string& fileName);

    // Where a guarded read or write of a project file stands, for its report.
    struct FileGuard {
        const char* function;
        const char* context;
        const char* sourceFile;
        int line;
    };
    // Reads or writes a JSON project file. A failure is reported with a GameException's two error lines
    //   Function: "<function>" -- <path>.
    //   Line: "<line>" -- <context>. <sourceFile>
    // followed by the reason at warning level (for a rejected text the file, line, column and why), and gives
    // false. A file read whole whose top level is not an object is reported as such and gives false too; a
    // file that exists and gives false is a rejected file.
    bool ReadGuarded(Platform::JsonValue& value, const std::filesystem::path& path, const FileGuard& guard);
    static bool WriteGuarded(const Platform::JsonValue& value, const std::filesystem::path& path,
                             const FileGuard& guard);

    // Keeps the file off the next saves when it exists (a missing file loses nothing), or takes it off the
    // list after it was read.
    void NoteRejected(const std::filesystem::path& path);
    void NoteRead(const std::filesystem::path& path) { rejectedFiles_.erase(path); }

    SerializationHost* engine_;

private:
    bool dirty_ = false;
    std::set<std::filesystem::path> rejectedFiles_;
    std::unordered_set<std::string> numberTypes_;
    std::unordered_set<std::string> stringTypes_;
    std::unordered_set<std::string> boolTypes_;
    std::string name_;
};

} // namespace KestrinEngine
