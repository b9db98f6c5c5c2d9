// SettingsScreenManager.
#include "Components/SettingsScreenManager.h"
#include "Core/Messages.h"

#include "AudioEngine/SoundEmitter.h"
#include "Components/ContentNames.h"
#include "Components/GameHost.h"
#include "Components/LevelLoaderComponent.h"
#include "Components/SettingToggle.h"
#include "Components/SettingsButton.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/ResourceManager.h"
#include "Core/Transform.h"
#include "Graphics/GraphicsSettings.h"
#include "Graphics/Sprite.h"
#include "Graphics/SpriteText.h"
#include "Graphics/Texture.h"
#include "Platform/Lua/LuaException.h"
#include "Platform/Lua/LuaRef.h"

#include <utility>

namespace KestrinEngine {

namespace {

// Every text of the screen is dark on a light surface (the panel, the buttons, the check boxes), so that it can
// be read: the labels, the buttons' words and a box's tick alike.
const glm::vec4 labelColor(0.17f, 0.143f, 0.123f, 1.0f);
// A toggle's label is smaller than a header and stands further left than its row's middle, so that a label as
// long as "Bloom Enabled" ends well before the check box.
constexpr float ToggleLabelHeight = 0.8f;
constexpr float ToggleLabelShift = 0.75f;

// Call it once the object has all its components and properties: a component added later would
// miss this Awake.
void WakeIfListening(GameObject* object)
{
    if (object->GetComponent<Events::EventListener<Events::Awake>>())
        object->SendAwake();
}

SpriteText* CentredText(GameObject* object, const std::string& text)
{
    auto* spriteText = object->AddComponent<SpriteText>();
    spriteText->Text = text;
    spriteText->centerAlignment_ = true;
    return spriteText;
}

} // namespace

// The engine found here may be null; BuildScreen looks again before it gives up.
SettingsScreenManager::SettingsScreenManager(GameObject* owner) : Component(owner), engine_(FindEngine())
{
    subscription_.SubscribeAwake<&SettingsScreenManager::Awake>(this);
}

SettingsScreenManager::~SettingsScreenManager()
{
    subscription_.Unsubscribe(this);
}

// Goes from the owner to its space, the space's level loader and that loader's engine; a missing
// link on the way answers null.
GameHost* SettingsScreenManager::FindEngine() const
{
    GameObject* space = owner_ ? owner_->GetSpace() : nullptr;
    const auto* loader = space ? space->GetComponent<LevelLoaderComponent>() : nullptr;
    return loader ? loader->GetEngine() : nullptr;
}

void SettingsScreenManager::Awake(const Events::Awake*)
{
    subscription_.Subscribe<&SettingsScreenManager::OnLogicUpdate>(this);
}

void SettingsScreenManager::OnLogicUpdate(const Events::LogicUpdate*)
{
    if (built_)
        return;
    // Set before the build, so a failed build is not tried again and its error is logged once
    // instead of at every update.
    built_ = true;
    BuildScreen();
}

// Rows are stacked downwards: each Add call places its objects at cursorY_ and then lowers it, so
// the order of the calls is the order on the screen. The background does not use the cursor.
void SettingsScreenManager::BuildScreen()
{
    // The object may have been made before its space had a loader (a level read into a fresh space).
    if (!engine_)
        engine_ = FindEngine();
    if (!engine_) {
        LogMessage("&& Error && SettingsScreenManager on " + (owner_ ? owner_->GetName() : std::string("?")) +
                       " found no level loader with an engine in its space; the settings screen is not built.\n",
                   StandardOutput);
        return;
    }
    // The lambdas below copy this pointer and run on later updates and clicks, so the engine's
    // settings must outlive the controls.
    GraphicsSettings* settings = &engine_->Settings();
    AddHeader("Bloom Quality");
    AddQualityRow([settings](QualitySetting q) { settings->SetBloomQuality(q); },
                  [settings] { return settings->GetBloomQuality(); });
    AddToggleRow(
        "Bloom Enabled", [settings](bool on) { settings->SetBloomEnabled(on); },
        [settings] { return settings->GetBloomEnabled(); });
    AddHeader("Particle Quality");
    AddQualityRow([settings](QualitySetting q) { settings->SetParticleQuality(q); },
                  [settings] { return settings->GetParticleQuality(); });
    AddToggleRow(
        "Fullscreen", [settings](bool on) { settings->SetFullscreen(on); },
        [settings] { return settings->GetFullscreen(); });
    AddBackButton();
    AddBackground();
}

// Offsets are added to the owner's translation, or to zero when it has no Transform. The engine
// must be set, as it is used unchecked here; the Add methods test it first. The object is returned
// unwoken, so the caller can add components before waking it.
GameObject* SettingsScreenManager::MakeObject(const std::string& name, float dx, float dy, float dz, float width,
                                              float height)
{
    glm::vec3 origin(0.0f);
    if (owner_)
        if (const Transform* transform = owner_->GetComponent<Transform>())
            origin = transform->translation_;
    GameObject* object = engine_->CreateObject(name.c_str());
    Transform* transform = object->AddComponent<Transform>();
    transform->SetTranslation(glm::vec3(origin.x + dx, origin.y + dy, origin.z + dz));
    transform->SetScale(glm::vec2(width, height));
    return object;
}

void SettingsScreenManager::AddHeader(const std::string& text)
{
    if (!engine_)
        return;
    // Takes back the gap left by the row above, so the header sits right against that row and one
    // gap above its own. With height 2 and gap 0.5, a cursor at 0 puts the header at 0.5 and the
    // next row at -2.
    cursorY_ += gapY_;
    GameObject* object = MakeObject(text + "Label", 0.0f, cursorY_, 1.0f, itemWidth_, itemHeight_);
    CentredText(object, text)->Color = labelColor;
    WakeIfListening(object);
    cursorY_ -= itemHeight_ + gapY_;
}

void SettingsScreenManager::AddQualityRow(QualitySetter setter, QualityGetter getter)
{
    if (!engine_)
        return;
    Texture* idle = engine_->Resources().GetTexture("UI_MenuButton_01.png");
    Texture* active = engine_->Resources().GetTexture("UI_MenuButton_01_Down.png");
    struct Column {
        const char* name;
        const char* text;
        QualitySetting value;
        float dx;
    };
    // The distance between column centres: width 4 and gap 1 give columns at -5, 0 and 5.
    const float step = itemWidth_ + gapX_;
    const Column columns[] = {
        {"LowButton", "Low", QualityLow, -step},
        {"MedButton", "Med", QualityMedium, 0.0f},
        {"HighButton", "High", QualityHigh, step},
    };
    for (const Column& column : columns) {
        GameObject* object = MakeObject(column.name, column.dx, cursorY_, 1.0f, itemWidth_, itemHeight_);
        object->AddComponent<Sprite>();
        // All three buttons need the same setter and getter, so they are copied here, not moved.
        // Each button differs only in the value it compares and applies.
        object->AddComponent<SettingsButton>()->Bind(setter, getter, column.value, idle, active);
        CentredText(object, column.text)->Color = labelColor;
        WakeIfListening(object);
    }
    cursorY_ -= itemHeight_ + gapY_;
}

void SettingsScreenManager::AddToggleRow(const std::string& text, SwitchSetter setter, SwitchGetter getter)
{
    if (!engine_)
        return;
    Texture* box = engine_->Resources().GetTexture("UI_MenuButton_03.png");
    // The item height serves as width too, which makes the box square; it stands in the column of
    // the "High" button.
    GameObject* toggle = MakeObject("Toggle", itemWidth_ + gapX_, cursorY_, 1.0f, itemHeight_, itemHeight_);
    // Off and on share one texture, so hovering or switching leaves the box's picture unchanged
    // and only the "x" shows the state.
    toggle->AddComponent<SettingToggle>()->Bind(std::move(setter), std::move(getter), box, box);
    // This text was added by the SettingToggle constructor, so it is looked up instead of being
    // added again.
    if (SpriteText* tick = toggle->GetComponent<SpriteText>())
        tick->Color = labelColor;
    WakeIfListening(toggle);

    // The label shares the box's cursorY_, which is lowered once, after both. With width 4 and gap
    // 1 it is centred at -3.75.
    GameObject* label = MakeObject("Toggle Label", -(itemWidth_ + gapX_) * ToggleLabelShift, cursorY_, 1.0f, itemWidth_,
                                   itemHeight_ * ToggleLabelHeight);
    CentredText(label, text)->Color = labelColor;
    WakeIfListening(label);
    cursorY_ -= itemHeight_ + gapY_;
}

void SettingsScreenManager::AddBackButton()
{
    if (!engine_)
        return;
    // Skips a whole row to set the button apart: with height 2 and gap 0.5, a last row at 0 leaves
    // the cursor at -2.5 and the button goes to -5.
    cursorY_ -= itemHeight_ + gapY_;
    GameObject* object = MakeObject("Back Button", 0.0f, cursorY_, 2.0f, itemWidth_ * 1.5f, itemHeight_);
    object->AddComponent<Sprite>();
    object->AddComponent<SoundEmitter>();
    object->AddComponent<SpriteText>()->Color = labelColor;
    try {
        // The component is found by its script name, so the result is checked before its
        // properties are set. A Lua error is logged and the build goes on; properties set before
        // the error remain.
        Lua::LuaRef script = object->AddComponent(std::string("AdvancedButton"));
        if (script.IsTable() || script.IsUserdata()) {
            script.Set("ButtonText", std::string("Back"));
            script.Set("BehaviorFile", std::string("LoadLevel"));
            script.Set("Argument", InstalledContentNames().mainMenuLevel);
        } else {
            LogMessage("&& Error && The script component AdvancedButton could not be added to the Back Button.\n",
                       StandardOutput);
        }
    } catch (const Lua::LuaException& error) {
        LogMessage(std::string("&& Error && The Back Button's script properties could not be set: ") + error.what() +
                       "\n",
                   StandardOutput);
    }
    // Waking comes after the properties, so a script that reads them when it wakes finds them
    // filled in.
    WakeIfListening(object);
    cursorY_ -= itemHeight_ + gapY_;
}

void SettingsScreenManager::AddBackground()
{
    if (!engine_)
        return;
    // Three columns widened by about two thirds for a margin: width 4 and gap 1 give 25, and a
    // height of 75.
    const float w = (itemWidth_ + gapX_) * 3.0f * 1.6666666f;
    const float h = w * 3.0f;
    // Subtracting half the height pins the top edge at three row steps above the owner, whatever h
    // is. With height 2 and gap 0.5 the top is at 7.5 and the centre at -30. The z offset of 0
    // keeps the panel on another depth than the controls at 1 and 2.
    GameObject* object = MakeObject("MenuBackground", 0.0f, (gapY_ + itemHeight_) * 3.0f - h * 0.5f, 0.0f, w, h);
    object->AddComponent<Sprite>()->SetTexture("UI_Menu.png");
    WakeIfListening(object);
}

} // namespace KestrinEngine
