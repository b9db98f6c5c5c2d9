// The quick bar's frame and its grid of archetype buttons.
#include "EditorUI/EditorQuickWindow.h"

#include "Core/GameObject.h"
#include "EditorUI/Editing/Kit.h"
#include "EditorUI/EditorQuickWindowCalls.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorContext.h"
#include "EditorUI/Widgets/EditorException.h"
#include "EditorUI/Widgets/EditorText.h"
#include "Graphics/Sprite.h"

namespace KestrinEngine {

// Builds the quick bar's widgets anew for each kit. SetCurrentKit empties the list, makes the four
// fixed widgets and adds a button per archetype through AddArchetypeButton, which has PlaceInGrid
// position it. ShowAtNextFrame only notes the kit, and Update takes it up before drawing. The
// layout is computed from the window's size at that moment, which is why Refresh shows the current
// kit again.
EditorQuickWindow::EditorQuickWindow(SDL_Window* window, SDL_Renderer* renderer, EditorContext& context)
    : EditorWindow(window, renderer, context, "quick")
    , background_(context.pictures.GetTexture("EditorButtonDown.png", renderer))
{
    RegisterList(widgets_);
}

void EditorQuickWindow::Update(const double& dt)
{
    // Must come before UpdateAndDraw: SetCurrentKit clears widgets_, which cannot happen while
    // that list is being walked.
    if (rebuildPending_) {
        SetCurrentKit(pendingKit_);
        rebuildPending_ = false;
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const int unit = width / 24;
    if (background_ != nullptr) {
        // A width of 1200 gives a unit of 50, so the background starts at x 150 and is 1050 wide,
        // leaving the left strip to the kit controls.
        const SDL_Rect grid{3 * unit, 0, width - 3 * unit, height};
        SDL_RenderCopy(renderer_, background_, nullptr, &grid);
    }
    UpdateAndDraw(widgets_, dt, "EditorQuickWindow Update", "UI was nullptr");
}

void EditorQuickWindow::SetCurrentKit(Kit* kit)
{
    // Tested before anything changes, so the exception leaves the former kit and its widgets in
    // place.
    if (kit == nullptr)
        throw EditorException("Null Access", "EditorQuickWindow SetCurrentKit", "aKit was nullptr");
    currentKit_ = kit;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const int unit = width / 24;
    // At 1200 by 300, half is 75 and third is 100: "<" and ">" lie side by side at y 100, each 75
    // wide, above a "Kit Delete" 150 wide at y 200.
    const int half = 3 * unit / 2;
    const int third = height / 3;
    // The old widgets go at the end of the frame (CollectUnlisted), when no list is walked.
    widgets_.clear();
    widgets_.push_back(Adopt(context_.widgets.CreateText(renderer_, kit->GetName(), 0, height / 15, width / 8,
                                                         height / 5, EditorColours::White)));
    widgets_.push_back(
        Adopt(context_.widgets.CreateButton(renderer_, 0, third, half, third, PreviousKitCall, false, false, "<")));
    EditorButton* deleteTarget = Adopt(context_.widgets.CreateButton(
        renderer_, 0, 2 * third, 3 * unit, third, DeleteKitFromDragButton, false, false, "Kit Delete"));
    deleteTarget->SetName(DeleteTargetName);
    widgets_.push_back(deleteTarget);
    widgets_.push_back(
        Adopt(context_.widgets.CreateButton(renderer_, half, third, half, third, NextKitCall, false, false, ">")));

    int counter = 0;
    // A null entry is passed over without counting, so it leaves no gap in the grid.
    for (const auto& [key, archetype] : kit->Archetypes()) {
        if (archetype == nullptr)
            continue;
        const Sprite* sprite = archetype->GetComponent<Sprite>();
        // An archetype without a Sprite and one whose Sprite names no texture are treated alike:
        // both get the default picture and CreateSquareCall as their function.
        const std::string image = sprite != nullptr ? sprite->textureFileName_ : std::string();
        if (image.empty())
            AddArchetypeButton(counter, CreateSquareCall, true, "EditorUI\\DefaultSquare.png", archetype->GetName());
        else
            AddArchetypeButton(counter, CreateObjectDraggedFromQuickWindow, true, image, archetype->GetName());
    }
}

void EditorQuickWindow::PlaceInGrid(EditorUI& button, int index) const
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const int margin = width / 6;
    const int column = (width - margin) / 10;
    // At 1200 by 300, margin is 200 and column is 100, so index 13 lands at x 3 * 100 + 200 = 500,
    // y 100, with a size of 100 by 100.
    const int row = index < 10 ? 10 : index < 20 ? height / 3 : 2 * (height / 3);
    button.SetPosition((index % 10) * column + margin, row);
    button.SetSize(column, height / 3);
}

void EditorQuickWindow::AddArchetypeButton(int& counter, ActivateFunction function, bool showName,
                                           const std::string& image, const std::string& name)
{
    // Only the label is cut; SetName below receives the full name, so archetypes that share their
    // first 12 characters can still be told apart.
    const std::string text = showName ? name.substr(0, ButtonTextLength) : std::string();
    // The place and size given here are provisional; PlaceInGrid sets the real ones.
    EditorButton* button = Adopt(context_.widgets.CreateButton(renderer_, 0, 0, 1, 1, function, false, true, text));
    button->SetIcon(renderer_, image);
    button->SetName(name);
    // Keeps the button's grid index as text, taken before the counter moves on.
    button->group_ = std::to_string(counter);
    PlaceInGrid(*button, counter);
    ++counter;
    widgets_.push_back(button);
}

// A second request before the next Update replaces the first.
void EditorQuickWindow::ShowAtNextFrame(Kit* kit)
{
    pendingKit_ = kit;
    rebuildPending_ = true;
}

void EditorQuickWindow::Refresh()
{
    for (EditorUI* widget : widgets_)
        if (widget != nullptr)
            widget->Resize(renderer_);
    // Before the first kit there is nothing to rebuild, and SetCurrentKit would throw on null.
    if (currentKit_ != nullptr)
        SetCurrentKit(currentKit_);
}

} // namespace KestrinEngine
