// Helpers the settings object's files share.
#pragma once

#include "Platform/Core/Collections.h"
#include "Platform/Core/Profile.h"
#include "Platform/Core/String.h"

#include <cwchar>
#include <vector>

namespace qel::settings {

// Deletes the objects a map of owned pointers holds and empties it.
template <class KEY, class ARG_KEY, class T> void DeleteValues(CMap<KEY, ARG_KEY, T*, T*>& map)
{
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        KEY key;
        T* value = nullptr;
        map.GetNextAssoc(pos, key, value);
        delete value;
    }
    map.RemoveAll();
}

// A zero-separated list read by `read(buffer, size)` (a section's lines or
// the section names), however long: the buffer grows until it fits.
template <class F> std::vector<TCHAR> ReadWholeList(F&& read)
{
    std::vector<TCHAR> buffer(4096);
    while (read(buffer.data(), static_cast<DWORD>(buffer.size())) + 2 >= buffer.size())
        buffer.resize(buffer.size() * 4);
    return buffer;
}

inline std::vector<CString> SplitList(const std::vector<TCHAR>& list)
{
    std::vector<CString> items;
    for (const TCHAR* p = list.data(); *p; p += std::wcslen(p) + 1)
        items.emplace_back(p);
    return items;
}

// The lines of a section, and the section names of a file.
inline std::vector<TCHAR> SectionData(LPCTSTR section, LPCTSTR file)
{
    return ReadWholeList([&](LPTSTR b, DWORD n) { return GetPrivateProfileSection(section, b, n, file); });
}
inline std::vector<CString> SectionLines(LPCTSTR section, LPCTSTR file) { return SplitList(SectionData(section, file)); }
inline std::vector<CString> SectionNames(LPCTSTR file)
{
    return SplitList(ReadWholeList([&](LPTSTR b, DWORD n) { return GetPrivateProfileSectionNames(b, n, file); }));
}

} // namespace qel::settings
