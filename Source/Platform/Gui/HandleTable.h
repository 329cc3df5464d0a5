// The registry behind window, DC and GDI handles.
//
// A handle is a 32-bit id: the slot index in the low 16 bits and the slot's
// generation (never 0) in the high 16 bits, so ids are never small values
// such as HWND_TOP or HWND_BOTTOM. Removing an entry bumps the generation and
// puts the slot at the back of the free list, so a stale id is refused and
// comes back only after every other free slot has been reused, 65535 times.
// Look-ups are lock-free and safe from any thread; adding and removing take
// a lock.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

namespace qel::gui::detail {

template <typename T> class HandleTable {
public:
    static constexpr std::uint32_t kChunkSize = 1024;
    static constexpr std::uint32_t kChunks = 64; // 65536 slots; slot 0 is never used

    HandleTable() = default;
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;
    ~HandleTable()
    {
        for (auto& chunk : m_chunks)
            delete[] chunk.load();
    }

    // 0 when the table is full.
    std::uint32_t Add(T* object)
    {
        std::lock_guard lock(m_mutex);
        std::uint32_t index;
        if (!m_free.empty()) {
            index = m_free.front();
            m_free.pop_front();
        } else {
            if (m_next >= kChunkSize * kChunks)
                return 0;
            index = m_next++;
        }
        Slot& slot = SlotAt(index, true);
        std::uint32_t generation = slot.generation + 1;
        if (generation > 0xFFFF)
            generation = 1;
        slot.generation = generation;
        const std::uint32_t id = (generation << 16) | index;
        slot.object.store(object, std::memory_order_release);
        slot.id.store(id, std::memory_order_release);
        ++m_count;
        return id;
    }

    T* Find(std::uint32_t id) const
    {
        const std::uint32_t index = id & 0xFFFF;
        if (index == 0 || (id >> 16) == 0)
            return nullptr;
        const Slot* chunk = m_chunks[index / kChunkSize].load(std::memory_order_acquire);
        if (chunk == nullptr)
            return nullptr;
        const Slot& slot = chunk[index % kChunkSize];
        if (slot.id.load(std::memory_order_acquire) != id)
            return nullptr;
        return slot.object.load(std::memory_order_acquire);
    }

    bool Remove(std::uint32_t id)
    {
        std::lock_guard lock(m_mutex);
        const std::uint32_t index = id & 0xFFFF;
        if (index == 0 || index >= m_next)
            return false;
        Slot& slot = SlotAt(index, false);
        if (slot.id.load() != id)
            return false;
        slot.id.store(0, std::memory_order_release);
        slot.object.store(nullptr, std::memory_order_release);
        m_free.push_back(index);
        --m_count;
        return true;
    }

    std::size_t Count() const
    {
        std::lock_guard lock(m_mutex);
        return m_count;
    }

    // Calls f(id, object) for every entry, in slot order (no lock held).
    template <typename F> void ForEach(F&& f) const
    {
        std::uint32_t end;
        {
            std::lock_guard lock(m_mutex);
            end = m_next;
        }
        for (std::uint32_t index = 1; index < end; ++index) {
            const Slot* chunk = m_chunks[index / kChunkSize].load(std::memory_order_acquire);
            if (chunk == nullptr)
                continue;
            const Slot& slot = chunk[index % kChunkSize];
            const std::uint32_t id = slot.id.load(std::memory_order_acquire);
            if (id == 0)
                continue;
            if (T* object = slot.object.load(std::memory_order_acquire))
                f(id, object);
        }
    }

private:
    struct Slot {
        std::atomic<std::uint32_t> id{0};
        std::atomic<T*> object{nullptr};
        std::uint32_t generation = 0;
    };

    Slot& SlotAt(std::uint32_t index, bool create)
    {
        auto& chunkRef = m_chunks[index / kChunkSize];
        Slot* chunk = chunkRef.load(std::memory_order_acquire);
        if (chunk == nullptr && create) {
            chunk = new Slot[kChunkSize];
            chunkRef.store(chunk, std::memory_order_release);
        }
        return chunk[index % kChunkSize];
    }

    mutable std::mutex m_mutex;
    std::array<std::atomic<Slot*>, kChunks> m_chunks{};
    std::deque<std::uint32_t> m_free;
    std::uint32_t m_next = 1;
    std::size_t m_count = 0;
};

} // namespace qel::gui::detail
