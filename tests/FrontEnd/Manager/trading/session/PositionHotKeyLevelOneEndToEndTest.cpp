// A position summary hot key order that cannot be completed opens a Level I
// window with the order (LevelOne), after the demo login against the peers.
// The window sends as many orders as the station may repeat: the demo
// station has no repeat right, so a hot key of three repeats sends one order
// from it. Two window families meet here, so the test lives with the
// session's end-to-end tests.
#include "../levelone/LevelOneFixture.h"
#include "../TestHotKeys.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryFrame.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"

#include <string>

namespace {

constexpr unsigned RepeatRight = 0x2000000; // Features

class PositionHotKeyLevelOne : public LevelOneOrderWindow {
protected:
    void SetUp() override
    {
        LevelOneOrderWindow::SetUp();
        // The position summary's own window beside the Level I window.
        InstallPositionSummaryWindow();
        qel::gui::ReleaseDocTemplates(&m_app);
        H.Global->WindowTemplates.clear();
        RegisterStandInTemplates(m_app, *H.Global);
        hotKeys.Install();
    }
    void TearDown() override
    {
        hotKeys.Uninstall();
        LevelOneOrderWindow::TearDown();
    }
    static std::string BoxTexts()
    {
        std::string texts;
        for (const qel::gui::MessageBoxRecord& box : qel::gui::TakeMessageBoxRecords())
            texts += std::string(CStringA(box.text).GetString()) + "\n";
        return texts;
    }
    int OrdersOf(const char* qty) const
    {
        int count = 0;
        for (const CPeerFrame& order : levelone_test::ReceivedOrders(Peers))
            count += order.Field("Sym") == "AAPL" && order.Field("Qty") == qty;
        return count;
    }

    hotkeytest::CTestHotKeys hotKeys;
};

TEST_F(PositionHotKeyLevelOne, ALevelOneWindowOfARepeatedHotKeySendsOneOrderWithoutTheRepeatRight)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_EQ(H.Global->StationCfg.Features & RepeatRight, 0u) << "the demo station repeats no hot key";
    ASSERT_TRUE(H.PumpUntil([&] {
        return H.Global->Cache.m_mapAccounts.GetCount() == 4
            && H.Global->Cache.FindPosition(_T("DEMO-A2"), _T("AAPL"), 'E') != nullptr;
    })) << H.LogText();

    CMenu* windows = levelone_test::Popup(H.Frame->GetMenu(), _T("&Windows"));
    ASSERT_NE(windows, nullptr);
    H.Frame->SendMessage(WM_COMMAND, levelone_test::FindCommand(windows, _T("&Position Summary")));
    auto* positions = dynamic_cast<CPositionSummaryFrame*>(H.Global->Frames.GetTail());
    ASSERT_NE(positions, nullptr);
    CPositionSummaryView& rows = *positions->View;
    const CPosRow* aapl = nullptr;
    ASSERT_TRUE(H.PumpUntil([&] {
        rows.LoadRows(0);
        aapl = rows.FindRow(CPosRowKey::ForPosition(_T("AAPL"), _T("DEMO-A2"), 'E'));
        return aapl != nullptr && aapl->QuoteRecord != nullptr;
    })) << H.LogText();
    CListCtrl& list = rows.GetListCtrl();
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, rows.RowAt(i) == aapl ? LVIS_SELECTED : 0, LVIS_SELECTED);
    list.SetSelectionMark(aapl->ListIndex);

    // A buy of 10, three times, to the "Current" destination, which this
    // window cannot fill in: the order goes to a Level I window.
    CHotKeyRow& row = hotKeys.AddRow(11001);
    row.Qty = 10;
    row.Repeat = 3;
    row.Dest = _T("Current");
    H.Global->Settings.LevelOne = true;
    const auto before = H.Global->Frames.GetCount();
    rows.SendMessage(WM_COMMAND, static_cast<WPARAM>(11001 + CHotKeyTable::SecondaryOffset));
    qel::gui::PumpPending();
    ASSERT_EQ(H.Global->Frames.GetCount(), before + 1) << BoxTexts();
    auto* opened = dynamic_cast<CLevelOneFrame*>(H.Global->Frames.GetTail());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(BoxTexts(), "") << "no message: the window shows the order";
    EXPECT_EQ(row.Repeat, 3) << "the table keeps its row";

    // The trader names a destination and sends; then a second order of 11,
    // which reaches the peers after every order of the first send.
    CLevelOneForm* form = opened->Form();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetQtyText(), CString(_T("10")));
    form->SetDestText(_T("NSDQ"));
    form->OnSend();
    form->SetQtyText(_T("11"));
    form->OnSend();
    ASSERT_TRUE(H.PumpUntil([&] { return OrdersOf("11") >= 1; })) << BoxTexts() << H.LogText();
    EXPECT_EQ(OrdersOf("10"), 1);
    EXPECT_EQ(OrdersOf("11"), 1);
    EXPECT_EQ(Refusals, 0);
}

} // namespace
