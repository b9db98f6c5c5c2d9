// EditorChooserButton: shows one option of a list of texts; pressing it opens the properties window's
// drop-down list with its options, and a pick there selects and applies that option. Choosers pick the
// component or script to add, banks, events and variables, the start level, script property values and,
// built with the sound-cue list, the sound cue of a member.
#pragma once

#include "EditorUI/Widgets/ChooserOption.h"
#include "EditorUI/Widgets/EditorUI.h"

#include <memory>
#include <string>
#include <vector>

namespace KestrinEngine {

class SoundCue;

class EditorChooserButton : public EditorUI {
public:
    // With `soundCueList` the options are "None" and then the properties window's sound cues, by name.
    EditorChooserButton(SDL_Renderer* renderer, WidgetServices& services, bool soundCueList, bool refreshOnSelect);

    // Renders the text (fitted to twice the button's size) in its colour and appends it; nothing is added
    // when the editor font cannot be made.
    void AddOption(const std::string& text, int colour);
    // Removes every option; the selected index stays.
    void ClearOptions();
    // The texts, in white, in place of every option; the first is selected.
    void SetOptions(const std::vector<std::string>& texts);
    // Selects the first option of that text (the selection stays when none has it); with `apply`, the
    // selection is applied: to the sound-cue member setters, the function, or the object's scripts.
    void SelectOption(bool apply, const std::string& text);
    // Selects the cue ("None" for null) and applies it to the sound-cue member setters or the function.
    void SelectSoundCue(SoundCue* cue);
    // The selected option's text; empty when nothing valid is selected.
    std::string GetSelectedText() const;

    void Draw(SDL_Window* window, SDL_Renderer* renderer) override;
    void Update(SDL_Window* window, const double& dt) override;
    void Resize(SDL_Renderer* renderer) override;
    const char* TypeName() const override { return "EditorChooserButton"; }
    void Describe(Platform::JsonValue& entry) const override;
    // Copies group, name, the selected text, id and tag into the driver's activation fields and calls the
    // function.
    void Activate() override;

    SoundCue* selectedCue_ = nullptr;
    bool refreshOnSelect_;
    // The chooser of a sound-cue member row: its selections go to the sound-cue member setters.
    bool soundCueMember_ = false;
    ActivateFunction activateFunction_ = nullptr;
    int pointSize_ = 35;
    int advance_ = 0;
    int fontHeight_ = 0;
    int secondarySize_ = 0;
    SDL_Texture* faceTexture_ = nullptr;
    std::vector<std::unique_ptr<ChooserOption>> options_;
    unsigned selected_ = 0;

private:
    bool RenderOption(const std::string& text, int colour, SDL_Texture*& texture);
    // The properties window's sound cues, the options of a sound-cue chooser after "None".
    const std::vector<SoundCue*>& SoundCues() const;
    // The applying part of a selection.
    void ApplySelection();
    void ApplySoundCue();
};

} // namespace KestrinEngine
