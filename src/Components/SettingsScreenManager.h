// SettingsScreenManager: builds the settings screen around its object on its first logic update: headers,
// the bloom and particle quality buttons, the bloom and full-screen check boxes, a Back button and a
// background, all bound to the engine's graphics settings.
#pragma once

#include "Core/Component.h"
#include "Core/Events.h"
#include "Core/SpaceSubscription.h"
#include "Graphics/GraphicsSettings.h"

#include <functional>
#include <string>

namespace KestrinEngine {

class GameHost;

class SettingsScreenManager : public Component {
public:
    using QualitySetter = std::function<void(QualitySetting)>;
    using QualityGetter = std::function<QualitySetting()>;
    using SwitchSetter = std::function<void(bool)>;
    using SwitchGetter = std::function<bool()>;

    // Takes the engine from the level loader of the owner's space and subscribes Awake on the owner.
    explicit SettingsScreenManager(GameObject* owner);
    ~SettingsScreenManager() override;

    void Awake(const Events::Awake* event);
    // Builds the screen once.
    void OnLogicUpdate(const Events::LogicUpdate* event);

    void BuildScreen();
    void AddHeader(const std::string& text);
    void AddQualityRow(QualitySetter setter, QualityGetter getter);
    void AddToggleRow(const std::string& text, SwitchSetter setter, SwitchGetter getter);
    void AddBackButton();
    void AddBackground();

    bool IsBuilt() const { return built_; }
    GameHost* GetEngine() const { return engine_; }

private:
    // The engine of the level loader on the owner's space, or null when there is none.
    GameHost* FindEngine() const;
    // A new object of the engine's level space at the manager's position plus `offset`, scaled.
    GameObject* MakeObject(const std::string& name, float dx, float dy, float dz, float width, float height);

    float itemWidth_ = 20.0f;
    float itemHeight_ = 10.0f;
    float gapX_ = 2.0f;
    float gapY_ = 2.0f;
    float cursorY_ = 0.0f;
    GameHost* engine_ = nullptr;
    bool built_ = false;
    SpaceSubscription<Events::LogicUpdate> subscription_;
};

} // namespace KestrinEngine
