// A program's global objects read ini files while they are constructed,
// before the profile code's own globals may be: this file's global is
// constructed first, as the linker puts the test ahead of the library.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"

namespace {

const std::filesystem::path g_startupIni =
    std::filesystem::temp_directory_path() / ("qel-profile-startup-" + std::to_string(::getpid()) + ".ini");

const CString g_readAtStartup = [] {
    std::ofstream(g_startupIni) << "[General]\nLanguage=2\n";
    const CString file = qel::FromNativePath(g_startupIni.string());
    return GetPrivateProfileString(_T("General"), _T("Language"), _T("-"), file);
}();

TEST(ProfileAtStartup, AGlobalObjectReadsAnExistingFile)
{
    std::filesystem::remove(g_startupIni);
    EXPECT_STREQ(g_readAtStartup, _T("2"));
}

} // namespace
