// What the cache tests share: a working folder of their own, hand-made UTF-16
// files, a decimal-comma locale for the calling thread, and a level 2 book's
// side as text.
#pragma once

#include "FrontEnd/Manager/core/cache/LevelTwoInfo.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/String.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale.h>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace cachetest {

// A side of a level 2 book as "participant price size" lines, best first.
inline std::vector<std::string> BookLevels(const CLevelTwoInfo::Levels& side)
{
    std::vector<std::string> out;
    for (POSITION pos = side.GetHeadPosition(); pos != nullptr;) {
        const CLevelTwoItem* level = side.GetNext(pos);
        out.push_back(CStringA(level->ParticipantId).GetString() + std::string(" ") + std::to_string(level->Price)
                      + " " + std::to_string(level->Size));
    }
    return out;
}

// UTF-16LE bytes of a text, with or without the byte-order mark.
inline std::string Utf16(const std::wstring& text, bool mark = true)
{
    std::string bytes = mark ? std::string("\xff\xfe") : std::string();
    for (wchar_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    return bytes;
}

class WorkingFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qel-cache-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_folder = pattern;
        m_previous = qel::GetWorkingFolder();
        qel::SetWorkingFolder(CString(m_folder.c_str()));
    }
    void TearDown() override
    {
        qel::SetWorkingFolder(m_previous);
        std::filesystem::remove_all(m_folder);
    }
    void Put(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(m_folder + "/" + name, std::ios::binary) << bytes;
    }
    std::string Get(const std::string& name) const
    {
        std::ifstream in(m_folder + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(m_folder + "/" + name); }

    std::string m_folder;
    CString m_previous;
};

// A decimal-comma locale: the system's, or one built for the test; null
// when neither can be had.
inline locale_t CommaLocale()
{
    static locale_t made = [] {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
            if (locale_t l = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr)))
                return l;
        char dir[] = "/tmp/qel-locale-XXXXXX";
        if (!mkdtemp(dir))
            return static_cast<locale_t>(nullptr);
        const std::string cmd = std::string("localedef -i de_DE -f UTF-8 ") + dir + "/de_DE.UTF-8 >/dev/null 2>&1";
        if (std::system(cmd.c_str()) != 0)
            return static_cast<locale_t>(nullptr);
        setenv("LOCPATH", dir, 1);
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable(); // the C library keeps its copy of LOCPATH for good
#endif
        locale_t l = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
        unsetenv("LOCPATH");
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
        return l;
    }();
    return made;
}

// Puts the comma locale on the calling thread for the scope.
class CommaLocaleScope {
public:
    CommaLocaleScope() : m_previous(CommaLocale() ? uselocale(CommaLocale()) : static_cast<locale_t>(nullptr)) {}
    ~CommaLocaleScope()
    {
        if (m_previous)
            uselocale(m_previous);
    }
    bool Active() const { return m_previous != nullptr; }

private:
    locale_t m_previous;
};

} // namespace cachetest
