// The names of the resources the project has on disk (textures and fonts with their extension, Spine
// skeletons and shaders without), which feed the asset panels and the per-level resource lists the editor
// writes for the level being edited. The driver's update rescans the folders once after start-up.
#pragma once

#include <string>
#include <unordered_set>

namespace KestrinEngine {

class EditorEngine;

class LevelListManager {
public:
    explicit LevelListManager(EditorEngine* editor) : editor_(editor) {}

    std::unordered_set<std::string> textureNames_;
    std::unordered_set<std::string> skeletonNames_;
    std::unordered_set<std::string> shaderNames_;
    std::unordered_set<std::string> fontNames_;
    EditorEngine* editor_;
    bool rescanRequested_ = true;
};

} // namespace KestrinEngine
