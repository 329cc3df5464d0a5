/*
 * Creates private files below a scratch XDG_RUNTIME_DIR and checks their names, contents,
 * permission bits and removal. SetUp redirects the variable before any file is made; TearDown
 * removes the private files first, while it still points there, then restores it and deletes the
 * folder.
 */
#include "Platform/Core/Paths.h"
#include "Platform/Core/PrivateFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// XDG_RUNTIME_DIR pointed at a scratch folder for the test.
class PrivateFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/qel-private-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        // Keeps an unset variable apart from one set to empty text, so that TearDown can restore
        // either state.
        m_had = runtime != nullptr;
        m_old = m_had ? runtime : "";
        ::setenv("XDG_RUNTIME_DIR", m_dir.c_str(), 1);
    }
    void TearDown() override
    {
        qel::RemovePrivateFiles();
        m_had ? ::setenv("XDG_RUNTIME_DIR", m_old.c_str(), 1) : ::unsetenv("XDG_RUNTIME_DIR");
        fs::remove_all(m_dir);
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string m_dir, m_old;
    bool m_had = false;
};

// Uses lstat, so a link is not followed. A failed call gives 0, which matches none of the modes
// expected here.
mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

} // namespace

TEST_F(PrivateFileTest, MakesNewFilesOfTheUsersAloneAndRemovesThem)
{
    const CString a = qel::CreatePrivateFile(L"Acc", "A1\r\nB2\r\n");
    const CString b = qel::CreatePrivateFile(L"Acc", "");
    ASSERT_FALSE(a.IsEmpty());
    ASSERT_FALSE(b.IsEmpty());
    EXPECT_NE(a, b) << "every file is new";
    const std::string path = qel::ToNativePath(a);
    // rfind with position 0 is a prefix test: the rest of the name is free.
    EXPECT_EQ(path.rfind(m_dir + "/qel/Acc", 0), 0u) << path;
    EXPECT_EQ(Read(path), "A1\r\nB2\r\n");
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(ModeOf(m_dir + "/qel"), 0700u);
    qel::RemovePrivateFiles();
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(fs::exists(qel::ToNativePath(b)));
}

TEST_F(PrivateFileTest, NarrowsAWideFolderOfOursAndRefusesAnyOther)
{
    // The mode is widened by a separate chmod because the umask limits what create_directory
    // grants.
    fs::create_directory(m_dir + "/qel");
    ::chmod((m_dir + "/qel").c_str(), 0777);
    EXPECT_FALSE(qel::CreatePrivateFile(L"Des", "x").IsEmpty());
    EXPECT_EQ(ModeOf(m_dir + "/qel"), 0700u);

    fs::remove_all(m_dir + "/qel");
    fs::create_directory(m_dir + "/elsewhere");
    fs::create_directory_symlink(m_dir + "/elsewhere", m_dir + "/qel");
    EXPECT_TRUE(qel::CreatePrivateFile(L"Des", "x").IsEmpty()) << "a link may lead anywhere";
    EXPECT_TRUE(fs::is_empty(m_dir + "/elsewhere"));
}
