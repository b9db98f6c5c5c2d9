// WidgetRef: a non-owning reference to an editor widget that reads null once the widget is deleted. Widgets
// point at one another (a Tab target, the button Return presses, the chooser a drop-down list serves) and the
// driver points at the focused box; lists are rebuilt and their widgets deleted while such pointers remain.
#pragma once

#include <memory>

namespace KestrinEngine {

template <typename W>
class WidgetRef {
public:
    WidgetRef() = default;
    WidgetRef(const std::shared_ptr<const void>& life, W* widget) : life_(life), widget_(widget) { }

    // The widget, or null when none was set or it has been deleted.
    W* Get() const { return life_.expired() ? nullptr : widget_; }
    explicit operator bool() const { return Get() != nullptr; }
    W* operator->() const { return Get(); }
    void Reset() { *this = WidgetRef(); }

    friend bool operator==(const WidgetRef& ref, const W* widget) { return ref.Get() == widget; }

private:
    std::weak_ptr<const void> life_;
    W* widget_ = nullptr;
};

} // namespace KestrinEngine
