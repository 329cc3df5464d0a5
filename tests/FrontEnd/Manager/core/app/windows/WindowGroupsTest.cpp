// The window group pool over the global object's frames: the first free
// colour, and the one-time renumbering with what the chart programs hear.
#include "../ServicesFixture.h"

namespace {

class WindowGroupsTest : public ServicesTest {
protected:
    // Pool colours are counted from 1 here, so Pool(1) is WindowGroups[0].
    int Pool(int n) const { return static_cast<int>(Global.Settings.WindowGroups[n - 1]); }
};

TEST_F(WindowGroupsTest, TheFreeGroupIsTheFirstPoolColourNoFrameCarries)
{
    EXPECT_EQ(Global.Settings.GetFreeWindowGroup(), static_cast<int>(RGB(255, 255, 64))) << "no frame open";
    AddFrame().LinkGroup = Pool(1);
    AddFrame().LinkGroup = Pool(3);
    EXPECT_EQ(Global.Settings.GetFreeWindowGroup(), Pool(2));
    // Starting at 2 gives colours 2 and 3 to a second frame each, so the pool must count as used
    // up by colours carried, not by the number of frames.
    for (int n = 2; n <= CSettings::WindowGroupCount; ++n)
        AddFrame().LinkGroup = Pool(n);
    EXPECT_EQ(Global.Settings.GetFreeWindowGroup(), 0) << "every pool colour in use";
}

TEST_F(WindowGroupsTest, RenumberingKeepsSharedGroupsTogetherAndTellsTheChartPrograms)
{
    CDataSocket* chart = AddSatellite(CGlobal::ChartProgramKind);
    CDataSocket* other = AddSatellite(119);
    const int a = 0x010203, b = 0x0A0B0C;
    TestFrame& first = AddFrame();
    TestFrame& unlinked = AddFrame();
    TestFrame& second = AddFrame();
    TestFrame& third = AddFrame();
    // The first and third frames share a group, so they must end in the same pool colour and cause
    // one message between them. The unlinked frame keeps 0 and takes no colour.
    first.LinkGroup = a, second.LinkGroup = b, third.LinkGroup = a;

    Global.Settings.LinksConverted = true;
    Global.Settings.RenumberWindowGroups();
    EXPECT_EQ(first.LinkGroup, a) << "once converted nothing changes";
    EXPECT_TRUE(Codes(chart).empty());

    Global.Settings.LinksConverted = false;
    Global.Settings.RenumberWindowGroups();
    EXPECT_EQ(first.LinkGroup, Pool(1));
    EXPECT_EQ(unlinked.LinkGroup, 0);
    EXPECT_EQ(second.LinkGroup, Pool(2));
    EXPECT_EQ(third.LinkGroup, Pool(1));
    // Each message holds the old and the new number in decimal: 0x010203 goes out as 66051
    // followed by the first pool colour. Three linked frames in two groups make two messages, in
    // the order the groups are first met.
    const std::vector<ReceivedCode> codes = Codes(chart);
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[0].code, 22);
    EXPECT_EQ(codes[0].text, std::to_string(a) + "," + std::to_string(Pool(1)));
    EXPECT_EQ(codes[1].text, std::to_string(b) + "," + std::to_string(Pool(2)));
    EXPECT_TRUE(Codes(other).empty()) << "only the chart programs";
}

TEST_F(WindowGroupsTest, PastThePoolsEndFramesEndInNoGroup)
{
    CDataSocket* chart = AddSatellite(CGlobal::ChartProgramKind);
    std::vector<TestFrame*> frames;
    // Forty frames with forty different groups ask for more colours than the pool's 36. Frames 0
    // to 35 use them up in list order, and the last four drop to 0.
    for (int i = 0; i < 40; ++i) {
        frames.push_back(&AddFrame());
        frames.back()->LinkGroup = 0x100000 + i;
    }
    Global.Settings.RenumberWindowGroups();
    EXPECT_EQ(frames[35]->LinkGroup, Pool(36));
    for (int i = 36; i < 40; ++i)
        EXPECT_EQ(frames[static_cast<std::size_t>(i)]->LinkGroup, 0) << i;
    EXPECT_EQ(Codes(chart).size(), 36u) << "nothing is sent for a frame left without a group";
}

} // namespace
