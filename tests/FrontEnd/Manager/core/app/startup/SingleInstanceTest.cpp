/*
 * Runs several claims on one instance name inside a single process and checks who gets it, what
 * happens to the Multi key, and how commands reach the holder. The claims share one ini file and
 * one event loop: a claim that loses sends its request through the channel, and the holder's
 * callbacks run when the test pumps that loop. The steps build on each other, so their order
 * matters.
 */
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "FrontEnd/Manager/core/app/startup/SingleInstance.h"
#include "Platform/Core/EventLoop.h"
#include "Platform/Core/InstanceChannel.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The loop is a member, so the previous one is put back in TearDown before the fixture and
        // its loop are destroyed.
        m_before = &qel::CurrentEventLoop();
        qel::SetCurrentEventLoop(&m_loop);
        m_dir = std::filesystem::temp_directory_path() / ("qel-single-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        m_ini = qel::FromNativePath((m_dir / "$QelValues.ini").string());
        m_name = L"QelManagerTest-" + std::to_wstring(::getpid());
    }
    void TearDown() override
    {
        qel::SetCurrentEventLoop(m_before);
        std::filesystem::remove_all(m_dir);
    }
    // The default "-" stands for an absent key, so a deleted key can be told from an empty value.
    CString MultiKey() const { return GetPrivateProfileString(_T("SpecialValues"), _T("Multi"), _T("-"), m_ini); }

    qel::EventLoop* m_before = nullptr;
    qel::PollEventLoop m_loop;
    std::filesystem::path m_dir;
    CString m_ini;
    std::wstring m_name;
};

TEST_F(SingleInstanceTest, ASecondStartRaisesTheFirstAndMultiWritesThenDeletesItsKey)
{
    int restores = 0, shutdowns = 0;
    CSingleInstance multi;
    ASSERT_TRUE(multi.Claim(true, m_ini, {}, m_name.c_str()));
    EXPECT_FALSE(multi.HoldsMutex());
    EXPECT_STREQ(MultiKey(), _T("1"));

    CSingleInstance first;
    ASSERT_TRUE(first.Claim(false, m_ini, {[&] { ++restores; }, [&] { ++shutdowns; }, {}}, m_name.c_str()));
    EXPECT_TRUE(first.HoldsMutex());
    EXPECT_STREQ(MultiKey(), _T("-")) << "a start without Multi deletes the key";

    WritePrivateProfileString(_T("SpecialValues"), _T("Multi"), _T("1"), m_ini);
    CSingleInstance second;
    EXPECT_FALSE(second.Claim(false, m_ini, {}, m_name.c_str()));
    EXPECT_STREQ(MultiKey(), _T("1")) << "the second start ends before touching SpecialValues";
    EXPECT_TRUE(m_loop.RunUntil([&] { return restores == 1; }, 30000));

    EXPECT_TRUE(qel::CInstanceChannel::Send(m_name.c_str(), CSingleInstance::ShutdownCommand));
    EXPECT_TRUE(m_loop.RunUntil([&] { return shutdowns == 1; }, 30000));

    // Release must come before the next claim, because the name is held until then.
    first.Release();
    CSingleInstance next;
    EXPECT_TRUE(next.Claim(false, m_ini, {}, m_name.c_str())) << "the name is free once the first has gone";
}

} // namespace
