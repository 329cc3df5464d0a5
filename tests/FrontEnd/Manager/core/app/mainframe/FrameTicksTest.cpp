// The 1-second tick classes as a frame receives them: every operation of
// the protocol's nine, in their order within one tick, and none for a frame
// whose mask is 0.
#include "../ServicesFixture.h"

#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Records the name of each tick handler as it is called, so one vector shows both which classes
// ran and in what order.
class AllTicksFrame : public TestFrame {
public:
    void OnTick1s() override { Ticks.push_back("1s"); }
    void OnTick2s() override { Ticks.push_back("2s"); }
    void OnTick5s() override { Ticks.push_back("5s"); }
    void OnTick10s() override { Ticks.push_back("10s"); }
    void OnTick15s() override { Ticks.push_back("15s"); }
    void OnTick20s() override { Ticks.push_back("20s"); }
    void OnTick30s() override { Ticks.push_back("30s"); }
    void OnTick60s() override { Ticks.push_back("60s"); }
    void OnTick300s() override { Ticks.push_back("300s"); }
    std::vector<std::string> Ticks;
};

class FrameTicks : public ServicesTest {
protected:
    void TearDown() override
    {
        // The list holds pointers to frames local to the test body, which are already destroyed
        // here, so it is emptied before the base class tears down.
        Global.Frames.RemoveAll();
        ServicesTest::TearDown();
    }
};

TEST_F(FrameTicks, EachTickCallsTheClassesOfTheMaskInTheirOrder)
{
    CMainFrame main(Global);
    AllTicksFrame none;
    AllTicksFrame all;
    // 0x3FE sets bits 1 to 9 and leaves bit 0 clear: nine bits for the nine tick classes.
    all.TickMask = 0x3FE;
    Global.Frames.AddTail(&none);
    Global.Frames.AddTail(&all);
    struct Case { int tick; std::vector<std::string> want; };
    const Case cases[] = {
        {1, {"1s"}},
        {2, {"1s", "2s"}},
        {300, {"1s", "2s", "5s", "10s", "15s", "20s", "30s", "60s", "300s"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tick);
        all.Ticks.clear();
        // The counter is set one short, so the next call lands on the wanted second: 299 becomes
        // 300, which all nine periods divide.
        main.SecondTicks = c.tick - 1;
        main.OnSecondTick();
        EXPECT_EQ(all.Ticks, c.want);
    }
    // Runs on from second 300 to 600, a full cycle of the longest class.
    for (int i = 0; i < 300; ++i)
        main.OnSecondTick();
    EXPECT_TRUE(none.Ticks.empty()) << "mask 0: no tick in five minutes";
}

} // namespace
