// CString (wide) and CStringA (8-bit) with the class library's interface.
//
// Both are one template over the character type. The 8-bit form carries the
// protocol's text; the wide form carries window text. Conversions between the
// two go through the ANSI code page (see Convert.h); UTF-8 and UTF-16 are
// separate, explicit conversions.
//
// Format follows the Windows printf dialect: in a wide format %s is a wide
// string and %S an 8-bit one (the reverse in an 8-bit format); %hs and %ls
// name the width explicitly; %I64d, %I32d, %Iu and friends are accepted.
// CString arguments may be passed to Format directly.
#pragma once

#include "Platform/Core/WinTypes.h"

#include <algorithm>
#include <compare>
#include <cstdarg>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

template <typename CharT> class CStringT;
using CString = CStringT<wchar_t>;
using CStringA = CStringT<char>;
using CStringW = CStringT<wchar_t>;

namespace qel::detail {

// The formatter behind Format/FormatV; implemented in Format.cpp.
void FormatInto(std::string& out, const char* fmt, va_list args);
void FormatInto(std::wstring& out, const wchar_t* fmt, va_list args);

// Conversion between the two widths through the ANSI code page.
std::wstring AnsiToWideString(const char* s, std::size_t n);
std::string WideToAnsiString(const wchar_t* s, std::size_t n);

template <typename CharT> std::size_t Length(const CharT* s)
{
    return s ? std::char_traits<CharT>::length(s) : 0;
}

// Arguments of Format pass through here so that string objects can be given
// where the format expects a pointer.
template <typename T> decltype(auto) FormatArg(const T& v)
{
    if constexpr (std::is_same_v<T, CStringT<char>> || std::is_same_v<T, CStringT<wchar_t>>)
        return v.GetString();
    else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::wstring>)
        return v.c_str();
    else if constexpr (std::is_array_v<T>)
        return static_cast<const std::remove_extent_t<T>*>(v);
    else if constexpr (std::is_enum_v<T>)
        return static_cast<int>(v);
    else {
        static_assert(std::is_trivially_copyable_v<T>, "Format takes scalars and strings only");
        return (v);
    }
}

// String resources for CString::LoadString: the window layer installs the
// loader (its resource modules); without one no string is found.
using StringResourceLoader = bool (*)(UINT id, std::wstring& text);
void SetStringResourceLoader(StringResourceLoader loader);
bool LoadStringResource(UINT id, std::wstring& text);

} // namespace qel::detail

template <typename CharT> class CStringT {
public:
    using XCHAR = CharT;
    using YCHAR = std::conditional_t<std::is_same_v<CharT, char>, wchar_t, char>;
    using PXSTR = CharT*;
    using PCXSTR = const CharT*;
    using StdString = std::basic_string<CharT>;

    CStringT() = default;
    CStringT(const CStringT&) = default;
    CStringT(CStringT&&) noexcept = default;
    CStringT(PCXSTR s) : m_s(s ? s : EmptyLiteral()) {}
    CStringT(PCXSTR s, int n) : m_s(s ? StdString(s, n > 0 ? static_cast<std::size_t>(n) : 0) : StdString()) {}
    CStringT(const YCHAR* s) { AssignOther(s, qel::detail::Length(s)); }
    CStringT(const YCHAR* s, int n) { AssignOther(s, n > 0 ? static_cast<std::size_t>(n) : 0); }
    explicit CStringT(const CStringT<YCHAR>& other) { AssignOther(other.GetString(), other.GetLength()); }
    CStringT(CharT ch, int repeat = 1) : m_s(repeat > 0 ? static_cast<std::size_t>(repeat) : 0, ch) {}
    CStringT(const StdString& s) : m_s(s) {}
    CStringT(StdString&& s) noexcept : m_s(std::move(s)) {}
    CStringT(std::basic_string_view<CharT> s) : m_s(s) {}
    ~CStringT() = default;

    // An empty text is copied without the call into the library: most of
    // the many strings of a record copied whole are empty.
    CStringT& operator=(const CStringT& other)
    {
        if (other.m_s.empty())
            m_s.clear();
        else
            m_s = other.m_s;
        return *this;
    }
    CStringT& operator=(CStringT&&) noexcept = default;
    CStringT& operator=(PCXSTR s) { m_s = s ? s : EmptyLiteral(); return *this; }
    CStringT& operator=(const YCHAR* s) { AssignOther(s, qel::detail::Length(s)); return *this; }
    CStringT& operator=(const CStringT<YCHAR>& s) { AssignOther(s.GetString(), s.GetLength()); return *this; }
    CStringT& operator=(CharT ch) { m_s.assign(1, ch); return *this; }
    CStringT& operator=(const StdString& s) { m_s = s; return *this; }

    // Size and access
    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    // The text of string resource nID (the chosen language module first,
    // then the program's own); FALSE and an empty string when there is none.
    BOOL LoadString(UINT nID)
    {
        std::wstring text;
        const bool found = qel::detail::LoadStringResource(nID, text);
        if constexpr (std::is_same_v<CharT, wchar_t>)
            m_s = text;
        else
            m_s = qel::detail::WideToAnsiString(text.data(), text.size());
        return found ? TRUE : FALSE;
    }
    // Reading the terminator (index == length) gives 0; any other index
    // outside the text asserts in debug builds and throws std::out_of_range.
    CharT GetAt(int i) const { CheckIndex(i, GetLength() + 1); return m_s[static_cast<std::size_t>(i)]; }
    void SetAt(int i, CharT ch) { CheckIndex(i, GetLength()); m_s[static_cast<std::size_t>(i)] = ch; }
    CharT operator[](int i) const { return GetAt(i); }
    PCXSTR GetString() const { return m_s.c_str(); }
    operator PCXSTR() const { return m_s.c_str(); }
    const StdString& Std() const { return m_s; }
    StdString& Std() { return m_s; }

    // Direct buffer access. The buffer holds at least `minLength` characters
    // plus a terminator; ReleaseBuffer(-1) takes the text up to the first zero.
    PXSTR GetBuffer(int minLength)
    {
        if (minLength > GetLength())
            m_s.resize(static_cast<std::size_t>(minLength));
        return m_s.data();
    }
    PXSTR GetBuffer() { return m_s.data(); }
    PXSTR GetBufferSetLength(int length)
    {
        m_s.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
        return m_s.data();
    }
    void ReleaseBuffer(int newLength = -1)
    {
        if (newLength < 0)
            m_s.resize(std::char_traits<CharT>::length(m_s.c_str()));
        else if (static_cast<std::size_t>(newLength) <= m_s.size())
            m_s.resize(static_cast<std::size_t>(newLength));
    }
    void ReleaseBufferSetLength(int newLength) { ReleaseBuffer(newLength < 0 ? 0 : newLength); }
    void Preallocate(int length) { if (length > 0) m_s.reserve(static_cast<std::size_t>(length)); }
    void FreeExtra() { m_s.shrink_to_fit(); }

    // Concatenation
    CStringT& operator+=(const CStringT& s) { m_s += s.m_s; return *this; }
    CStringT& operator+=(PCXSTR s) { if (s) m_s += s; return *this; }
    CStringT& operator+=(const YCHAR* s) { return *this += CStringT(s); }
    CStringT& operator+=(CharT ch) { m_s += ch; return *this; }
    void Append(PCXSTR s) { *this += s; }
    void Append(PCXSTR s, int n) { if (s && n > 0) m_s.append(s, static_cast<std::size_t>(n)); }
    void AppendChar(CharT ch) { m_s += ch; }

    friend CStringT operator+(const CStringT& a, const CStringT& b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(const CStringT& a, PCXSTR b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(PCXSTR a, const CStringT& b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(const CStringT& a, CharT b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(CharT a, const CStringT& b) { CStringT r(a); r += b; return r; }

    // Comparison: Compare is by code unit (8-bit text compares as unsigned
    // bytes, as strcmp does); CompareNoCase folds to lower case first.
    int Compare(PCXSTR s) const { return CompareRaw(m_s.c_str(), s ? s : EmptyLiteral(), false); }
    int CompareNoCase(PCXSTR s) const { return CompareRaw(m_s.c_str(), s ? s : EmptyLiteral(), true); }
    int Collate(PCXSTR s) const { return Compare(s); }
    int CollateNoCase(PCXSTR s) const { return CompareNoCase(s); }

    friend bool operator==(const CStringT& a, const CStringT& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CStringT& a, PCXSTR b) { return a.Compare(b) == 0; }
    friend bool operator==(PCXSTR a, const CStringT& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const CStringT& a, const CStringT& b) { return !(a == b); }
    friend bool operator!=(const CStringT& a, PCXSTR b) { return !(a == b); }
    friend bool operator!=(PCXSTR a, const CStringT& b) { return !(a == b); }
    friend bool operator<(const CStringT& a, const CStringT& b) { return a.Compare(b) < 0; }
    friend bool operator<(const CStringT& a, PCXSTR b) { return a.Compare(b) < 0; }
    friend bool operator>(const CStringT& a, const CStringT& b) { return a.Compare(b) > 0; }
    friend bool operator>(const CStringT& a, PCXSTR b) { return a.Compare(b) > 0; }
    friend bool operator<=(const CStringT& a, const CStringT& b) { return a.Compare(b) <= 0; }
    friend bool operator<=(const CStringT& a, PCXSTR b) { return a.Compare(b) <= 0; }
    friend bool operator>=(const CStringT& a, const CStringT& b) { return a.Compare(b) >= 0; }
    friend bool operator>=(const CStringT& a, PCXSTR b) { return a.Compare(b) >= 0; }
    // The three-way forms, so that pairs, tuples and other composite keys
    // order strings by their text, not by the addresses the implicit
    // conversion to a pointer would give them.
    friend std::strong_ordering operator<=>(const CStringT& a, const CStringT& b) { return a.Compare(b) <=> 0; }
    friend std::strong_ordering operator<=>(const CStringT& a, PCXSTR b) { return a.Compare(b) <=> 0; }

    // Extraction. Out-of-range arguments are clamped, as the class library does.
    CStringT Mid(int first) const { return Mid(first, GetLength()); }
    CStringT Mid(int first, int count) const
    {
        if (first < 0) first = 0;
        if (count < 0) count = 0;
        const int len = GetLength();
        if (first > len) first = len;
        if (count > len - first) count = len - first;
        return CStringT(m_s.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
    }
    CStringT Left(int count) const { return Mid(0, count); }
    CStringT Right(int count) const
    {
        if (count < 0) count = 0;
        const int len = GetLength();
        if (count > len) count = len;
        return Mid(len - count, count);
    }
    CStringT SpanIncluding(PCXSTR set) const
    {
        const std::size_t n = set ? m_s.find_first_not_of(set) : 0;
        return Left(n == StdString::npos ? GetLength() : static_cast<int>(n));
    }
    CStringT SpanExcluding(PCXSTR set) const
    {
        const std::size_t n = set ? m_s.find_first_of(set) : StdString::npos;
        return Left(n == StdString::npos ? GetLength() : static_cast<int>(n));
    }

    // Case and order
    CStringT& MakeUpper() { for (CharT& c : m_s) c = ToUpper(c); return *this; }
    CStringT& MakeLower() { for (CharT& c : m_s) c = ToLower(c); return *this; }
    CStringT& MakeReverse() { m_s.assign(m_s.rbegin(), m_s.rend()); return *this; }

    // Editing
    int Replace(CharT oldCh, CharT newCh)
    {
        int n = 0;
        if (oldCh == newCh) {
            for (CharT c : m_s) n += c == oldCh;
            return n;
        }
        for (CharT& c : m_s)
            if (c == oldCh) { c = newCh; ++n; }
        return n;
    }
    int Replace(PCXSTR oldText, PCXSTR newText)
    {
        const std::size_t oldLen = qel::detail::Length(oldText);
        if (oldLen == 0) return 0;
        const StdString repl = newText ? newText : EmptyLiteral();
        StdString out;
        int n = 0;
        std::size_t pos = 0;
        for (;;) {
            const std::size_t hit = m_s.find(oldText, pos, oldLen);
            if (hit == StdString::npos) break;
            out.append(m_s, pos, hit - pos);
            out += repl;
            pos = hit + oldLen;
            ++n;
        }
        if (n) {
            out.append(m_s, pos, StdString::npos);
            m_s.swap(out);
        }
        return n;
    }
    int Remove(CharT ch)
    {
        const std::size_t before = m_s.size();
        m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
        return static_cast<int>(before - m_s.size());
    }
    int Insert(int index, CharT ch) { return Insert(index, CStringT(ch).GetString()); }
    int Insert(int index, PCXSTR s)
    {
        if (index < 0) index = 0;
        if (index > GetLength()) index = GetLength();
        if (s) m_s.insert(static_cast<std::size_t>(index), s);
        return GetLength();
    }
    int Delete(int index, int count = 1)
    {
        if (index < 0) index = 0;
        if (count > 0 && index < GetLength())
            m_s.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
        return GetLength();
    }

    // Trimming: without an argument, white space; with a character or a set.
    CStringT& TrimLeft()
    {
        std::size_t i = 0;
        while (i < m_s.size() && IsSpace(m_s[i])) ++i;
        m_s.erase(0, i);
        return *this;
    }
    CStringT& TrimLeft(CharT ch)
    {
        std::size_t i = 0;
        while (i < m_s.size() && m_s[i] == ch) ++i;
        m_s.erase(0, i);
        return *this;
    }
    CStringT& TrimLeft(PCXSTR set)
    {
        if (!set || !*set) return *this;
        const std::size_t i = m_s.find_first_not_of(set);
        m_s.erase(0, i == StdString::npos ? m_s.size() : i);
        return *this;
    }
    CStringT& TrimRight()
    {
        std::size_t n = m_s.size();
        while (n > 0 && IsSpace(m_s[n - 1])) --n;
        m_s.resize(n);
        return *this;
    }
    CStringT& TrimRight(CharT ch)
    {
        std::size_t n = m_s.size();
        while (n > 0 && m_s[n - 1] == ch) --n;
        m_s.resize(n);
        return *this;
    }
    CStringT& TrimRight(PCXSTR set)
    {
        if (!set || !*set) return *this;
        const std::size_t i = m_s.find_last_not_of(set);
        m_s.resize(i == StdString::npos ? 0 : i + 1);
        return *this;
    }
    CStringT& Trim() { TrimRight(); return TrimLeft(); }
    CStringT& Trim(CharT ch) { TrimRight(ch); return TrimLeft(ch); }
    CStringT& Trim(PCXSTR set) { TrimRight(set); return TrimLeft(set); }

    // Searching: results are indexes, -1 when absent.
    int Find(CharT ch, int start = 0) const
    {
        if (start < 0 || start >= GetLength()) return -1;
        return ToIndex(m_s.find(ch, static_cast<std::size_t>(start)));
    }
    int Find(PCXSTR s, int start = 0) const
    {
        if (!s || start < 0 || start > GetLength()) return -1;
        return ToIndex(m_s.find(s, static_cast<std::size_t>(start)));
    }
    int ReverseFind(CharT ch) const { return ToIndex(m_s.rfind(ch)); }
    int FindOneOf(PCXSTR set) const { return set ? ToIndex(m_s.find_first_of(set)) : -1; }

    // Returns the next token after `start` and moves `start` past it; at the
    // end returns an empty string and sets `start` to -1. Runs of delimiters
    // are skipped, as the class library does.
    CStringT Tokenize(PCXSTR delims, int& start) const
    {
        if (start < 0) return CStringT();
        if (!delims || !*delims) {
            if (start < GetLength()) {
                CStringT r = Mid(start);
                start = GetLength();
                return r;
            }
            start = -1;
            return CStringT();
        }
        std::size_t from = static_cast<std::size_t>(start);
        if (from > m_s.size()) { start = -1; return CStringT(); }
        from = m_s.find_first_not_of(delims, from);
        if (from == StdString::npos) { start = -1; return CStringT(); }
        std::size_t to = m_s.find_first_of(delims, from);
        if (to == StdString::npos) to = m_s.size();
        start = static_cast<int>(to < m_s.size() ? to + 1 : to);
        return CStringT(m_s.substr(from, to - from));
    }

    // Formatting
    template <typename... Args> void Format(PCXSTR fmt, const Args&... args)
    {
        FormatRaw(fmt, qel::detail::FormatArg(args)...);
    }
    template <typename... Args> void AppendFormat(PCXSTR fmt, const Args&... args)
    {
        AppendFormatRaw(fmt, qel::detail::FormatArg(args)...);
    }
    // The text is built aside first: the format or an argument may be this
    // string's own text.
    void FormatV(PCXSTR fmt, va_list args)
    {
        StdString out;
        qel::detail::FormatInto(out, fmt ? fmt : EmptyLiteral(), args);
        m_s.swap(out);
    }
    void AppendFormatV(PCXSTR fmt, va_list args)
    {
        StdString out;
        qel::detail::FormatInto(out, fmt ? fmt : EmptyLiteral(), args);
        m_s += out;
    }

    // The C-variadic entry points behind Format; callers use Format.
    void FormatRaw(PCXSTR fmt, ...)
    {
        va_list args;
        va_start(args, fmt);
        FormatV(fmt, args);
        va_end(args);
    }
    void AppendFormatRaw(PCXSTR fmt, ...)
    {
        va_list args;
        va_start(args, fmt);
        AppendFormatV(fmt, args);
        va_end(args);
    }

private:
    static PCXSTR EmptyLiteral()
    {
        static const CharT empty[1] = {0};
        return empty;
    }
    static void CheckIndex(int i, int limit)
    {
        if (i < 0 || i >= limit) [[unlikely]] {
            ASSERT(!"CString index out of range");
            throw std::out_of_range("CString index out of range");
        }
    }
    static int ToIndex(std::size_t pos) { return pos == StdString::npos ? -1 : static_cast<int>(pos); }
    static bool IsSpace(CharT c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }
    static CharT ToUpper(CharT c)
    {
        if (c >= 'a' && c <= 'z') return static_cast<CharT>(c - 'a' + 'A');
        if constexpr (std::is_same_v<CharT, wchar_t>) return static_cast<CharT>(UpperWide(c));
        return c;
    }
    static CharT ToLower(CharT c)
    {
        if (c >= 'A' && c <= 'Z') return static_cast<CharT>(c - 'A' + 'a');
        if constexpr (std::is_same_v<CharT, wchar_t>) return static_cast<CharT>(LowerWide(c));
        return c;
    }
    static wchar_t UpperWide(wchar_t c);
    static wchar_t LowerWide(wchar_t c);
    static int CompareRaw(PCXSTR a, PCXSTR b, bool noCase)
    {
        using U = std::conditional_t<std::is_same_v<CharT, char>, unsigned char, std::uint32_t>;
        for (;; ++a, ++b) {
            U ca = static_cast<U>(noCase ? ToLower(*a) : *a);
            U cb = static_cast<U>(noCase ? ToLower(*b) : *b);
            if (ca != cb) return ca < cb ? -1 : 1;
            if (ca == 0) return 0;
        }
    }
    void AssignOther(const YCHAR* s, std::size_t n)
    {
        if constexpr (std::is_same_v<CharT, wchar_t>)
            m_s = qel::detail::AnsiToWideString(s, n);
        else
            m_s = qel::detail::WideToAnsiString(s, n);
    }

    StdString m_s;
};

// Case mapping of wide characters beyond ASCII (Latin, Greek, Cyrillic and
// Armenian, the same in every locale); implemented in String.cpp. 8-bit text
// maps ASCII letters only.
template <> wchar_t CStringT<wchar_t>::UpperWide(wchar_t c);
template <> wchar_t CStringT<wchar_t>::LowerWide(wchar_t c);
template <> inline wchar_t CStringT<char>::UpperWide(wchar_t c) { return c; }
template <> inline wchar_t CStringT<char>::LowerWide(wchar_t c) { return c; }

// Hashing so that strings can key the standard containers.
template <typename CharT> struct std::hash<CStringT<CharT>> {
    std::size_t operator()(const CStringT<CharT>& s) const noexcept
    {
        return std::hash<std::basic_string<CharT>>()(s.Std());
    }
};
