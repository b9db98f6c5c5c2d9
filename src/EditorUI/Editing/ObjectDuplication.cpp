// Copies of the selected object and their names.
#include "EditorUI/Editing/ObjectDuplication.h"

#include "Core/GameObject.h"
#include "EditorUI/Editing/EditingHost.h"
#include "Graphics/Sprite.h"

namespace KestrinEngine {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The decimal text plus one, without leading zeros.
std::string Incremented(std::string digits)
{
    // "007" becomes "7". A run of zeros only has no other digit to start from, so a single "0" is
    // kept to be counted up.
    const std::size_t first = digits.find_first_not_of('0');
    digits = first == std::string::npos ? "0" : digits.substr(first);
    // The carry moves from right to left: in "199" both nines turn to 0 and the 1 becomes 2,
    // giving "200".
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    // Reached only when every digit was a 9: "99" has become "00" by now and gives "100".
    return "1" + digits;
}

} // namespace

std::string NextDuplicateName(const std::string& name)
{
    std::size_t start = 0;
    while (start < name.size() && !IsDigit(name[start]))
        ++start;
    if (start == name.size())
        return name + " (1)";
    std::size_t end = start;
    while (end < name.size() && IsDigit(name[end]))
        ++end;
    const std::string number = Incremented(name.substr(start, end - start));

    std::string numbered;
    for (std::size_t i = 0; i < name.size();) {
        if (!IsDigit(name[i])) {
            numbered += name[i++];
            continue;
        }
        numbered += number;
        while (i < name.size() && IsDigit(name[i]))
            ++i;
    }
    return numbered;
}

GameObject* DuplicateSelectedObject(EditingHost& host)
{
    const GameObject* selected = host.SelectedObject();
    if (!selected)
        return nullptr;
    auto* copy = new GameObject("DEFAULT");
    // The copy joins the level space before its components are copied, so that they are made in
    // that space, and it is woken only once it holds them.
    host.LevelSpace()->AddChild(copy);
    copy->CopyFrom(*selected);
    copy->SendAwake();
    if (Sprite* sprite = copy->GetComponent<Sprite>(); sprite && host.MinimalShader())
        sprite->SetShaderResource(host.MinimalShader());
    // By now the placeholder name has been replaced by the original's, and that is the name
    // counted up.
    copy->SetName(NextDuplicateName(copy->GetName()));
    host.SelectObject(copy);
    return copy;
}

} // namespace KestrinEngine
