// CreditsSpawner.
#include "Components/CreditsSpawner.h"

#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Core/Transform.h"
#include "Graphics/SpriteText.h"
#include "Platform/OS/WholeFile.h"

#include <sstream>

namespace KestrinEngine {

// Builds rolling credits from a text file, one text object per line, and scrolls them upwards when
// ScrollSpeed is positive. After Awake has hooked LogicUpdate, the first update spawns the lines
// and later ones move them. The objects become children of the space, while lines_ only watches
// them, in file order, so that deleted ones can be dropped.
CreditsSpawner::CreditsSpawner(GameObject* owner) : Component(owner)
{
    subscription_.SubscribeAwake<&CreditsSpawner::Awake>(this);
}

CreditsSpawner::~CreditsSpawner()
{
    subscription_.Unsubscribe(this);
}

void CreditsSpawner::Register(ComponentRegistration<CreditsSpawner>& registration)
{
    registration.Member<VariableKind::Float>("titleSize", &CreditsSpawner::titleSize);
    registration.Member<VariableKind::Float>("gameNameSize", &CreditsSpawner::gameNameSize);
    registration.Member<VariableKind::Float>("nameSize", &CreditsSpawner::nameSize);
    registration.Member<VariableKind::Float>("ScrollSpeed", &CreditsSpawner::ScrollSpeed);
    registration.Member<VariableKind::Vec3>("startPosition", &CreditsSpawner::startPosition);
}

void CreditsSpawner::Awake(const Events::Awake*)
{
    subscription_.Subscribe<&CreditsSpawner::OnLogicUpdate>(this);
}

void CreditsSpawner::OnLogicUpdate(const Events::LogicUpdate* event)
{
    if (!spawned_)
        Spawn();
    else
        Scroll(event ? event->DeltaTime : 0.0);
}

void CreditsSpawner::Spawn()
{
    // Set before anything can fail, so a missing space or unreadable file is not tried again on
    // every update; Scroll then simply finds no lines.
    spawned_ = true;
    GameObject* space = owner_ ? owner_->GetSpace() : nullptr;
    if (!space)
        return;
    const Platform::WholeFile read = Platform::ReadWholeFile(CreditsFile);
    if (!read) {
        LogMessage("CREDITS FILE FAILED TO OPEN", Error);
        // A missing file gets only the message above; other failures also log their reason.
        if (!read.missing)
            LogMessage(std::string(CreditsFile) + " could not be read: " + read.error, Error);
        return;
    }
    std::istringstream file(read.text);
    float offset = 0.0f;
    std::string line;
    while (std::getline(file, line)) {
        // A file saved with Windows line ends keeps a carriage return before each line feed.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        AddLine(space, line, offset);
    }
}

void CreditsSpawner::AddLine(GameObject* space, const std::string& line, float& offset)
{
    std::string text = line;
    float size = nameSize;
    glm::vec4 color(1.0f, 1.0f, 1.0f, 1.0f);
    // Only one marker is cut off, so "##A" shows "#A" at title size. An empty line still makes an
    // object and takes up the height of a name.
    if (!line.empty() && line.front() == '#') {
        text = line.substr(1);
        size = titleSize;
    } else if (!line.empty() && line.front() == '-') {
        text = line.substr(1);
        size = gameNameSize;
        color = glm::vec4(0.811f, 0.709f, 0.231f, 1.5f);
    }
    // The step is applied before and after placing, so neighbours lie 0.45 times the sum of their
    // sizes apart. From offset 0, a line of size 2 lands at -0.9 and leaves -1.8; a following line
    // of size 1 lands at -2.25.
    const float step = size * 0.45f;
    offset -= step;

    auto* object = new GameObject(text);
    space->AddChild(object);
    Transform* transform = object->AddComponent<Transform>();
    transform->SetScale(glm::vec2(size, size));
    transform->SetTranslation(glm::vec3(startPosition.x, startPosition.y + offset, startPosition.z + 50.0f));
    auto* spriteText = object->AddComponent<SpriteText>();
    spriteText->Text = text;
    spriteText->centerAlignment_ = true;
    spriteText->Color = color;
    // Woken last, so Awake handlers find the position, text and colour already set.
    if (object->GetComponent<Events::EventListener<Events::Awake>>())
        object->SendAwake();

    offset -= step;
    lines_.emplace_back(object);
}

// Skips deleted lines without erasing them; Scroll does that.
std::vector<GameObject*> CreditsSpawner::Lines() const
{
    std::vector<GameObject*> lines;
    for (const WatchedObject& line : lines_)
        if (GameObject* object = line.Get())
            lines.push_back(object);
    return lines;
}

void CreditsSpawner::Scroll(double deltaTime)
{
    // Lines deleted (or about to be) since the last update are forgotten before anything reads them.
    std::erase_if(lines_, [](const WatchedObject& line) { return line.Get() == nullptr; });
    const auto dy = static_cast<float>(static_cast<double>(ScrollSpeed) * deltaTime);
    // Get() needs no null check here because the erase above removed the dead entries.
    for (const WatchedObject& line : lines_)
        if (Transform* transform = line.Get()->GetComponent<Transform>())
            transform->SetY(transform->translation_.y + dy);
    if (stopped_ || lines_.empty())
        return;
    const Transform* last = lines_.back().Get()->GetComponent<Transform>();
    // Once the last line passes y 0 it leaves lines_ and stays put while the others scroll on: at
    // -0.5 with a step of 0.6 it halts at 0.1. The stopped_ flag keeps the next line from being
    // halted the same way.
    if (last && last->translation_.y > 0.0f) {
        stopped_ = true;
        lines_.pop_back();
    }
}

} // namespace KestrinEngine
