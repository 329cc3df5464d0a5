/*
 * Draws 128 bits from one shared, randomly seeded generator, fixes the version and variant bits,
 * and spells the result out as hex.
 */
#include "Platform/Core/Guid.h"

#include <cstdint>
#include <mutex>
#include <random>

CString NewGuidText()
{
    // Guards the engine's state; only the two draws need it, so formatting runs unlocked.
    static std::mutex lock;
    static std::mt19937_64 engine = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    {
        std::lock_guard<std::mutex> guard(lock);
        high = engine();
        low = engine();
    }
    high = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull; // version 4
    low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;   // variant 10
    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hex, written by
    // hand: the chart makes one for each of thousands of markers.
    static constexpr wchar_t hex[] = L"0123456789ABCDEF";
    // 38 characters and the terminator.
    wchar_t out[39];
    int at = 0;
    // Writes the lowest digits * 4 bits, highest digit first. Bits above are masked away, so
    // put(high, 4) needs no shift to get the last 16.
    const auto put = [&](std::uint64_t v, int digits) {
        for (int i = digits - 1; i >= 0; --i)
            out[at++] = hex[(v >> (4 * i)) & 0xF];
    };
    out[at++] = L'{';
    put(high >> 32, 8);
    out[at++] = L'-';
    put(high >> 16, 4);
    out[at++] = L'-';
    put(high, 4);
    out[at++] = L'-';
    put(low >> 48, 4);
    out[at++] = L'-';
    put(low, 12);
    out[at++] = L'}';
    out[at] = 0;
    CString text(out);
    return text;
}
