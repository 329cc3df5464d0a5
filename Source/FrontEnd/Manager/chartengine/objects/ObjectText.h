// CObjectText: a short text of a chart object (its name, its text, its type)
// kept inside the object: up to kInline characters without an allocation (a
// chart may place thousands of markers at once), longer ones on the heap.
// A text may also be made when first read (AssignLater), from what its maker
// needs kept in its room.
// It reads like a CString where the objects' callers read one: GetString,
// GetLength, IsEmpty, Find, comparison with CString and literals, and a
// CString copy on request.
#pragma once

#include "Platform/Core/String.h"

#include <cstring>
#include <string_view>
#include <type_traits>

class CObjectText {
public:
    static constexpr int kInline = 15;
    // Writes a text made later into `into` (Assign, AssignAscii) from the
    // bytes AssignLater kept.
    using Maker = void (*)(CObjectText& into, const unsigned char* bytes);
    static constexpr size_t kLaterBytes = sizeof(wchar_t) * (kInline + 1) - sizeof(Maker);

    CObjectText() { m_inline[0] = 0; }
    explicit CObjectText(std::wstring_view s) { Assign(s); }
    explicit CObjectText(const CString& s) { Assign(s.Std()); }
    explicit CObjectText(const wchar_t* s) { Assign(s != nullptr ? std::wstring_view(s) : std::wstring_view()); }
    CObjectText(const CObjectText& other) { *this = other; }
    CObjectText& operator=(const CObjectText& other)
    {
        if (this == &other)
            return *this;
        if (other.m_length > kInline || m_length > kInline) {
            Assign(other.View());
        } else {
            // The whole inline buffer at once: cheaper than its length (a
            // text still to be made is copied as such).
            std::memcpy(m_inline, other.m_inline, sizeof m_inline);
            m_length = other.m_length;
        }
        return *this;
    }
    CObjectText& operator=(const CString& s)
    {
        Assign(s.Std());
        return *this;
    }
    CObjectText& operator=(const wchar_t* s)
    {
        Assign(s != nullptr ? std::wstring_view(s) : std::wstring_view());
        return *this;
    }
    ~CObjectText() { Free(); }

    // The text becomes s (which may lie inside this text).
    void Assign(std::wstring_view s);
    // The same from 8-bit characters taken one for one (digits and ASCII).
    // Eight or more are read eight at a time: characters just written byte
    // by byte are read best after some other work (a wide read of narrow
    // stores still on their way waits for them).
    void AssignAscii(std::string_view s);
    // The text becomes what `make` writes from the bytes of `inputs` (kept
    // until then) when it is first read: a chart places thousands of
    // markers at once, and reads few of their texts.
    template <class Inputs>
    void AssignLater(Maker make, const Inputs& inputs)
    {
        static_assert(std::is_trivially_copyable_v<Inputs> && sizeof(Inputs) <= kLaterBytes);
        Free();
        unsigned char* room = reinterpret_cast<unsigned char*>(m_inline);
        std::memcpy(room, &make, sizeof make);
        std::memcpy(room + sizeof make, &inputs, sizeof inputs);
        m_length = kLater;
    }

    const wchar_t* GetString() const
    {
        Ready();
        return m_length > kInline ? m_heap : m_inline;
    }
    int GetLength() const
    {
        Ready();
        return m_length;
    }
    bool IsEmpty() const { return GetLength() == 0; }
    void Empty() { Assign(std::wstring_view()); }
    std::wstring_view View() const
    {
        const wchar_t* text = GetString();
        return {text, static_cast<size_t>(m_length)};
    }
    // As CString::Find: the index of s from start, -1 when absent.
    int Find(const wchar_t* s, int start = 0) const
    {
        if (s == nullptr || start < 0 || start > GetLength())
            return -1;
        const size_t at = View().find(s, static_cast<size_t>(start));
        return at == std::wstring_view::npos ? -1 : static_cast<int>(at);
    }
    // A CString copy, for the callers that keep or pass one.
    CString Text() const { return CString(View()); }
    operator CString() const { return Text(); }
    // Into an existing CString without a temporary.
    void CopyTo(CString& into) const
    {
        const std::wstring_view text = View();
        into.Std().assign(text.data(), text.size());
    }

    friend bool operator==(const CObjectText& a, const CObjectText& b) { return a.View() == b.View(); }
    friend bool operator==(const CObjectText& a, const CString& b) { return a.View() == std::wstring_view(b.Std()); }
    friend bool operator==(const CObjectText& a, const wchar_t* b)
    {
        return a.View() == (b != nullptr ? std::wstring_view(b) : std::wstring_view());
    }

private:
    // The length of a text still to be made: its maker and bytes in the
    // inline room.
    static constexpr int kLater = -1;

    void Free()
    {
        if (m_length > kInline)
            delete[] m_heap;
    }
    void Ready() const
    {
        if (m_length == kLater)
            Make();
    }
    void Make() const;

    // Written when a text made later is first read.
    union {
        mutable wchar_t m_inline[kInline + 1];
        mutable wchar_t* m_heap;
    };
    mutable int m_length = 0;
};
