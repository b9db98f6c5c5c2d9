// The answer a message box takes in a run without a screen: the test switch KESTRIN_MESSAGE_BOX_ANSWER names
// the button ("yes", "no", "cancel", or any other button label; letter case does not matter). Without the
// switch, or when it names no button of the box, the box takes its default answer.
#pragma once

#include <string>
#include <vector>

namespace KestrinEngine::Platform {

// The index of the button the switch names among `labels`, else `defaultButton`.
int HeadlessMessageBoxAnswer(const std::vector<std::string>& labels, int defaultButton);

} // namespace KestrinEngine::Platform
