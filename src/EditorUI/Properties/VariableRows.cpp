// The parts of the object editor's value rows that are the same for every component type and kind.
#include "EditorUI/Properties/VariableRows.h"

#include "AudioEngine/SoundCue.h"
#include "EditorUI/Properties/AssetsTab.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Properties/PropertiesContext.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorCheckBox.h"
#include "EditorUI/Widgets/EditorChooserButton.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorException.h"
#include "EditorUI/Widgets/EditorText.h"
#include "EditorUI/Widgets/EditorTextInput.h"

#include <SDL.h>

namespace KestrinEngine::VariableRows {

namespace {

// The label of a row: the member's name in white, at x 10, a quarter of the width wide.
EditorUI* MakeLabel(EditorContext& context, const VariableRowLayout& layout, const std::string& typeName,
                    const std::string& memberName, int row)
{
    EditorPropertiesWindow& window = *PropertiesContext::Of(context).propertiesWindow;
    EditorText* label =
        window.Adopt(context.widgets.CreateText(window.GetRenderer(), memberName, 10, VariableRowLayout::Y(row),
                                                layout.Quarter(), EditorUI::RowHeight, EditorColours::White));
    label->group_ = typeName;
    label->row_ = row;
    return label;
}

// The value widget of one row of kind Kind, showing `value`, placed on `row`.
template <VariableKind Kind>
std::unique_ptr<EditorUI> MakeValueWidget(EditorContext& context, const VariableRowLayout& layout,
                                          const MemberEntry& member, const KindType<Kind>& value, int row)
{
    SDL_Renderer* renderer = PropertiesContext::Of(context).propertiesWindow->GetRenderer();
    const int y = VariableRowLayout::Y(row);
    const bool transformRows = member.component == transformRowsType;
    if constexpr (Kind == VariableKind::SoundCue) {
        auto chooser = std::make_unique<EditorChooserButton>(renderer, context, true, true);
        chooser->SetPosition(layout.BesideLabelX(), y);
        chooser->SetSize(layout.ChooserWidth(), EditorUI::RowHeight);
        // The chooser is not yet a member row while it shows the member's cue: showing writes nothing.
        SelectMemberCue(context, *chooser, value, PropertiesContext::Of(context).propertiesWindow->soundCues_);
        chooser->soundCueMember_ = true;
        return chooser;
    } else if constexpr (Kind == VariableKind::Bool) {
        auto box = std::make_unique<EditorCheckBox>(renderer, context, EditorCheckBox::Cross);
        box->SetPosition(layout.BesideLabelX(), y);
        box->SetSize(EditorUI::RowHeight, EditorUI::RowHeight);
        box->ticked_ = value;
        return box;
    } else if constexpr (Kind == VariableKind::String) {
        if (member.component == spriteRowsType) {
            // A sprite's file names are not typed (each keystroke would load a file of a partial name): the row
            // shows the name, and the texture's row gets the "Import Art" button (AddImportArtButton).
            return context.widgets.CreateText(renderer, value, layout.TextX(), y, layout.TextWidth(), EditorUI::RowHeight,
                                     EditorColours::White);
        }
        auto box = std::make_unique<EditorTextInput>(renderer, context, 1);
        box->SetPosition(layout.TextX(), y);
        box->SetSize(layout.TextWidth(), EditorUI::RowHeight);
        box->template SetValue<std::string>(value, 0);
        box->SetRejects(false, false);
        return box;
    } else if constexpr (isVectorKind<Kind>) {
        constexpr int slots = vectorSlotCount<Kind>;
        auto box = std::make_unique<EditorTextInput>(renderer, context, slots);
        box->SetPosition(layout.NumberX(), y);
        box->SetSize(layout.NumberWidth(), EditorUI::RowHeight);
        // A Transform has no four-component member; its scale and translation rows follow the tools.
        if (transformRows && Kind != VariableKind::Vec4)
            box->rowMarker_ = EditorUI::TransformRowMarker;
        for (int slot = 0; slot < slots; ++slot)
            box->template SetValue<float>(value[slot], slot);
        return box;
    } else {
        auto box = std::make_unique<EditorTextInput>(renderer, context, 1);
        box->SetPosition(layout.NumberX(), y);
        box->SetSize(layout.NumberWidth(), EditorUI::RowHeight);
        if (transformRows)
            box->rowMarker_ = EditorUI::TransformRowMarker;
        if (member.shownInDegrees)
            box->template SetValue<float>(TransformDegrees(value), 0);
        else
            box->template SetValue<KindType<Kind>>(value, 0);
        // Shown first, filtered after: the box shows the whole number (an exponent included) and then takes
        // only numerals, '-' and '.'.
        box->SetRejects(true, true);
        return box;
    }
}

} // namespace

void AddRows(EditorContext& context, const GameObject* object, const ComponentMembers& type, VariableKind kind, int& row,
             WidgetList& out)
{
    EditorPropertiesWindow& window = *PropertiesContext::Of(context).propertiesWindow;
    const VariableRowLayout layout{window.Width()};
    for (const MemberEntry& member : type.members) {
        if (member.kind != kind)
            continue;
        const void* component = object ? member.In(*object) : nullptr;
        if (!component)
            return;
        const MemberValue value = member.Read(component);
        out.push_back(MakeLabel(context, layout, type.name, member.name, row));
        std::unique_ptr<EditorUI> widget;
        VisitKind(kind, [&]<VariableKind Kind>() {
            widget = MakeValueWidget<Kind>(context, layout, member, ValueOfKind<Kind>(value), row);
        });
        if (kind == VariableKind::String && type.name == spriteRowsType && member.name == spriteTextureMember) {
            AddImportArtButton(context, layout, type.name, std::move(widget), row, out);
            continue;
        }
        widget->EditComponentMember(member);
        widget->row_ = row;
        widget->takesRow_ = true;
        out.push_back(window.Adopt(std::move(widget)));
        ++row;
    }
}

void AddImportArtButton(EditorContext& context, const VariableRowLayout& layout, const std::string& typeName,
                        std::unique_ptr<EditorUI> fileName, int& row, WidgetList& out)
{
    EditorPropertiesWindow& window = *PropertiesContext::Of(context).propertiesWindow;
    const std::string member(spriteTextureMember);
    // The file's name stands on the button's row without taking one of its own, so it comes before the
    // button, which ends the row when the list is laid out.
    fileName->SetPosition(layout.FileNameX(), VariableRowLayout::Y(row));
    fileName->SetSize(layout.FileNameWidth(), EditorUI::RowHeight);
    fileName->Resize(window.GetRenderer());
    fileName->group_ = typeName;
    fileName->SetName(member);
    fileName->row_ = row;
    out.push_back(window.Adopt(std::move(fileName)));
    EditorUI* button = window.Adopt(
        context.widgets.CreateButton(window.GetRenderer(), layout.BesideLabelX(), VariableRowLayout::Y(row),
                            layout.ImportArtWidth(), EditorUI::RowHeight, ImportArtCall, false, false, "Import Art"));
    button->EditComponentMember(typeName, member);
    button->row_ = row;
    button->takesRow_ = true;
    out.push_back(button);
    ++row;
}

void SelectMemberCue(EditorContext& context, EditorChooserButton& chooser, const SoundCueView* member,
                     const std::vector<SoundCue*>& cues)
{
    if (member == nullptr) {
        chooser.SelectSoundCue(nullptr);
        return;
    }
    const std::string name = member->GetName();
    bool nullReported = false;
    bool matched = false;
    for (SoundCue* cue : cues) {
        if (cue == nullptr) {
            // A hole in the window's cue list is a fault of the editor, not of the level: it is reported like
            // every editor error (the report written and mailed), shown once per row, and the row is built
            // from the cues that are there.
            if (!nullReported) {
                const EditorException error("Null Access", "AddVariableSoundCueToPropertiesWindowList",
                                            "SoundCue was null");
                context.messages.Push(EditorColours::Red,
                                      "Error: " +
                                          EditorException::ReportBody(error.Kind(), error.Function(), error.Detail()));
                nullReported = true;
            }
            continue;
        }
        if (cue->GetName() == name) {
            chooser.SelectSoundCue(cue);
            matched = true;
        }
    }
    // The chooser has no option for the hole, so its options after it stand one place earlier than their
    // cues in the list: the option shown is the one of the cue's name.
    if (nullReported && matched)
        chooser.SelectOption(false, name);
}

} // namespace KestrinEngine::VariableRows
