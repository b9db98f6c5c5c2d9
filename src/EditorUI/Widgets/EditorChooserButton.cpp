// Chooser buttons and their write-through into sound-cue members and script properties.
#include "EditorUI/Widgets/EditorChooserButton.h"

#include "AudioEngine/SoundCue.h"
#include "EditorUI/MemberEditing/RowMembers.h"
#include "EditorUI/Widgets/ChooserHost.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorDropDownBox.h"
#include "EditorUI/Widgets/EditorResourceManager.h"
#include "Platform/Json/JsonValue.h"

#include <algorithm>

namespace KestrinEngine {

// Runs chooser buttons: a press hands the button to the host's drop-down list, and a selection
// made by text or by cue moves the selected index and is then applied. Applying by text tries
// three targets in order, the sound-cue member, the function and the script property, and stops at
// the first that is set up. Each option owns its rendered text, but the text metrics are kept once
// for the whole button.
EditorChooserButton::EditorChooserButton(SDL_Renderer* renderer, WidgetServices& services, bool soundCueList,
                                         bool refreshOnSelect)
    : EditorUI(services, renderer, ChooserButtonKind)
    , refreshOnSelect_(refreshOnSelect)
{
    faceTexture_ = services_.pictures.GetTexture("DropDownBox.png", renderer_);
    if (!soundCueList)
        return;
    AddOption("None", EditorColours::White);
    for (SoundCue* cue : SoundCues())
        if (cue)
            AddOption(cue->GetName(), EditorColours::White);
}

const std::vector<SoundCue*>& EditorChooserButton::SoundCues() const
{
    // The function returns a reference, so the empty list used when there is no host has to
    // outlive the call.
    static const std::vector<SoundCue*> none;
    const ChooserHost* host = services_.choosers;
    return host ? host->SoundCues() : none;
}

bool EditorChooserButton::RenderOption(const std::string& text, int colour, SDL_Texture*& texture)
{
    // The metrics go into members shared by all options, so Draw sizes whichever option is
    // selected with the values left by the latest rendering.
    return RenderFittedText(renderer_, text, text, colour, 2.0f * size_.x, 2.0f * size_.y, texture, pointSize_,
                            advance_, fontHeight_, &secondarySize_);
}

void EditorChooserButton::AddOption(const std::string& text, int colour)
{
    SDL_Texture* texture = nullptr;
    if (!RenderOption(text, colour, texture))
        return;
    // From here the option owns the texture and destroys it when it is removed from the list.
    options_.push_back(std::make_unique<ChooserOption>(colour, texture, text));
}

void EditorChooserButton::ClearOptions()
{
    // Destroying the options also frees their textures. The index may now point past the end,
    // which GetSelectedText and Draw both check for.
    options_.clear();
}

void EditorChooserButton::SetOptions(const std::vector<std::string>& texts)
{
    ClearOptions();
    for (const std::string& text : texts)
        AddOption(text, EditorColours::White);
    // Nothing is applied here: the first text is shown, but no member, function or script hears of
    // it until a selection is applied.
    selected_ = 0;
}

std::string EditorChooserButton::GetSelectedText() const
{
    return selected_ < options_.size() ? options_[selected_]->text : std::string();
}

void EditorChooserButton::SelectOption(bool apply, const std::string& text)
{
    const auto found =
        std::find_if(options_.begin(), options_.end(), [&](const auto& option) { return option->text == text; });
    // With duplicate texts the first one wins. When none matches, the old selection stays, and
    // with `apply` set it is that old selection which is applied again.
    if (found != options_.end())
        selected_ = static_cast<unsigned>(found - options_.begin());
    if (apply)
        ApplySelection();
}

void EditorChooserButton::SelectSoundCue(SoundCue* cue)
{
    selectedCue_ = cue;
    if (!cue) {
        selected_ = 0;
    } else {
        const auto& cues = SoundCues();
        // The 1 steps over "None" at index 0, so a cue at index 2 of the host's list gives
        // selected_ 3. A cue that is not in the list leaves the shown option as it was, yet
        // selectedCue_ still refers to it and is what gets applied.
        if (const auto found = std::find(cues.begin(), cues.end(), cue); found != cues.end())
            selected_ = 1 + static_cast<unsigned>(found - cues.begin());
    }
    // Unlike ApplySelection, this path has no script fallback: with neither a cue member nor a
    // function, only the selection changes.
    if (soundCueMember_)
        ApplySoundCue();
    else if (activateFunction_)
        Activate();
}

void EditorChooserButton::ApplySelection()
{
    if (soundCueMember_) {
        // A pick by text names the cue of the properties window's list that the member then refers to.
        const std::string text = GetSelectedText();
        // Clearing first makes a text that no cue bears, such as "None" as a rule, store a null
        // cue. Of several cues with the same name, the first is taken.
        selectedCue_ = nullptr;
        for (SoundCue* cue : SoundCues())
            if (cue && cue->GetName() == text) {
                selectedCue_ = cue;
                break;
            }
        ApplySoundCue();
        return;
    }
    if (activateFunction_) {
        Activate();
        return;
    }
    StoreIntoScriptProperty(*this, GetSelectedText());
}

void EditorChooserButton::ApplySoundCue()
{
    StoreIntoRowMember(*this, KindValue<VariableKind::SoundCue>(selectedCue_));
}

void EditorChooserButton::Draw(SDL_Window*, SDL_Renderer* renderer)
{
    if (hidden_)
        return;
    DrawTexture(renderer, faceTexture_, position_.x, position_.y, size_.x, size_.y);
    if (selected_ >= options_.size())
        return;
    const ChooserOption& option = *options_[selected_];
    // The position is cut to whole pixels before the offsets are added. With position_.x 20.7 the
    // text starts at 35, and a secondarySize_ of 32 lowers it by 2.
    DrawTexture(renderer, option.texture, static_cast<float>(static_cast<int>(position_.x) + 15),
                static_cast<float>(static_cast<int>(position_.y) + secondarySize_ / 16),
                static_cast<float>(advance_ * static_cast<int>(option.text.size())), static_cast<float>(fontHeight_));
}

void EditorChooserButton::Update(SDL_Window* window, const double&)
{
    if (hidden_)
        return;
    if (!TrackPress(window).started)
        return;
    // Without a host or a list the press does nothing. The list gets the button itself, so that a
    // pick can be applied to it.
    if (ChooserHost* host = services_.choosers)
        if (EditorDropDownBox* list = host->DropDownList())
            list->OpenFor(*this);
}

void EditorChooserButton::Resize(SDL_Renderer*)
{
    // Each option's own texture pointer is passed in to be renewed. The loop stops at the first
    // failure, and the options after it keep their earlier textures.
    for (auto& option : options_)
        if (!RenderOption(option->text, option->colour, option->texture))
            return;
}

void EditorChooserButton::Describe(Platform::JsonValue& entry) const
{
    entry["text"] = GetSelectedText();
    Platform::JsonValue::Array options;
    for (const auto& option : options_)
        options.emplace_back(option->text);
    entry["options"] = Platform::JsonValue(std::move(options));
    entry["selected"] = static_cast<int>(selected_);
}

void EditorChooserButton::Activate()
{
    if (!activateFunction_)
        return;
    // The text is set separately from the common fields, and before the call, so that the function
    // can read which option was chosen.
    services_.activation.SetText(GetSelectedText());
    CopyActivationFields();
    services_.activation.Call(activateFunction_);
}

} // namespace KestrinEngine
