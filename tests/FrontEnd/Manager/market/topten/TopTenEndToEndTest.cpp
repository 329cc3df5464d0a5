// The top ten after the demo login against the peers: "Top Ten" opens the
// window, Space opens the list choice, "% Gainers" of "BRAZIL" subscribes
// ">PCUBR" on "-QUOTES.BR-", the US lists fill the rows
// with live quotes, a pushed list reorders them, and the window as drawn
// (top-ten.png beside the tests).
#include "TopTenFixture.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"

#include <map>

namespace {

using namespace topten_test;

bool HasListRequest(const std::vector<CPeerFrame>& frames, const char* server, const char* code, const char* registering)
{
    for (const CPeerFrame& f : frames)
        if (f.Server == server && f.Field("Sym") == code && f.Field("Registering") == registering)
            return true;
    return false;
}

int ListRequests(const std::vector<CPeerFrame>& frames, const char* code, const char* registering)
{
    int n = 0;
    for (const CPeerFrame& f : frames)
        if (f.Server == "QCS-NA" && f.Field("Sym") == code && f.Field("Registering") == registering)
            ++n;
    return n;
}

// The list requests the quote server sees: choosing the list already shown
// sends nothing, a reconnect releases and subscribes it again, a second
// window on the list asks for its own copy, and the release goes upstream
// only when the last window on the list closes. Each check that nothing
// went is made once a later request has arrived behind it.
TEST_F(TopTenWindow, TheServerIsAskedForAListOnlyWhenTheWindowsNeedIt)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CTopTenFrame* first = OpenFromMenu();
    ASSERT_NE(first, nullptr) << H.LogText();
    const auto seen = [&](const char* code, const char* registering) {
        return ListRequests(QuoteFrames(MsgTypes::TopTenRqstMsg), code, registering);
    };
    const auto waitFor = [&](const char* code, const char* registering, int count) {
        return H.PumpUntil([&] { return seen(code, registering) >= count; }) && seen(code, registering) == count;
    };
    first->SendMessage(WM_COMMAND, 32985); // "Most Active" > "US"
    ASSERT_TRUE(waitFor(">ACT", "1", 1)) << H.LogText();
    first->SetWindowText(_T(""));
    first->SendMessage(WM_COMMAND, 32985);
    CString title;
    first->GetWindowText(title);
    EXPECT_NE(std::wstring(title.GetString()).find(L"(US Most Active)"), std::wstring::npos) << "the title set again";
    first->SendMessage(WM_COMMAND, 33002); // "% Gainers" > "US"
    ASSERT_TRUE(waitFor(">PCU", "1", 1));
    EXPECT_EQ(seen(">ACT", "1"), 1) << "the list already shown is not asked for again";
    EXPECT_EQ(seen(">ACT", "0"), 1) << "the list left is released";

    // A reconnect: released and subscribed again, unchanged.
    first->RefreshData();
    EXPECT_TRUE(waitFor(">PCU", "1", 2));
    EXPECT_EQ(seen(">PCU", "0"), 1);

    // A second window on the same list gets its own reply.
    CTopTenFrame* second = OpenFromMenu();
    ASSERT_NE(second, nullptr);
    second->SendMessage(WM_COMMAND, 33002);
    EXPECT_TRUE(waitFor(">PCU", "1", 3));
    EXPECT_TRUE(H.PumpUntil([&] { return second->Symbols == first->Symbols && !second->Symbols.empty(); }));

    // The second closes: the first still shows the list.
    second->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    CTopTenFrame* third = OpenFromMenu();
    ASSERT_NE(third, nullptr);
    third->SendMessage(WM_COMMAND, 32985);
    ASSERT_TRUE(waitFor(">ACT", "1", 2));
    EXPECT_EQ(seen(">PCU", "0"), 1) << "no release while a window keeps the list";
    // The last window on it closes.
    first->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_TRUE(waitFor(">PCU", "0", 2));
}

TEST_F(TopTenWindow, FollowsTheServersListWithLiveQuotes)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CTopTenFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTopTenView& view = *frame->View;
    ASSERT_EQ(view.RowCount(), topten::RowCount);
    EXPECT_TRUE(frame->ListCode.IsEmpty()) << "a fresh section names no list";

    // Space: the list choice; "% Gainers" of "BRAZIL".
    OnNextDialog<CSelectTopTenDlg>(topten::SelectDialog, [&](CSelectTopTenDlg& dialog) {
        EXPECT_EQ(static_cast<CComboBox*>(dialog.GetDlgItem(CSelectTopTenDlg::TypeId))->GetCount(), 5);
        EXPECT_EQ(std::wstring(PressOk(dialog).GetString()), L"Please select a market to search from.");
        EXPECT_EQ(std::wstring(LastBox.caption.GetString()), L"Top Ten");
        EXPECT_EQ(LastBox.type, static_cast<UINT>(MB_OK)) << "an OK button, no icon";
        EXPECT_EQ(GetFocus(), dialog.GetDlgItem(CSelectTopTenDlg::MarketId)->GetSafeHwnd());
        Choose(dialog, CSelectTopTenDlg::MarketId, L"BRAZIL");
        EXPECT_EQ(std::wstring(PressOk(dialog).GetString()), L"Please select the search type.");
        EXPECT_EQ(GetFocus(), dialog.GetDlgItem(CSelectTopTenDlg::TypeId)->GetSafeHwnd());
        Choose(dialog, CSelectTopTenDlg::TypeId, L"% Gainers");
        return PressOk(dialog).IsEmpty();
    });
    MSG space{};
    space.hwnd = view.GetSafeHwnd();
    space.message = WM_KEYDOWN;
    space.wParam = VK_SPACE;
    EXPECT_TRUE(frame->PreTranslateMessage(&space));
    qel::gui::PumpPending();
    EXPECT_EQ(DialogsShown, 1);
    EXPECT_EQ(std::wstring(frame->ListCode.GetString()), L">PCUBR");
    CString title;
    frame->GetWindowText(title);
    EXPECT_NE(std::wstring(title.GetString()).find(L"(BRAZIL % Gainers)"), std::wstring::npos)
        << std::wstring(title.GetString());
    // The Brazilian lists go to "-QUOTES.BR-", the Canadian ones to
    // "-QUOTES.TO-" (the demo market has no server for either).
    EXPECT_EQ(std::wstring(topten::ListObject(frame->ListCode).GetString()), L"-QUOTES.BR-");
    EXPECT_EQ(std::wstring(topten::ListObject(_T(">ACTTE")).GetString()), L"-QUOTES.TO-");
    EXPECT_EQ(std::wstring(topten::ListObject(_T(">PCU")).GetString()), L"-QUOTES-");

    // "% Gainers" > "US" from the row menu's commands: the Brazilian list
    // released, the US one subscribed and its rows filled.
    frame->SendMessage(WM_COMMAND, 33002);
    EXPECT_EQ(std::wstring(frame->ListCode.GetString()), L">PCU");

    EXPECT_TRUE(H.PumpUntil([&] { return HasListRequest(QuoteFrames(MsgTypes::TopTenRqstMsg), "QCS-NA", ">PCU", "1"); }));
    // The most active list fills every row: switch to it.
    frame->SendMessage(WM_COMMAND, 32985);
    ASSERT_TRUE(H.PumpUntil([&] { return frame->Symbols.size() == 20u; })) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] {
        for (int i = 0; i < view.RowCount(); ++i)
            if (view.RowAt(i)->Quote == nullptr)
                return false;
        return true;
    })) << H.LogText();
    bool asked = false;
    for (const CPeerFrame& f : QuoteFrames(MsgTypes::QuoteRqstMsg))
        for (const CString& symbol : frame->Symbols)
            if (f.Field("Syms").find(std::string(CStringA(symbol)) + "@*") != std::string::npos
                && f.Field("TimeSalesType") == "q" && f.Field("FundamentalData") == "1"
                && f.Field("Registering") == "1")
                asked = true;
    EXPECT_TRUE(asked) << "a level 1 'q' request with fundamental data for the symbols not quoted yet";
    CSwRow& first = *view.RowAt(0);
    EXPECT_EQ(first.Symbol, frame->Symbols[0]);
    for (int column : {0, 1, 2, 4, 5, 7})
        EXPECT_FALSE(view.GetCellText(&first, column).IsEmpty()) << column;

    // Live: pushed quotes rewrite the rows' last prices.
    std::map<CString, CString> lasts;
    for (int i = 0; i < view.RowCount(); ++i)
        lasts[view.RowAt(i)->Symbol] = view.GetCellText(view.RowAt(i), 1);
    EXPECT_TRUE(H.PumpUntil([&] {
        frame->OnBlinkTimer();
        for (int i = 0; i < view.RowCount(); ++i) {
            const CSwRow* row = view.RowAt(i);
            const auto before = lasts.find(row->Symbol);
            if (before != lasts.end() && view.GetCellText(row, 1) != before->second)
                return true;
        }
        return false;
    })) << "a last price moves";

    // A pushed list: the rows follow its order, each at its place.
    const std::vector<CString> before = frame->Symbols;
    EXPECT_TRUE(H.PumpUntil([&] { return frame->Symbols != before; }, 20000)) << "the ranking moves";
    for (std::size_t i = 0; i < frame->Symbols.size(); ++i) {
        const CSwRow* row = view.RowAt(static_cast<int>(i));
        EXPECT_EQ(row->ListIndex, static_cast<int>(i));
        EXPECT_EQ(view.RowOf(frame->Symbols[i]), row) << i;
    }

    // The window as it is drawn.
    frame->MoveWindow(20, 20, 700, 380);
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->Active = true;
    view.GetListCtrl().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    view.Invalidate();
    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((folder + "top-ten.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0) << "the display shows the window as drawn";
    }

    // The close releases the list and writes the template.
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_TRUE(H.PumpUntil([&] { return HasListRequest(QuoteFrames(MsgTypes::TopTenRqstMsg), "QCS-NA", ">ACT", "0"); }));
    EXPECT_EQ(std::wstring(GetKey(_T("TopTen-0"), _T("SearchType")).GetString()), L"0");
    EXPECT_EQ(std::wstring(GetKey(_T("TopTen-0"), _T("MarketSearch")).GetString()), L"7");
}

} // namespace
