// SubscriberIndex<Key, Place>: where each subscriber's entries stand in a listener's list (a position in a
// vector, an iterator into a linked list), so that a disconnect finds its entry without searching the list.
// A listener starts one only when its list grows long (a space's listeners, with an entry per object of the
// level): a short list is searched faster than an index is kept. Once started, the listener tells it every
// entry it adds, moves or removes, until it clears it. Not locked: the listener's own lock covers it.
#pragma once

#include <cstddef>
#include <type_traits>
#include <unordered_map>

namespace KestrinEngine::Events {

// Lists longer than this get an index at their first disconnect.
inline constexpr std::size_t SubscriberIndexThreshold = 32;

template <typename Key, typename Place>
class SubscriberIndex {
public:
    bool Built() const { return built_; }

    // Starts the index over `list`, whose entries have a `key` (a vector: their positions; a linked list:
    // their iterators).
    template <typename List>
    void Build(List& list)
    {
        places_.clear();
        places_.reserve(list.size());
        if constexpr (std::is_same_v<Place, std::size_t>) {
            for (std::size_t i = 0; i < list.size(); ++i)
                places_.emplace(list[i].key, i);
        } else {
            for (auto entry = list.begin(); entry != list.end(); ++entry)
                places_.emplace(entry->key, entry);
        }
        built_ = true;
    }

    // Forgets every entry and stops indexing, until the next Build.
    void Clear()
    {
        places_.clear();
        built_ = false;
    }

    void Add(Key key, Place place) { places_.emplace(key, place); }

    std::size_t Count(Key key) const { return places_.count(key); }

    // The one place of a key that has exactly one entry.
    Place Only(Key key) const { return places_.find(key)->second; }

    // Forgets the key's entry at `place`.
    void Remove(Key key, Place place)
    {
        const auto [first, last] = places_.equal_range(key);
        for (auto entry = first; entry != last; ++entry) {
            if (entry->second == place) {
                places_.erase(entry);
                return;
            }
        }
    }

    // The key's entry at `from` now stands at `to`.
    void Move(Key key, Place from, Place to)
    {
        const auto [first, last] = places_.equal_range(key);
        for (auto entry = first; entry != last; ++entry) {
            if (entry->second == from) {
                entry->second = to;
                return;
            }
        }
    }

    // Positions only: forgets the key's first entry and gives its position; `none` when it has no entry.
    Place TakeFirst(Key key, Place none)
    {
        const auto [first, last] = places_.equal_range(key);
        if (first == last)
            return none;
        auto lowest = first;
        for (auto entry = first; entry != last; ++entry)
            if (entry->second < lowest->second)
                lowest = entry;
        const Place place = lowest->second;
        places_.erase(lowest);
        return place;
    }

private:
    std::unordered_multimap<Key, Place> places_;
    bool built_ = false;
};

} // namespace KestrinEngine::Events
