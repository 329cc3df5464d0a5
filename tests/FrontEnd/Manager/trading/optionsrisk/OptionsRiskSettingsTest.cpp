// The options risk window's section: what the defaults section keeps, the
// layout's numbered sections, the bars, colours and column lists, and
// which section each close writes.
#include "OptionsRiskFixture.h"

namespace {

using ortest::OptionsRiskTest;

// The link group and topmost state planted in the defaults must not reach a new window, and a
// user's close must not write such keys there.
TEST_F(OptionsRiskTest, TheDefaultsSectionHoldsNoneOfTheFiveKeysOfOneWindow)
{
    Write(_T("OptionsRisk-0"), _T("LinkGroup"), _T("4"));
    Write(_T("OptionsRisk-0"), _T("Topmost"), _T("1"));
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->LinkGroup, 0) << "a new window takes no link group from the defaults";
    EXPECT_FALSE(frame->Topmost);
    // A null key name deletes the whole section, so the values read below can only come from the
    // close that follows.
    WritePrivateProfileString(_T("OptionsRisk-0"), nullptr, nullptr, Global.LastStateIni);
    frame->SendMessage(WM_CLOSE); // the user's close writes the defaults
    qel::gui::PumpPending();
    // 100 is the scheme of a window opened without a stored SkinTheme.
    EXPECT_EQ(Read(_T("OptionsRisk-0"), _T("SkinTheme")), _T("100"));
    for (LPCTSTR key : {_T("RqDlgPos"), _T("OeDlgPos"), _T("LinkGroup"), _T("Tabstop"), _T("Topmost")})
        EXPECT_EQ(Read(_T("OptionsRisk-0"), key), _T("<none>")) << CStringA(key);
    EXPECT_EQ(Read(_T("OptionsRisk-0"), _T("ColumnsConverted")), _T("1"));
}

// Each window gets its own scheme number, so a value read back tells which window wrote the
// section.
TEST_F(OptionsRiskTest, ALayoutOfThreeWritesOneToThreeAndTheFirstIntoTheDefaults)
{
    std::vector<COptionsRiskFrame*> frames;
    for (int i = 0; i < 3; ++i) {
        frames.push_back(Open());
        ASSERT_NE(frames.back(), nullptr);
    }
    frames[0]->View->m_skinTheme = 101;
    frames[1]->View->m_skinTheme = 102;
    frames[2]->View->m_skinTheme = 103;
    frames[1]->LinkGroup = 3;
    // Number 1 also writes the defaults. Section 0 therefore holds 101 after all three saves; if 2
    // and 3 wrote it too, it would end as 103.
    for (int i = 0; i < 3; ++i)
        frames[static_cast<std::size_t>(i)]->SaveSettings(i + 1);
    EXPECT_EQ(Read(_T("OptionsRisk-1"), _T("SkinTheme")), _T("101"));
    EXPECT_EQ(Read(_T("OptionsRisk-2"), _T("SkinTheme")), _T("102"));
    EXPECT_EQ(Read(_T("OptionsRisk-2"), _T("LinkGroup")), _T("3"));
    EXPECT_EQ(Read(_T("OptionsRisk-3"), _T("SkinTheme")), _T("103"));
    EXPECT_EQ(Read(_T("OptionsRisk-0"), _T("SkinTheme")), _T("101"));
    // The link group saved for the second window stays in its own section.
    EXPECT_EQ(Read(_T("OptionsRisk-0"), _T("LinkGroup")), _T("<none>"));
    // The user closes the third: only the defaults take its look.
    frames[2]->View->m_skinTheme = 109;
    // A close by the user writes section 0 alone: 109 arrives there while section 3 keeps 103 from
    // the layout save.
    frames[2]->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_EQ(Read(_T("OptionsRisk-0"), _T("SkinTheme")), _T("109"));
    EXPECT_EQ(Read(_T("OptionsRisk-3"), _T("SkinTheme")), _T("103"));
}

// The menu state is read from the older ShowMenu key when ControlBars is absent, and is saved only
// in the newer form.
TEST_F(OptionsRiskTest, ShowMenuWithoutControlBarsOpensWithoutMenuAndTheSaveWritesControlBars)
{
    Write(_T("OptionsRisk-0"), _T("ShowMenu"), _T("0"));
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetMenu(), nullptr);
    frame->SaveSettings(1);
    // Only the first two values are compared; the rest of the entry is left open by this test.
    EXPECT_EQ(Read(_T("OptionsRisk-1"), _T("ControlBars")).Left(3), _T("1,0"));
    EXPECT_EQ(Read(_T("OptionsRisk-1"), _T("ShowMenu")), _T("<none>"));
}

// A colour part is cut to its low eight bits: 300 is 256 + 44, so red becomes 44 and is saved that
// way.
TEST_F(OptionsRiskTest, ColourPartsKeepTheirLowBitsAndTraderColsFillTheRest)
{
    Write(_T("OptionsRisk-0"), _T("SkinPosColor"), _T("300 0 0"));
    Write(_T("OptionsRisk-0"), _T("TraderCols"), _T("4 3 2 1 0"));
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    EXPECT_EQ(view.m_positiveColor, RGB(44, 0, 0));
    view.ReadColumnLayout();
    // The five stored columns come first, then the unnamed ones in ascending order, so a short
    // entry still yields a full permutation of 14.
    const std::array<int, 14> expected{4, 3, 2, 1, 0, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    EXPECT_EQ(view.m_columnOrder, expected);
    frame->SaveSettings(2);
    // Thirteen numbers are written, 0 to 12; index 13, last in the order, is left out.
    EXPECT_EQ(Read(_T("OptionsRisk-2"), _T("TraderCols")), _T("4 3 2 1 0 5 6 7 8 9 10 11 12"));
    EXPECT_EQ(Read(_T("OptionsRisk-2"), _T("SkinPosColor")), _T("44 0 0"));
}

TEST_F(OptionsRiskTest, EveryWindowWritesItsLastFilterForTheFirstWindowOfALayoutAndForNewWindows)
{
    std::vector<COptionsRiskFrame*> frames;
    for (int i = 0; i < 2; ++i) {
        frames.push_back(Open());
        ASSERT_NE(frames.back(), nullptr);
    }
    // Open gives both windows the defaults section, so the names a layout would assign are set by
    // hand.
    frames[0]->SectionName = _T("OptionsRisk-1");
    frames[1]->SectionName = _T("OptionsRisk-2");
    frames[0]->View->Filter.SetLastLoadedPath(_T(".\\Filters\\one.ftr"));
    frames[1]->View->Filter.SetLastLoadedPath(_T(".\\Filters\\two.ftr"));
    frames[0]->CloseFrame();
    qel::gui::PumpPending();
    EXPECT_EQ(Read(_T("OptionsRisk-1"), _T("LastFilter")), _T(".\\Filters\\one.ftr"));
    EXPECT_EQ(Read(_T("OptionsRisk-0"), _T("LastFilter")), _T(".\\Filters\\one.ftr"));
    // The second window of the layout writes the same two sections.
    frames[1]->CloseFrame();
    qel::gui::PumpPending();
    EXPECT_EQ(Read(_T("OptionsRisk-1"), _T("LastFilter")), _T(".\\Filters\\two.ftr"));
    EXPECT_EQ(Read(_T("OptionsRisk-0"), _T("LastFilter")), _T(".\\Filters\\two.ftr"));
    // The second window's own section gets no filter, because LastFilter goes to sections 1 and 0
    // whichever window closes. The last close wins.
    EXPECT_EQ(Read(_T("OptionsRisk-2"), _T("LastFilter")), _T("<none>"));
    // The first window of a layout starts from it.
    COptionsRiskFrame* first = [&] {
        // With the counter at 1 the window opens on section 1, as the first of a layout. It goes
        // back to 0 right after, so that later windows open on the defaults again.
        int* counter = Global.KindCounter(optrisk::Kind);
        *counter = 1;
        COptionsRiskFrame* opened = Open();
        *counter = 0;
        return opened;
    }();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->SectionName, _T("OptionsRisk-1"));
    EXPECT_EQ(first->View->Filter.GetLastLoadedPath(), _T(".\\Filters\\two.ftr"));
}

} // namespace
