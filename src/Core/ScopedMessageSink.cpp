// The scoped sinks of the message road and what they record.
#include "Core/ScopedMessageSink.h"

#include <algorithm>

namespace KestrinEngine {

namespace {

// The live sinks, oldest first. The lock is taken after the message road's own locks.
std::mutex& SinksLock()
{
    // A function-local static is built on its first use, so a sink constructed during another
    // file's static initialisation still finds a ready lock.
    static std::mutex lock;
    return lock;
}

std::vector<ScopedMessageSink*>& Sinks()
{
    static std::vector<ScopedMessageSink*> sinks;
    return sinks;
}

// The type of `detail` picks the Record overload: a level goes to the messages, a channel to the
// stream text. The list stays locked through every Record call, so no sink can leave the list
// halfway. Record must therefore not log: that would take this non-recursive lock twice.
template <typename Detail>
bool Offer(const std::string& text, Detail detail)
{
    std::lock_guard<std::mutex> guard(SinksLock());
    for (ScopedMessageSink* sink : Sinks())
        sink->Record(text, detail);
    return !Sinks().empty();
}

} // namespace

ScopedMessageSink::ScopedMessageSink()
{
    std::lock_guard<std::mutex> guard(SinksLock());
    Sinks().push_back(this);
}

ScopedMessageSink::~ScopedMessageSink()
{
    std::lock_guard<std::mutex> guard(SinksLock());
    auto& sinks = Sinks();
    // Removal goes by pointer, so sinks may end in any order. The lock makes the destructor wait
    // for an Offer still under way.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), this), sinks.end());
}

void ScopedMessageSink::Record(const std::string& text, int level)
{
    std::lock_guard<std::mutex> guard(lock_);
    messages_.emplace_back(text, level);
}

void ScopedMessageSink::Record(const std::string& text, MessageChannel channel)
{
    std::lock_guard<std::mutex> guard(lock_);
    (channel == StandardError ? errors_ : output_) += text;
}

std::vector<std::pair<std::string, int>> ScopedMessageSink::Messages() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return messages_;
}

std::string ScopedMessageSink::Output() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return output_;
}

std::string ScopedMessageSink::Errors() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return errors_;
}

std::string ScopedMessageSink::TakeOutput()
{
    std::lock_guard<std::mutex> guard(lock_);
    // Taking and emptying happen under one lock; with Output and a separate clear, text recorded
    // in between would be lost.
    return std::exchange(output_, std::string());
}

std::string ScopedMessageSink::TakeErrors()
{
    std::lock_guard<std::mutex> guard(lock_);
    return std::exchange(errors_, std::string());
}

bool ScopedMessageSink::OfferToAll(const std::string& text, int level)
{
    return Offer(text, level);
}

bool ScopedMessageSink::OfferToAll(const std::string& text, MessageChannel channel)
{
    return Offer(text, channel);
}

} // namespace KestrinEngine
