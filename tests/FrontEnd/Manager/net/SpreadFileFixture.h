// A folder of its own for each test of the spread file, made the working
// folder, and the file's bytes.
#pragma once

#include "FrontEnd/Manager/net/SpreadInfo.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Runs each test in a folder of its own, where the spread file is written.
class SpreadFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qel-spreads-XXXXXX";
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

    // UTF-16 with its byte-order mark, as the program writes it.
    void WriteFile(const std::vector<std::wstring>& lines)
    {
        CStdioFile file(CSpreadInfo::FileName, CFile::modeCreate | CFile::modeWrite | CFile::typeUnicode);
        for (const std::wstring& line : lines)
            file.WriteString((line + L"\n").c_str());
        file.Close();
    }
    std::string FileBytes() const
    {
        std::ifstream in(m_folder + "/$QelSpreads.dat", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void WriteBytes(const std::string& bytes) const
    {
        std::ofstream(m_folder + "/$QelSpreads.dat", std::ios::binary) << bytes;
    }

    std::string m_folder;
    CString m_previous;
};
