#include "FrontEnd/Manager/chartengine/objects/ObjectText.h"

#include <cstring>
#include <cwchar>
#include <string>

namespace {

// Eight 8-bit characters taken one for one, through a copy of their own
// that the stores cannot touch: a fixed count the compiler widens in
// registers.
void Widen8(const char* from, wchar_t* to)
{
    unsigned char eight[8];
    std::memcpy(eight, from, sizeof eight);
    for (int i = 0; i < 8; ++i)
        to[i] = eight[i];
}

} // namespace

void CObjectText::Assign(std::wstring_view s)
{
    const int n = static_cast<int>(s.size());
    if (n <= kInline) {
        // s may lie in the old heap text: it goes only after the copy.
        wchar_t* old = m_length > kInline ? m_heap : nullptr;
        if (n > 0)
            std::wmemmove(m_inline, s.data(), static_cast<size_t>(n));
        m_inline[n] = 0;
        m_length = n;
        delete[] old;
        return;
    }
    auto* heap = new wchar_t[static_cast<size_t>(n) + 1];
    std::wmemcpy(heap, s.data(), static_cast<size_t>(n));
    heap[n] = 0;
    Free();
    m_heap = heap;
    m_length = n;
}

void CObjectText::AssignAscii(std::string_view s)
{
    const int n = static_cast<int>(s.size());
    if (n > kInline) {
        std::wstring wide(static_cast<size_t>(n), L'\0');
        for (int i = 0; i < n; ++i)
            wide[static_cast<size_t>(i)] = static_cast<unsigned char>(s[static_cast<size_t>(i)]);
        Assign(wide);
        return;
    }
    Free();
    const char* from = s.data();
    if (n >= 8) {
        // Two runs of eight, the second ending at the end (they overlap
        // below sixteen).
        static_assert(kInline <= 16, "two runs of eight cover an inline text");
        Widen8(from, m_inline);
        Widen8(from + n - 8, m_inline + n - 8);
    } else {
        for (int i = 0; i < n; ++i)
            m_inline[i] = static_cast<unsigned char>(from[i]);
    }
    m_inline[n] = 0;
    m_length = n;
}

void CObjectText::Make() const
{
    // The maker and its bytes leave the room before it writes there.
    Maker make = nullptr;
    unsigned char bytes[kLaterBytes];
    const unsigned char* room = reinterpret_cast<const unsigned char*>(m_inline);
    std::memcpy(&make, room, sizeof make);
    std::memcpy(bytes, room + sizeof make, sizeof bytes);
    m_inline[0] = 0;
    m_length = 0;
    make(const_cast<CObjectText&>(*this), bytes);
}
