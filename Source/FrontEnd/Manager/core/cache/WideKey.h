// Map keys of the cache's wide-keyed maps made from the texts an update
// carries, without a string of their own for the lookup: a record id as
// "%d" and a short ASCII text widened as the code page widens it, both on
// the stack. A map that files a new entry makes its own CString of the key.
#pragma once

#include "Platform/Core/String.h"

#include <cstddef>
#include <string_view>

namespace qel::cache {

// "%d" of a record id.
class CRecordKey {
public:
    explicit CRecordKey(int recordId)
    {
        wchar_t* at = m_digits + Size - 1;
        *at = L'\0';
        unsigned value = recordId < 0 ? 0u - static_cast<unsigned>(recordId) : static_cast<unsigned>(recordId);
        do {
            *--at = static_cast<wchar_t>(L'0' + value % 10);
            value /= 10;
        } while (value != 0);
        if (recordId < 0)
            *--at = L'-';
        m_at = at;
    }
    CRecordKey(const CRecordKey&) = delete;
    CRecordKey& operator=(const CRecordKey&) = delete;

    operator LPCWSTR() const { return m_at; }
    std::wstring_view View() const { return {m_at, static_cast<std::size_t>(m_digits + Size - 1 - m_at)}; }

private:
    static constexpr int Size = 16;
    wchar_t m_digits[Size];
    const wchar_t* m_at;
};

// An ANSI text as a wide key: on the stack when it is short ASCII, else
// through the code page's conversion.
class CWideKey {
public:
    explicit CWideKey(const CStringA& text)
    {
        const int length = text.GetLength();
        const char* chars = text.GetString();
        bool ascii = length < Size;
        for (int i = 0; ascii && i < length; ++i) {
            const auto c = static_cast<unsigned char>(chars[i]);
            ascii = c < 0x80;
            m_short[i] = static_cast<wchar_t>(c);
        }
        if (ascii)
            m_short[length] = L'\0';
        else
            m_long = CString(text);
        m_at = ascii ? m_short : m_long.GetString();
        m_length = ascii ? static_cast<std::size_t>(length) : static_cast<std::size_t>(m_long.GetLength());
    }
    CWideKey(const CWideKey&) = delete;
    CWideKey& operator=(const CWideKey&) = delete;

    operator LPCWSTR() const { return m_at; }
    bool IsEmpty() const { return m_at[0] == L'\0'; }
    // The whole text, zero characters in it included (as CString(text) has it).
    std::wstring_view View() const { return {m_at, m_length}; }

private:
    static constexpr int Size = 64;
    wchar_t m_short[Size];
    CString m_long;
    const wchar_t* m_at;
    std::size_t m_length = 0;
};

} // namespace qel::cache
