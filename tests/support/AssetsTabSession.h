// Test support: the running editor (EditorSession) with what the tests of the properties window's Assets tab
// read of it: the tab's labels with their rows, its buttons by group or text, and the message window's
// newest line. The tests show a panel through its side-bar function and one frame.
#pragma once

#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "support/EditorSession.h"

#include <string>
#include <utility>
#include <vector>

namespace KestrinEngine {
class EditorButton;
}

namespace KestrinTest {

class AssetsTabSession : public EditorSession {
protected:
    KestrinEngine::EditorPropertiesWindow& Properties() const { return *editor_->Context().propertiesWindow; }
    // The panel function (a side-bar icon's), then a frame, which builds the panel.
    void Show(KestrinEngine::ActivateFunction show);

    // The tab's labels in list order, each with its row.
    std::vector<std::pair<std::string, int>> Labels() const;
    // The tab's buttons of that group ("Texture", "Shader", "Spine"), in list order.
    std::vector<KestrinEngine::EditorButton*> ButtonsOfGroup(const std::string& group) const;
    // The tab's first button showing that text, or null.
    KestrinEngine::EditorButton* ButtonWithText(const std::string& text) const;
    // The message window's newest line; empty when there is none.
    std::string NewestLine() const;
};

} // namespace KestrinTest
