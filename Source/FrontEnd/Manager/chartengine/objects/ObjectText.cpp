#include "FrontEnd/Manager/chartengine/objects/ObjectText.h"

#include <cwchar>
#include <string>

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
    for (int i = 0; i < n; ++i)
        m_inline[i] = static_cast<unsigned char>(s[static_cast<size_t>(i)]);
    m_inline[n] = 0;
    m_length = n;
}
