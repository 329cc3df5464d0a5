// A Level I window opened from a top ten row comes up where the last one
// that top ten opened was closed, after the demo login against the
// simulated market. Two window families meet here, so the test lives with
// the session's end-to-end tests.

#include "../levelone/LevelOneFixture.h"

#include "FrontEnd/Manager/market/topten/TopTenFrame.h"
#include "FrontEnd/Manager/market/topten/TopTenView.h"

namespace {

using namespace levelone_test;

// The Level I window among the frames that `before` did not hold.
CLevelOneFrame* NewLevelOne(CGlobal& global, const std::set<CBaseFrame*>& before)
{
    for (POSITION pos = global.Frames.GetHeadPosition(); pos != nullptr;) {
        CBaseFrame* frame = global.Frames.GetNext(pos);
        if (before.count(frame) == 0)
            if (auto* levelOne = dynamic_cast<CLevelOneFrame*>(frame))
                return levelOne;
    }
    return nullptr;
}

std::set<CBaseFrame*> FramesOf(CGlobal& global)
{
    std::set<CBaseFrame*> frames;
    for (POSITION pos = global.Frames.GetHeadPosition(); pos != nullptr;)
        frames.insert(global.Frames.GetNext(pos));
    return frames;
}

TEST_F(LevelOneWindow, AWindowFromATopTenOpensWhereItsLastOneWasClosed)
{
    // The top ten's own window in place of its stand-in.
    InstallTopTenWindow();
    qel::gui::ReleaseDocTemplates(&m_app);
    H.Global->WindowTemplates.clear();
    RegisterStandInTemplates(m_app, *H.Global);
    ASSERT_TRUE(LogIn()) << H.LogText();

    const auto count = H.Global->Frames.GetCount();
    H.Frame->SendMessage(WM_COMMAND, 32874); // "Top Ten"
    ASSERT_EQ(H.Global->Frames.GetCount(), count + 1);
    auto* topTen = dynamic_cast<CTopTenFrame*>(H.Global->Frames.GetTail());
    ASSERT_NE(topTen, nullptr);
    ASSERT_NE(topTen->View, nullptr);
    topTen->MoveWindow(20, 20, 700, 400);
    topTen->SendMessage(WM_COMMAND, 32985); // the most active list
    CTopTenView& view = *topTen->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.RowCount() > 0 && view.RowAt(0)->Quote != nullptr; })) << H.LogText();
    CListCtrl& list = view.GetListCtrl();
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, i == 0 ? LVIS_SELECTED : 0, LVIS_SELECTED);
    list.SetSelectionMark(0);
    // "&Buy..." on the row.
    const auto buy = [&]() -> CLevelOneFrame* {
        const std::set<CBaseFrame*> before = FramesOf(*H.Global);
        view.SendMessage(WM_COMMAND, 32901);
        return NewLevelOne(*H.Global, before);
    };

    // One window stays open, so that the next ones are not the first
    // Level I window (which takes the defaults section's place).
    CLevelOneFrame* first = buy();
    ASSERT_NE(first, nullptr) << H.LogText();
    CLevelOneFrame* second = buy();
    ASSERT_NE(second, nullptr);
    CRect rect;
    second->GetWindowRect(&rect);
    second->MoveWindow(130, 90, rect.Width(), rect.Height());
    second->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();

    CLevelOneFrame* third = buy();
    ASSERT_NE(third, nullptr);
    third->GetWindowRect(&rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(130, 90)) << "where the last one was closed";
}

} // namespace
