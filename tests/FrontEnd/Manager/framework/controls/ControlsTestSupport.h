// What the controls' tests share: the user's separators set for one test,
// and texts shown as wide strings in failure messages.
#pragma once

#include "FrontEnd/Manager/framework/controls/UserLocale.h"
#include "Platform/Core/String.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

inline std::wstring W(const CString& text) { return std::wstring(text.GetString()); }

// Sets the user's separators until the end of the scope.
class ScopedSeparators {
public:
    ScopedSeparators(const wchar_t* decimal, const wchar_t* thousands)
        : m_previous(SetUserNumberSeparators(decimal, thousands))
    {
    }
    ~ScopedSeparators() { SetUserNumberFormat(m_previous); }
    ScopedSeparators(const ScopedSeparators&) = delete;
    ScopedSeparators& operator=(const ScopedSeparators&) = delete;

private:
    CUserNumberFormat m_previous;
};

// Where the pictures for a person to look at go: QEL_GALLERY_DIR, else the
// test program's own folder.
inline CString GalleryPath(const wchar_t* name)
{
    CString dir;
    if (const char* env = std::getenv("QEL_GALLERY_DIR"); env && *env)
        dir = CString(CStringA(env));
    else
        dir = CString(std::filesystem::read_symlink("/proc/self/exe").parent_path().wstring().c_str());
    return dir + L"/" + name;
}
