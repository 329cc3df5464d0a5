// A fixture that runs each test in a fresh temporary folder, made the
// program's working folder, with helpers to put and get raw file bytes.
#pragma once

#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/qel-files-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        qel::SetWorkingFolder(qel::FromNativePath(m_dir));
    }
    void TearDown() override
    {
        qel::SetWorkingFolder(nullptr);
        std::filesystem::remove_all(m_dir);
    }

    void Put(const std::string& name, const std::string& bytes)
    {
        std::ofstream(m_dir + "/" + name, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string Get(const std::string& name)
    {
        std::ifstream in(m_dir + "/" + name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // UTF-16 little-endian bytes of a text, after the byte-order mark.
    static std::string Utf16Bytes(const std::wstring& text)
    {
        std::string out("\xFF\xFE", 2);
        for (char16_t u : qel::WideToUtf16(text.c_str(), text.size())) {
            out += static_cast<char>(u & 0xFF);
            out += static_cast<char>(u >> 8);
        }
        return out;
    }

    std::string m_dir;
};
