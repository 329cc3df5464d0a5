// A spread's new value reaches the windows that show it, through the
// cache's hook; a window that closes itself and the spread's other window
// inside its call ends the walk without touching the freed spread. Replies
// by id reach the frame whose token they carry, and a closed frame's token
// reaches nobody.
#include "../ServicesFixture.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Manager/net/SpreadInfo.h"

namespace {

class SpreadFrame : public TestFrame {
public:
    using TestFrame::TestFrame;
    void OnSpreadsChanged(CSpreadInfo* spread) override
    {
        Seen.push_back(spread != nullptr ? CStringA(spread->Name).GetString() : "");
        if (OnEvent)
            OnEvent();
    }
    std::vector<std::string> Seen;
};

class FrameProtocolBroadcasts : public ServicesTest {
protected:
    SpreadFrame& AddSpreadFrame()
    {
        Frames.push_back(std::make_unique<SpreadFrame>(150, &Calls));
        auto& frame = static_cast<SpreadFrame&>(*Frames.back());
        Global.Frames.AddTail(&frame);
        return frame;
    }
    CSpreadInfo& AddSpread(const CString& name, std::initializer_list<CBaseFrame*> windows)
    {
        auto* spread = new CSpreadInfo;
        spread->Name = name;
        spread->Windows = windows;
        Global.Cache.m_mapSpreadInfo.SetAt(name, spread);
        return *spread;
    }
};

TEST_F(FrameProtocolBroadcasts, ASpreadsValueReachesOnlyTheWindowsThatShowIt)
{
    SpreadFrame& first = AddSpreadFrame();
    SpreadFrame& other = AddSpreadFrame();
    SpreadFrame& second = AddSpreadFrame();
    CSpreadInfo& spread = AddSpread(_T("IBM-MSFT"), {&first, &second});
    ASSERT_TRUE(Global.Cache.NotifySpreadFrames);
    Global.Cache.NotifySpreadFrames(spread);
    EXPECT_EQ(first.Seen, std::vector<std::string>{"IBM-MSFT"});
    EXPECT_EQ(second.Seen, std::vector<std::string>{"IBM-MSFT"});
    EXPECT_TRUE(other.Seen.empty());
}

TEST_F(FrameProtocolBroadcasts, WindowsClosingInsideTheCallEndTheWalk)
{
    SpreadFrame& first = AddSpreadFrame();
    SpreadFrame& second = AddSpreadFrame();
    SpreadFrame& third = AddSpreadFrame();
    CSpreadInfo& spread = AddSpread(_T("ES-NQ"), {&first, &second, &third});
    // The first closes the third, then itself; the second closing last
    // frees the spread.
    first.OnEvent = [&] {
        CloseFrame(third);
        CloseFrame(first);
    };
    second.OnEvent = [&] { CloseFrame(second); };
    Global.Cache.NotifySpreadFrames(spread);
    CSpreadInfo* left = nullptr;
    EXPECT_FALSE(Global.Cache.m_mapSpreadInfo.Lookup(_T("ES-NQ"), left));
    EXPECT_TRUE(Frames.empty());
}

TEST_F(FrameProtocolBroadcasts, ARepliesIdNamesOneFrameAndAClosedOnesNone)
{
    TestFrame& first = AddFrame();
    TestFrame& second = AddFrame();
    TestFrame& closing = AddFrame();
    const int closed = closing.GetFrameId();
    CloseFrame(closing);
    TestFrame& later = AddFrame();
    EXPECT_NE(later.GetFrameId(), closed);
    struct Case { const char* what; int id; TestFrame* want; };
    const Case cases[] = {
        {"the second frame's token", second.GetFrameId(), &second},
        {"the first frame's token", first.GetFrameId(), &first},
        {"a closed frame's token", closed, nullptr},
        {"no token", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (TestFrame* f : {&first, &second, &later})
            f->Replies.clear();
        CGeneralMsg reply;
        reply.DestThreadId = c.id;
        EXPECT_EQ(Global.RouteToClient(&reply), static_cast<void*>(c.want));
        for (TestFrame* f : {&first, &second, &later})
            EXPECT_EQ(f->Replies.size(), f == c.want ? 1u : 0u);
    }
}

} // namespace
