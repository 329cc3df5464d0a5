// CFlatIndex: a hash index that costs no allocation of its own per key (a
// position view's rows by row key and by symbol, the master groups' member
// accounts).
//
// The entries (key and value) stay in one vector in the order they were
// added, their hashes in another; a table of slots (open addressing,
// linear probing, at most half full) holds each entry's place and bits of
// its hash, so that a probe seldom reads another key and growing the table
// reads none. Entries are not erased one by one: RemoveIf rebuilds the index.
// A pointer to an entry holds until the next key is added.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <typename Key, typename Value, typename Hash>
class CFlatIndex {
public:
    using Entry = std::pair<Key, Value>;

    // The entry of `key`, added with `value` when missing; true when added.
    std::pair<Entry*, bool> TryEmplace(Key&& key, Value value)
    {
        const std::size_t hash = Hash()(key);
        if (Entry* found = FindHashed(key, hash))
            return {found, false};
        return {Add(std::move(key), std::move(value), hash), true};
    }
    // The entry of `key`, added with a copy of the key and `make()` when
    // missing (the key hashed once); true when added.
    template <typename Make> std::pair<Entry*, bool> FindOrMake(const Key& key, Make&& make)
    {
        const std::size_t hash = Hash()(key);
        if (Entry* found = FindHashed(key, hash))
            return {found, false};
        return {Add(Key(key), make(), hash), true};
    }
    Value* Find(const Key& key)
    {
        Entry* found = FindHashed(key, Hash()(key));
        return found != nullptr ? &found->second : nullptr;
    }
    const Value* Find(const Key& key) const { return const_cast<CFlatIndex*>(this)->Find(key); }
    bool Contains(const Key& key) const { return Find(key) != nullptr; }

    // Drops the entries `remove` takes; the others keep their order.
    template <typename Predicate> void RemoveIf(Predicate remove)
    {
        std::vector<Entry> kept;
        std::vector<std::size_t> hashes;
        kept.reserve(m_entries.size());
        hashes.reserve(m_entries.size());
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            if (!remove(m_entries[i])) {
                kept.push_back(std::move(m_entries[i]));
                hashes.push_back(m_hashes[i]);
            }
        m_entries = std::move(kept);
        m_hashes = std::move(hashes);
        Rehash(m_slots.size());
    }
    void Clear()
    {
        m_entries.clear();
        m_hashes.clear();
        std::fill(m_slots.begin(), m_slots.end(), std::uint64_t{0});
    }
    // Room for `count` entries without growing.
    void Reserve(std::size_t count)
    {
        m_entries.reserve(count);
        m_hashes.reserve(count);
        std::size_t slots = m_slots.empty() ? 64 : m_slots.size();
        while (slots < count * 2)
            slots *= 2;
        if (slots > m_slots.size())
            Rehash(slots);
    }
    std::size_t Size() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }

    // In the order the entries were added.
    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    Entry* Add(Key&& key, Value&& value, std::size_t hash)
    {
        if ((m_entries.size() + 1) * 2 > m_slots.size())
            Grow();
        m_entries.emplace_back(std::move(key), std::move(value));
        Place(hash, static_cast<std::uint32_t>(m_entries.size()));
        m_hashes.push_back(hash);
        return &m_entries.back();
    }
    Entry* FindHashed(const Key& key, std::size_t hash)
    {
        if (m_slots.empty())
            return nullptr;
        const std::size_t mask = m_slots.size() - 1;
        const std::uint32_t tag = Tag(hash);
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const std::uint64_t slot = m_slots[at];
            if (slot == 0)
                return nullptr;
            const std::size_t index = static_cast<std::uint32_t>(slot) - 1;
            if (static_cast<std::uint32_t>(slot >> 32) == tag && m_entries[index].first == key)
                return &m_entries[index];
        }
    }
    // Slot values: 0 empty, else the entry's place + 1 and, above it, bits
    // of the hash that the table's place does not use (a probe reads no
    // entry of another hash, mostly).
    static std::uint32_t Tag(std::size_t hash) { return static_cast<std::uint32_t>(hash >> 32 ^ hash >> 7); }
    void Place(std::size_t hash, std::uint32_t value)
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t at = hash & mask;
        while (m_slots[at] != 0)
            at = (at + 1) & mask;
        m_slots[at] = static_cast<std::uint64_t>(Tag(hash)) << 32 | value;
    }
    void Grow() { Rehash(m_slots.empty() ? 64 : m_slots.size() * 2); }
    void Rehash(std::size_t slots)
    {
        m_slots.assign(slots, std::uint64_t{0});
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            Place(m_hashes[i], static_cast<std::uint32_t>(i + 1));
    }

    std::vector<Entry> m_entries;
    std::vector<std::size_t> m_hashes; // of each entry
    std::vector<std::uint64_t> m_slots; // a power of two, or none
};
