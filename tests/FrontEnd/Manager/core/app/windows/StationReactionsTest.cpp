#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Messages/StationConfigMsg.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr unsigned LadderBit = 0x1000000;

// A window that writes down the index it was saved under and leaves the
// frame list, as a closed window does.
class ReopenedFrame : public CBaseFrame {
public:
    ReopenedFrame(CGlobal& global, int kind, std::vector<std::string>& log)
        : CBaseFrame(kind), m_global(global), m_log(log)
    {
    }
    void SaveAndClose(int index) override
    {
        m_log.push_back("closed " + std::to_string(WindowKind) + " as " + std::to_string(index));
        if (POSITION pos = m_global.Frames.Find(this))
            m_global.Frames.RemoveAt(pos);
    }

private:
    CGlobal& m_global;
    std::vector<std::string>& m_log;
};

class StationReactions : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
    }
    void TearDown() override { Global.Frames.RemoveAll(); }
    void Add(int kind)
    {
        Owned.push_back(std::make_unique<ReopenedFrame>(Global, kind, Log));
        Global.Frames.AddTail(Owned.back().get());
    }
    void Configure(unsigned features4)
    {
        CStationConfigMsg config;
        config.Features4 = features4;
        CMsgOrigin origin;
        Global.MsgHandler->HandleStationConfig(&config, origin);
    }

    CGlobal Global;
    std::vector<std::unique_ptr<ReopenedFrame>> Owned;
    std::vector<std::string> Log;
};

// The ladders are saved and closed in list order under 1, 2, 3 (the
// ladder window tests see them open again from those sections).
TEST_F(StationReactions, ALadderBitChangeClosesEachLadderUnderItsNumberAndTheSameBitNothing)
{
    Add(135);
    Add(102);
    Add(135);
    Add(135);
    Configure(0); // the bit as it was: nothing
    EXPECT_TRUE(Log.empty());
    Configure(LadderBit);
    EXPECT_EQ(Log, (std::vector<std::string>{"closed 135 as 1", "closed 135 as 2", "closed 135 as 3"}));
    EXPECT_EQ(Global.CountWindowsOfKind(102), 1);
    EXPECT_EQ(*Global.KindCounter(135), 0) << "the counter is back once the walk is done";
    Log.clear();
    Configure(LadderBit);
    EXPECT_TRUE(Log.empty());
}

TEST_F(StationReactions, AnAppliedConfigurationEndsTheBridgeWaitAndClosesTheBridge)
{
    Global.BridgeThread = new CSocketThread(HWND{}, Global.InboundQueue);
    Configure(0);
    EXPECT_TRUE(Global.BridgePhaseDone);
    EXPECT_EQ(Global.BridgeThread, nullptr);
}

} // namespace
