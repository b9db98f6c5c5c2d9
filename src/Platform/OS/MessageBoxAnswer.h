// The answer a message box takes in a run without a screen: the test switch KESTRIN_MESSAGE_BOX_ANSWER names
// the button ("yes", "no", "cancel", or any other button label; letter case does not matter). Without the
// switch, or when it names no button of the box, the box takes its default answer. The switch may also hold
// answers for boxes of one title, "Title=answer", separated by ";" from each other and from the answer of
// every other box: "yes;Replace File=no" says Yes to every box but No to those titled "Replace File".
#pragma once

#include <string>
#include <vector>

namespace KestrinEngine::Platform {

// The index of the button the switch names among `labels`, else `defaultButton`.
int HeadlessMessageBoxAnswer(const std::vector<std::string>& labels, int defaultButton);
// The same for a box of that title.
int HeadlessMessageBoxAnswer(const std::string& title, const std::vector<std::string>& labels, int defaultButton);

} // namespace KestrinEngine::Platform
