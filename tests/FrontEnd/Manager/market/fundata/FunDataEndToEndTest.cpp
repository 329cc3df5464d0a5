// The fundamental data window after the demo login against the peers:
// "&Fundamental Data" opens it, a typed symbol subscribes its level 1 quote
// with fundamental data, the reply fills both blocks, pushed quotes move the
// last price, the settings dialog edits the colours, and the close releases
// the symbol and writes the template (fundamental-data.png beside the
// tests).
#include "../../core/app/session/PeerLogin.h"
#include "../../framework/controls/HeaderReports.h"

#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/market/fundata/FunDataFrame.h"
#include "FrontEnd/Manager/market/fundata/FunDataSettings.h"
#include "FrontEnd/Manager/market/fundata/FunDataView.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/StationConfigMsg.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/Ole.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/PeerServers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr UINT FundamentalDataCommand = 32864;

std::wstring W(const CString& text) { return std::wstring(text.GetString()); }

class FunDataWindow : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        InstallFunDataWindow();
        RegisterStandInTemplates(m_app, *H.Global);
    }
    void TearDown() override
    {
        H.Global->ModalDialogHook = nullptr;
        while (!H.Global->Frames.IsEmpty())
            H.Global->Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        qel::gui::ReleaseDocTemplates(&m_app);
        H.Global->WindowTemplates.clear();
        WindowClassTable().clear();
        CPeerLoginTest::TearDown();
    }
    CFunDataFrame* OpenFromMenu()
    {
        const int before = static_cast<int>(H.Global->Frames.GetCount());
        H.Frame->SendMessage(WM_COMMAND, FundamentalDataCommand);
        if (static_cast<int>(H.Global->Frames.GetCount()) != before + 1)
            return nullptr;
        auto* frame = dynamic_cast<CFunDataFrame*>(H.Global->Frames.GetTail());
        return frame != nullptr && frame->View != nullptr ? frame : nullptr;
    }
    // The symbol typed and Enter pressed in the symbol box.
    static void Type(CFunDataFrame& frame, const wchar_t* symbol)
    {
        frame.SymbolBox.SetWindowText(symbol);
        MSG enter{};
        enter.hwnd = frame.SymbolBox.m_edit.GetSafeHwnd();
        enter.message = WM_KEYDOWN;
        enter.wParam = VK_RETURN;
        frame.PreTranslateMessage(&enter);
    }
    std::vector<CPeerFrame> QuoteRequests() const
    {
        std::vector<CPeerFrame> seen;
        for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"})
            if (CPeerServer* server = Peers.QuoteServer(region))
                for (const CPeerFrame& f : server->FramesOfType(MsgTypes::QuoteRqstMsg))
                    seen.push_back(f);
        return seen;
    }
    bool Asked(const char* symbol, const char* registering) const
    {
        for (const CPeerFrame& f : QuoteRequests())
            if (f.Field("Syms").find(std::string(symbol) + "@*") != std::string::npos && f.Field("Level") == "1"
                && f.Field("FundamentalData") == "1" && f.Field("Registering") == registering)
                return true;
        return false;
    }
    // Requests of `symbol` ("SYM@*") with Registering `registering`.
    int CountAsked(const char* symbol, const char* registering) const
    {
        int count = 0;
        for (const CPeerFrame& f : QuoteRequests())
            if (f.Field("Syms").find(std::string(symbol) + "@*") != std::string::npos
                && f.Field("Registering") == registering)
                ++count;
        return count;
    }
    void Settle() { H.PumpUntil([] { return false; }, 300); }
    static void Key(CFunDataFrame& frame, WPARAM key)
    {
        MSG down{};
        down.hwnd = frame.SymbolBox.m_edit.GetSafeHwnd();
        down.message = WM_KEYDOWN;
        down.wParam = key;
        frame.PreTranslateMessage(&down);
    }
    template <class D> void OnNextDialog(UINT templateId, std::function<bool(D&)> act)
    {
        H.Global->ModalDialogHook = [this, templateId, act](CDialog* dialog) -> INT_PTR {
            auto* up = dynamic_cast<D*>(dialog);
            if (up == nullptr || !up->Create(templateId, H.Frame.get()))
                return IDCANCEL;
            ++DialogsShown;
            up->ShowWindow(SW_SHOW);
            const bool ok = act(*up);
            if (ok)
                up->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            if (up->GetSafeHwnd() != nullptr)
                up->DestroyWindow();
            return ok ? IDOK : IDCANCEL;
        };
    }
    CString GetKey(LPCTSTR section, LPCTSTR key)
    {
        return GetPrivateProfileString(section, key, _T(""), H.Global->LastStateIni);
    }
    CWinApp m_app{_T("FunData")};
    int DialogsShown = 0;
};

TEST_F(FunDataWindow, ShowsASymbolsQuoteAndFundamentals)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // The main window's command tells what it does while it is selected.
    H.Frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(FundamentalDataCommand, 0), 0);
    CString prompt;
    if (CWnd* bar = H.Frame->GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE))
        bar->GetWindowText(prompt);
    EXPECT_EQ(W(prompt), L"Open a new Fundamental Data window");
    CFunDataFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CFunDataView& view = *frame->View;
    ASSERT_EQ(view.GetListCtrl().GetItemCount(), CFunDataView::RowCount);
    EXPECT_EQ(W(view.CellText(0, 1)), L"Change");
    EXPECT_EQ(W(view.CellText(11, 3)), L"52w Lo");
    EXPECT_TRUE(frame->Symbol.IsEmpty()) << "a fresh section names no symbol";

    // A symbol that none of the trader's positions holds: the window's own
    // request goes to the quote server, whose reply names the company in
    // the symbol bar (a symbol the cache already quotes is answered from
    // it, without the company).
    Type(*frame, L"IBM");
    EXPECT_TRUE(H.PumpUntil([&] { return Asked("IBM", "1"); })) << "a level 1 request with fundamental data";
    auto companyShown = [&] {
        CString company;
        frame->SymbolBar.GetDlgItemText(fundata::CompanyTextId, company);
        return !company.IsEmpty();
    };
    ASSERT_TRUE(H.PumpUntil([&] {
        return view.Record != nullptr && !view.Values[CFunDataView::Last].IsEmpty() && companyShown();
    })) << H.LogText();
    EXPECT_EQ(W(frame->JoinedSymbol()), L"IBM");
    // market.txt: 913,000 thousand shares (millions), quarterly 1.66 from 2026-11-08,
    // no short interest, 52 weeks 120.55 to 166.34.
    EXPECT_NE(W(view.Values[CFunDataView::SharesOut]).find(L"M"), std::wstring::npos)
        << W(view.Values[CFunDataView::SharesOut]);
    EXPECT_EQ(W(view.Values[CFunDataView::DivFreq]), L"Quarterly");
    EXPECT_EQ(W(view.Values[CFunDataView::DivAmt]), L"1.6600");
    EXPECT_EQ(W(view.Values[CFunDataView::Currency]), L"USD");
    EXPECT_EQ(W(view.Values[CFunDataView::ShortInt]), L"N/A") << "IBM has no short interest";
    EXPECT_NE(W(view.Values[CFunDataView::High52]).find(L"166.34"), std::wstring::npos);
    EXPECT_NE(W(view.Values[CFunDataView::Low52]).find(L"120.55"), std::wstring::npos);
    EXPECT_FALSE(view.Values[CFunDataView::MarketCap].IsEmpty());
    EXPECT_NE(W(view.Values[CFunDataView::DivYield]).find(L"%"), std::wstring::npos);
    EXPECT_NE(W(view.Values[CFunDataView::Change]).find(L"%)"), std::wstring::npos);
    EXPECT_NE(W(view.Values[CFunDataView::Sizes]).find(L"x"), std::wstring::npos);
    EXPECT_EQ(W(view.Values[CFunDataView::DivDate]).find(L"2026") != std::wstring::npos
                  || W(view.Values[CFunDataView::DivDate]).find(L"26") != std::wstring::npos,
              true)
        << W(view.Values[CFunDataView::DivDate]);
    EXPECT_EQ(W(view.CompanyName), L"Blue Ledger Machines");
    CString title;
    frame->GetWindowText(title);
    EXPECT_NE(W(title).find(L"Blue Ledger Machines [IBM]"), std::wstring::npos) << W(title);
    CString company;
    frame->SymbolBar.GetDlgItemText(fundata::CompanyTextId, company);
    EXPECT_EQ(W(company), L"Blue Ledger Machines");

    // Live: a pushed trade rewrites the last price.
    const CString last = view.Values[CFunDataView::Last];
    EXPECT_TRUE(H.PumpUntil([&] {
        frame->OnBlinkTimer();
        return view.Values[CFunDataView::Last] != last;
    }, 20000)) << "the last price moves";

    // The same text again sends nothing.
    const std::size_t requests = QuoteRequests().size();
    Type(*frame, L"IBM");
    qel::gui::PumpPending();
    H.PumpUntil([] { return false; }, 300);
    EXPECT_EQ(QuoteRequests().size(), requests);

    // The window as drawn.
    frame->MoveWindow(20, 20, 340, 316);
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->Active = true;
    view.Invalidate();
    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((folder + "fundamental-data.png").c_str())));

    // Another symbol, which the trader holds: the old values cleared, the
    // new one shown, from the server's reply or from the cache's record.
    Type(*frame, L"AAPL");
    EXPECT_TRUE(view.Values[CFunDataView::Last].IsEmpty() || view.CompanyName == _T("Orchard Devices"));
    ASSERT_TRUE(H.PumpUntil([&] { return view.Record != nullptr && view.CompanyName == _T("Orchard Devices"); }));
    // 15,550,000 thousand shares (billions), short interest 98.5 million.
    EXPECT_NE(W(view.Values[CFunDataView::SharesOut]).find(L"B"), std::wstring::npos)
        << W(view.Values[CFunDataView::SharesOut]);
    EXPECT_EQ(W(view.Values[CFunDataView::ShortInt]), L"98.5k");

    // The close writes the template.
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_EQ(W(GetKey(_T("FunData-0"), _T("Symbol"))), L"AAPL");
    EXPECT_EQ(W(GetKey(_T("FunData-0"), _T("SkinBackColor"))), L"24 24 24");
    EXPECT_EQ(W(GetKey(_T("FunData-0"), _T("ShowHeader"))), L"1");
}

TEST_F(FunDataWindow, SettingsDialogEditsTheColoursAndRestoresDefaults)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CFunDataFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CFunDataView& view = *frame->View;
    view.ShowGridLines = false;
    view.ShowHeader = false;
    view.Colours[CFunDataView::Background] = RGB(1, 2, 3);
    // The list in a font of its own; the defaults bring the program's back.
    LOGFONT own{};
    wcscpy(own.lfFaceName, L"Courier New");
    own.lfHeight = -20;
    view.ApplyFont(own);
    ASSERT_NE(H.Global->Font, nullptr);
    const CString programFont = qel::settings::DescribeScreenFont(H.Global->Font);
    OnNextDialog<CFunDataSettings>(fundata::SettingsDialog, [&](CFunDataSettings& dialog) {
        EXPECT_EQ(dialog.Colours[CFunDataView::Background], RGB(1, 2, 3));
        EXPECT_NE(W(dialog.FontText).find(L"Courier New"), std::wstring::npos) << "the view's font described";
        EXPECT_EQ(dialog.IsDlgButtonChecked(CFunDataSettings::HeadersId), static_cast<UINT>(BST_UNCHECKED));
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CFunDataSettings::DefaultsId, BN_CLICKED), 0);
        // Headers back on, grid lines as they were, the default colours.
        EXPECT_EQ(dialog.IsDlgButtonChecked(CFunDataSettings::HeadersId), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(dialog.IsDlgButtonChecked(CFunDataSettings::GridLinesId), static_cast<UINT>(BST_UNCHECKED));
        EXPECT_EQ(dialog.Colours[CFunDataView::Background], RGB(24, 24, 24));
        EXPECT_EQ(dialog.Colours[CFunDataView::NegativeText], RGB(255, 72, 72));
        CString described;
        dialog.GetDlgItemText(CFunDataSettings::FontTextId, described);
        EXPECT_EQ(W(described), W(programFont));
        // A grab of the dialog.
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        folder = folder.substr(0, folder.rfind('/') + 1);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(),
                                              qel::Utf8ToWide((folder + "fundamental-data-settings.png").c_str())));
        return true;
    });
    frame->SendMessage(WM_COMMAND, fundata::SettingsCommand);
    EXPECT_EQ(DialogsShown, 1);
    EXPECT_EQ(view.Colours[CFunDataView::Background], RGB(24, 24, 24));
    EXPECT_TRUE(view.ShowHeader);
    EXPECT_FALSE(view.ShowGridLines);
    EXPECT_EQ(view.GetListCtrl().GetStyle() & LVS_NOCOLUMNHEADER, 0u);
    LOGFONT font{}, program{};
    view.Font->GetLogFont(&font);
    H.Global->Font->GetLogFont(&program);
    EXPECT_EQ(std::wstring(font.lfFaceName), std::wstring(program.lfFaceName));
}

// Without a current font (a view that has none) the dialog describes none,
// and a font chosen with "Font..." is described but makes no font.
TEST_F(FunDataWindow, SettingsDialogWithoutAFontMakesNone)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    qel::settings::PageFontDialogRunner() = [](CFontDialog& dialog) {
        wcscpy(dialog.m_lf.lfFaceName, L"Courier New");
        dialog.m_lf.lfHeight = -16;
        dialog.m_cf.iPointSize = 120;
        return static_cast<INT_PTR>(IDOK);
    };
    CFunDataSettings dialog;
    ASSERT_TRUE(dialog.Create(fundata::SettingsDialog, H.Frame.get()));
    CString described;
    dialog.GetDlgItemText(CFunDataSettings::FontTextId, described);
    EXPECT_EQ(W(described), L"");
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CFunDataSettings::FontId, BN_CLICKED), 0);
    qel::settings::PageFontDialogRunner() = [](CFontDialog& d) { return d.DoModal(); };
    EXPECT_EQ(dialog.CurrentFont, nullptr);
    dialog.GetDlgItemText(CFunDataSettings::FontTextId, described);
    EXPECT_EQ(W(described), L"Courier New 12 pt");
    dialog.DestroyWindow();
}

// "S&ettings..." runs the dialog as the application's modal dialog: the
// windows wait for it and a logout can end it.
TEST_F(FunDataWindow, SettingsDialogIsTheApplicationsModalDialog)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CFunDataFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    static CGlobal* global;
    static CFunDataFrame* shown;
    static bool seen, waiting;
    global = H.Global.get();
    shown = frame;
    seen = waiting = false;
    SetTimer(nullptr, 0, 1, [](HWND, UINT, UINT_PTR id, DWORD) {
        CDialog* up = global->ModalDialog;
        if (up == nullptr || up->GetSafeHwnd() == nullptr) {
            // An untracked dialog is ended by its caption.
            if (HWND other = ::FindWindow(nullptr, _T("Fundamental Data Settings")); other != nullptr) {
                KillTimer(nullptr, id);
                ::PostMessage(other, WM_COMMAND, IDCANCEL, 0);
            }
            return;
        }
        KillTimer(nullptr, id);
        seen = dynamic_cast<CFunDataSettings*>(up) != nullptr;
        waiting = !shown->IsWindowEnabled();
        up->EndDialog(IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, fundata::SettingsCommand);
    EXPECT_TRUE(seen) << "a logout can end it";
    EXPECT_TRUE(waiting) << "the window waits for it";
    EXPECT_EQ(H.Global->ModalDialog, nullptr);
    EXPECT_TRUE(frame->IsWindowEnabled());
}

TEST_F(FunDataWindow, SettingsFontKeepsTheColoursAndChecksPickedBefore)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CFunDataFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CFunDataView& view = *frame->View;
    view.ShowGridLines = false;
    view.ShowHeader = true;
    qel::settings::PageFontDialogRunner() = [](CFontDialog& dialog) {
        wcscpy(dialog.m_lf.lfFaceName, L"Courier New");
        dialog.m_lf.lfHeight = -16;
        dialog.m_lf.lfWeight = FW_BOLD;
        dialog.m_lf.lfItalic = TRUE;
        dialog.m_cf.iPointSize = 120;
        return static_cast<INT_PTR>(IDOK);
    };
    OnNextDialog<CFunDataSettings>(fundata::SettingsDialog, [&](CFunDataSettings& dialog) {
        // A colour picked and both check boxes flipped, then "Font...".
        auto* positive = dynamic_cast<CColourButton*>(
            dialog.GetDlgItem(CFunDataSettings::ColourIds[CFunDataView::PositiveText]));
        EXPECT_NE(positive, nullptr);
        if (positive != nullptr)
            positive->SetColor(RGB(9, 8, 7));
        dialog.CheckDlgButton(CFunDataSettings::GridLinesId, BST_CHECKED);
        dialog.CheckDlgButton(CFunDataSettings::HeadersId, BST_UNCHECKED);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CFunDataSettings::FontId, BN_CLICKED), 0);
        if (positive != nullptr) {
            EXPECT_EQ(positive->GetColor(), RGB(9, 8, 7));
        }
        EXPECT_EQ(dialog.IsDlgButtonChecked(CFunDataSettings::GridLinesId), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(dialog.IsDlgButtonChecked(CFunDataSettings::HeadersId), static_cast<UINT>(BST_UNCHECKED));
        CString described;
        dialog.GetDlgItemText(CFunDataSettings::FontTextId, described);
        EXPECT_EQ(W(described), L"Courier New 12 pt Bold Italic");
        return true;
    });
    frame->SendMessage(WM_COMMAND, fundata::SettingsCommand);
    qel::settings::PageFontDialogRunner() = [](CFontDialog& dialog) { return dialog.DoModal(); };
    EXPECT_EQ(DialogsShown, 1);
    EXPECT_EQ(view.Colours[CFunDataView::PositiveText], RGB(9, 8, 7));
    EXPECT_TRUE(view.ShowGridLines);
    EXPECT_FALSE(view.ShowHeader);
    // The chosen font is the list's now.
    ASSERT_NE(view.Font, nullptr);
    LOGFONT font{};
    view.Font->GetLogFont(&font);
    EXPECT_EQ(std::wstring(font.lfFaceName), L"Courier New");
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    CFont* listFont = view.GetListCtrl().GetFont();
    ASSERT_NE(listFont, nullptr);
    LOGFONT shown{};
    listFont->GetLogFont(&shown);
    EXPECT_EQ(std::wstring(shown.lfFaceName), L"Courier New");
}

TEST_F(FunDataWindow, ValuesFollowTheirRules)
{
    // Dividend frequencies: the listed ones named, 0 "N/A", others empty.
    const std::pair<int, const wchar_t*> frequencies[] = {{0, L"N/A"},       {1, L"Annually"}, {2, L"Semi-Annually"},
                                                          {3, L"Trimesterly"}, {4, L"Quarterly"}, {5, L""},
                                                          {6, L"Bimonthly"},  {12, L"Monthly"}, {52, L"Weekly"},
                                                          {365, L"Daily"},    {7, L""}};
    for (const auto& [perYear, text] : frequencies)
        EXPECT_EQ(W(CFunDataView::FrequencyText(perYear)), text) << perYear;

    // Drops: a record's first tag-2 entry before its symbol, tag 3 never;
    // plain text is one symbol as it stands, never a record ("~2=" in it
    // picks nothing).
    const std::pair<const wchar_t*, const wchar_t*> records[] = {
        {L"1=IBM~", L"IBM"},
        {L"1=IBM 150C.O~2=IBM~3=DEMO-A1~", L"IBM"},
        {L"1=MSFT~2=AAPL~", L"AAPL"},
        {L"1=IBM~3=MSFT~", L"IBM"},
        {L"1=IBM~2=~3=DEMO-A1~", L"IBM"},
        {L"1=IBM~2=MSFT~1=AAPL~2=ORCL~", L"MSFT"},
        {L"3=DEMO-A1~", L""}};
    for (const auto& [record, symbol] : records)
        EXPECT_EQ(W(fundata::DroppedRecordSymbol(record)), symbol) << record;
    // It is taken as it comes (exchange suffix, option spaces, "_"), except a
    // "~", a control character inside it, or more than 30 characters.
    const std::pair<const wchar_t*, const wchar_t*> plain[] = {
        {L" ibm ", L"IBM"}, {L"bhp.a", L"BHP.A"}, {L"ibm@n", L"IBM@N"}, {L"ibm 150c.o", L"IBM 150C.O"},
        {L"brk_b", L"BRK_B"}, {L"AAPL~2=MSFT", L""}, {L"~", L""}, {L"", L""}, {L" \r\n", L""},
        {L"IBM\r\nMSFT", L""}, {L"IBM\tN", L""}, {L"IBM\r\n", L"IBM"},
        {L"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", L"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"},
        {L"ABCDEFGHIJKLMNOPQRSTUVWXYZ12345", L""}};
    for (const auto& [text, symbol] : plain)
        EXPECT_EQ(W(fundata::PlainTextSymbol(text)), symbol) << text;

    ASSERT_TRUE(LogIn()) << H.LogText();
    // A partial "Columns" is completed with the ids it leaves out.
    WritePrivateProfileString(_T("FunData-0"), _T("Columns"), _T("2 1"), H.Global->LastStateIni);
    CFunDataFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    ASSERT_EQ(W(frame->SectionName), L"FunData-0");
    CFunDataView& view = *frame->View;
    EXPECT_EQ(view.ColumnOrder[0], 2);
    EXPECT_EQ(view.ColumnOrder[1], 1);
    EXPECT_EQ(view.ColumnOrder[2], 0);
    EXPECT_EQ(view.ColumnOrder[3], 3);
    EXPECT_EQ(view.ColumnOrder[4], 4);

    // A change of exactly 0 is positive.
    view.ChangeValue = 0;
    EXPECT_EQ(view.CellColour(0, 2), view.Colours[CFunDataView::PositiveText]);
    view.ChangeValue = -0.01;
    EXPECT_EQ(view.CellColour(0, 2), view.Colours[CFunDataView::NegativeText]);
    EXPECT_EQ(view.CellColour(3, 1), view.Colours[CFunDataView::FieldText]);
    EXPECT_EQ(view.CellColour(3, 4), view.Colours[CFunDataView::ValueText]);

    Type(*frame, L"MSFT");
    ASSERT_TRUE(H.PumpUntil([&] { return view.Record != nullptr; })) << H.LogText();
    // A pushed quote of another symbol, or a reply of one, changes nothing.
    const auto values = view.Values;
    CQuoteMsg other;
    other.Sym = "AAPL";
    other.QuoteSource = '*';
    other.Valid1 = CQuoteMsg::LastValid | CQuoteMsg::BidValid;
    other.CumVolume = 5000;
    view.Values[CFunDataView::Bid] = _T("marked");
    frame->OnUpdateMsg(&other, 0);
    EXPECT_EQ(W(view.Values[CFunDataView::Bid]), L"marked");
    // Only the bid bit, sizes and volume 0: only the bid changes.
    CQuoteMsg bid;
    bid.Sym = "MSFT";
    bid.QuoteSource = '*';
    bid.Valid1 = CQuoteMsg::BidValid;
    bid.CumVolume = 0;
    bid.BidSize = 0;
    bid.AskSize = 0;
    view.Values[CFunDataView::Volume] = _T("vol");
    view.Values[CFunDataView::Vwap] = _T("vwap");
    frame->OnUpdateMsg(&bid, 0);
    EXPECT_NE(W(view.Values[CFunDataView::Bid]), L"marked");
    EXPECT_EQ(W(view.Values[CFunDataView::Volume]), L"vol");
    EXPECT_EQ(W(view.Values[CFunDataView::Vwap]), L"vwap");
    bid.CumVolume = 1234;
    frame->OnUpdateMsg(&bid, 0);
    EXPECT_NE(W(view.Values[CFunDataView::Volume]), L"vol");
    EXPECT_NE(W(view.Values[CFunDataView::Vwap]), L"vwap");
    (void)values;

    // A dropped symbol is shown (the link broadcast with it).
    view.TakeDroppedSymbol(fundata::PlainTextSymbol(_T("ibm")));
    EXPECT_EQ(W(frame->RequestSymbol), L"IBM");
    EXPECT_TRUE(view.Record == nullptr) << "the old record dropped at the symbol change";
}

// A row dragged from the position summary carries its symbol (or underlying)
// in tag 2 and its account in tag 3: dropped here, the symbol is asked for,
// never the account.
TEST_F(FunDataWindow, DroppedPositionRowLoadsItsSymbolNotItsAccount)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CFunDataFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    // The record as the position summary builds it for a stock row.
    CDragAndDropInfo row;
    row.m_SymList.AddTail(_T("MSFT"));
    row.m_AcctList.AddTail(_T("MSFT"));
    row.m_ExtraList.AddTail(_T("DEMOACCT"));
    DROPEFFECT answer = DROPEFFECT_NONE;
    qel::gui::SetDragDriver([&](const QMimeData& data, DROPEFFECT allowed) {
        answer = qel::gui::DropOnWindow(frame->View->GetSafeHwnd(), POINT{20, 20}, data, allowed);
        return answer;
    });
    DragUnicodeText(row.IncodeFixString());
    qel::gui::SetDragDriver(nullptr);
    EXPECT_EQ(answer, DROPEFFECT_COPY);
    EXPECT_TRUE(H.PumpUntil([&] { return Asked("MSFT", "1"); })) << H.LogText();
    EXPECT_EQ(W(frame->GetSymbol()), L"MSFT");
    EXPECT_EQ(W(frame->RequestSymbol), L"MSFT");
    Settle();
    EXPECT_EQ(CountAsked("DEMOACCT", "1"), 0) << "the account is no symbol";
}

// Dropped plain text is taken as it stands, as if typed into the symbol box;
// a text with the field separator in it asks for nothing and keeps the
// shown symbol.
TEST_F(FunDataWindow, DroppedPlainTextKeepsItsExchange)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CFunDataFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CFunDataView& view = *frame->View;
    const auto askedAt = [&](const std::string& joined, const char* registering) {
        int count = 0;
        for (const CPeerFrame& f : QuoteRequests())
            if (f.Field("Syms").find(joined) != std::string::npos && f.Field("Registering") == registering)
                ++count;
        return count;
    };
    ASSERT_EQ(askedAt("IBM@", "1"), 0);
    view.TakeDroppedSymbol(fundata::PlainTextSymbol(_T("ibm@n")));
    EXPECT_TRUE(H.PumpUntil([&] { return askedAt("IBM@", "1") == 1; })) << H.LogText();
    EXPECT_EQ(W(frame->GetSymbol()), L"IBM@N") << "the box shows the text as dropped";
    EXPECT_EQ(W(frame->RequestSymbol), L"IBM@N");

    view.TakeDroppedSymbol(fundata::PlainTextSymbol(_T("zzq~1=qqz")));
    Settle();
    EXPECT_EQ(askedAt("ZZQ", "1") + askedAt("QQZ", "1"), 0) << "nothing asked";
    EXPECT_EQ(askedAt("IBM@", "0"), 0);
    EXPECT_EQ(W(frame->RequestSymbol), L"IBM@N");
    EXPECT_EQ(W(frame->GetSymbol()), L"IBM@N");
}

// A press on the symbol box's edit field (passed on by the symbol bar)
// drags the symbol out as a drag-and-drop record; an empty box drags
// nothing. Resizes settle, also where the rows do not fit.
TEST_F(FunDataWindow, SymbolBoxDragsItsSymbolAndResizesSettle)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CFunDataFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(H.Global->BlinkFrames.Find(frame), nullptr) << "the main window's refresh tick reaches the window";
    int drags = 0;
    CString text;
    qel::gui::SetDragDriver([&](const QMimeData& data, DROPEFFECT) {
        ++drags;
        COleDataObject object;
        object.AttachMime(&data);
        ReadDroppedText(&object, text);
        return DROPEFFECT_NONE;
    });
    CRect edit;
    ::GetWindowRect(::GetWindow(frame->SymbolBox.GetSafeHwnd(), GW_CHILD), &edit);
    frame->ScreenToClient(&edit);
    const LPARAM inside = MAKELPARAM(edit.left + 2, edit.top + 2);
    frame->SymbolBox.SetWindowText(L"");
    frame->SendMessage(WM_LBUTTONDOWN, 0, inside);
    EXPECT_EQ(drags, 0) << "an empty box drags nothing";
    frame->SymbolBox.SetWindowText(L"IBM");
    frame->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(edit.right + 40, edit.bottom + 40));
    EXPECT_EQ(drags, 0) << "a press beside the box drags nothing";
    frame->SendMessage(WM_LBUTTONDOWN, 0, inside);
    qel::gui::SetDragDriver(nullptr);
    ASSERT_EQ(drags, 1);
    CDragAndDropInfo record;
    ASSERT_TRUE(record.DecodeFixString(text)) << CStringA(text).GetString();
    ASSERT_EQ(record.m_SymList.GetCount(), 1);
    EXPECT_EQ(W(record.m_SymList.GetHead()), L"IBM");

    Type(*frame, L"AAPL");
    ASSERT_TRUE(H.PumpUntil([&] { return frame->View->Record != nullptr; }));
    for (int height = 60; height <= 340; height += 7)
        for (int width : {90, 160, 320}) {
            frame->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
            qel::gui::PumpPending();
            EXPECT_EQ(frame->View->GetListCtrl().GetItemCount(), CFunDataView::RowCount) << width << " x " << height;
        }

    // The header's right button: a click opens the window menu, a drag of
    // 6 pixels moves the window and opens none.
    frame->SetWindowPos(nullptr, 0, 0, 320, 340, SWP_NOMOVE | SWP_NOZORDER);
    qel::gui::PumpPending();
    ASSERT_NE(frame->View->Header.GetSafeHwnd(), nullptr);
    const qel::test::HeaderReports report(*frame->View, frame->View->Header, *frame);
    const auto frameRect = [&] { return report.FrameRect(); };
    const CRect before = frameRect();
    qel::gui::TakePopupMenuRecords();
    qel::gui::QueuePopupMenuAnswer(0);
    report(0x0204, 10, 5);
    report(0x8204, 11, 5);
    const auto menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].owner, frame->GetSafeHwnd());
    EXPECT_EQ(frameRect(), before);
    report(0x0204, 10, 5);
    report(0x0200, 16, 5);
    report(0x8204, 16, 5);
    EXPECT_TRUE(qel::gui::TakePopupMenuRecords().empty());
    EXPECT_EQ(frameRect(), CRect(before.left + 6, before.top, before.right + 6, before.bottom));
    qel::gui::ClearPopupMenuAnswers();
}

// The reply's values at their edges, formatted from the cache's record as
// a reply finds it, and the layout saved as window 1: the keys of the
// window go to the template section, while its columns, widths and font
// stay in its own.
TEST_F(FunDataWindow, ValuesAtTheirEdgesAndWindowOneSavedAsTheTemplate)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CFunDataFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CFunDataView& view = *frame->View;
    Type(*frame, L"MSFT");
    ASSERT_TRUE(H.PumpUntil([&] { return view.Record != nullptr && !view.Values[CFunDataView::Last].IsEmpty(); }))
        << H.LogText();
    CQuoteInfo& record = *view.Record;
    // The user's thousands separator, as the currency format writes it.
    const CString separator = FormatCurrency(1000, false, false).Mid(1, 1);
    struct Case {
        const char* name;
        std::function<void(CQuoteInfo&)> set;
        CFunDataView::Value value;
        std::wstring shown;
    };
    const std::vector<Case> cases = {
        {"1500 thousand shares", [](CQuoteInfo& r) { r.SharesOutstanding = 1500; }, CFunDataView::SharesOut, L"1.50M"},
        {"an average volume of 1234 thousand", [](CQuoteInfo& r) { r.AvgVolume = 1234; }, CFunDataView::AvgVolume,
         L"1" + W(separator) + L"234k"},
        {"a date of seven characters", [](CQuoteInfo& r) { r.ExDivDate = "2026111"; }, CFunDataView::DivDate,
         L"2026111"},
        {"five payments a year", [](CQuoteInfo& r) { r.DivFreq = 5; }, CFunDataView::DivFreq, L""},
        {"no currency", [](CQuoteInfo& r) { r.Currency.Empty(); }, CFunDataView::Currency, L"USD"},
        {"a close of 0", [](CQuoteInfo& r) { r.ClosePrice = 0; r.LastPrice = 0; }, CFunDataView::Change,
         L"0 (0.00%)"},
    };
    for (const Case& c : cases) {
        c.set(record);
        view.FormatAllValues();
        if (c.value == CFunDataView::Change) {
            EXPECT_NE(W(view.Values[c.value]).find(c.shown.substr(c.shown.find(L'('))), std::wstring::npos)
                << c.name << ": " << CStringA(view.Values[c.value]).GetString();
        } else {
            EXPECT_EQ(W(view.Values[c.value]), c.shown) << c.name;
        }
    }
    EXPECT_EQ(view.CellColour(0, 2), view.Colours[CFunDataView::PositiveText]) << "a change of 0";

    // Saved as window 1 of a layout.
    view.Colours[CFunDataView::Background] = RGB(1, 2, 3);
    view.GetListCtrl().SetColumnWidth(2, 77);
    const CString ini = H.Global->LastStateIni;
    WritePrivateProfileString(_T("FunData-0"), _T("Widths"), nullptr, ini);
    WritePrivateProfileString(_T("FunData-0"), _T("Columns"), nullptr, ini);
    frame->SaveSettings(1);
    EXPECT_EQ(W(frame->SectionName), L"FunData-1");
    for (LPCTSTR section : {_T("FunData-0"), _T("FunData-1")}) {
        EXPECT_EQ(W(GetKey(section, _T("SkinBackColor"))), L"1 2 3") << section;
        EXPECT_EQ(W(GetKey(section, _T("Symbol"))), L"MSFT") << section;
    }
    EXPECT_TRUE(GetKey(_T("FunData-0"), _T("Widths")).IsEmpty());
    EXPECT_TRUE(GetKey(_T("FunData-0"), _T("Columns")).IsEmpty());
    EXPECT_TRUE(GetKey(_T("FunData-0"), _T("LinkGroup")).IsEmpty()) << "no frame keys in the template";
    EXPECT_NE(W(GetKey(_T("FunData-1"), _T("Widths"))).find(L" 77 "), std::wstring::npos)
        << W(GetKey(_T("FunData-1"), _T("Widths")));
    EXPECT_EQ(W(GetKey(_T("FunData-1"), _T("Columns"))), L"0 1 2 3 4");
    EXPECT_FALSE(GetKey(_T("FunData-1"), _T("LinkGroup")).IsEmpty());
}

// The sections: the template gives the first window its size and place and
// a further one only its size, and never a symbol; a layout's window 1 also
// rewrites the template and window 2 does not; "WindowPos" goes into the
// window's own section only; a cleared symbol leaves "Symbol" as it was;
// a close by CloseFrame (the logout's) leaves the template alone.
TEST_F(FunDataWindow, SectionsFollowTheTemplateRules)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    const CString& ini = H.Global->LastStateIni;
    WritePrivateProfileString(_T("FunData-0"), _T("WindowPos"), _T("100 120 500 470"), ini);
    WritePrivateProfileString(_T("FunData-0"), _T("Symbol"), _T("IBM"), ini);
    CFunDataFrame* first = OpenFromMenu();
    ASSERT_NE(first, nullptr) << H.LogText();
    CFunDataFrame* second = OpenFromMenu();
    ASSERT_NE(second, nullptr) << H.LogText();
    CRect place;
    first->GetWindowRect(&place);
    EXPECT_EQ(place, CRect(100, 120, 500, 470)) << "the first window takes size and place";
    second->GetWindowRect(&place);
    EXPECT_EQ(place.Size(), CSize(400, 350)) << "a further window takes the size";
    EXPECT_NE(place.TopLeft(), CPoint(100, 120)) << "but not the place";
    Settle();
    EXPECT_TRUE(first->Symbol.IsEmpty() && second->Symbol.IsEmpty()) << "a template section restores no symbol";
    EXPECT_EQ(CountAsked("IBM", "1"), 0);
    EXPECT_FALSE(first->StatusBar.IsWindowVisible()) << "no \"ShowStatus\": the status bar is hidden";

    Type(*first, L"IBM");
    ASSERT_TRUE(H.PumpUntil([&] { return first->View->Record != nullptr; })) << H.LogText();
    WritePrivateProfileString(_T("FunData-0"), _T("SkinBackColor"), _T("1 2 3"), ini);
    WritePrivateProfileString(_T("FunData-0"), _T("WindowPos"), _T("1 2 3 4"), ini);
    // Layout saves: the section's number and what each one writes.
    struct Save {
        int number;
        const wchar_t* templateColour;
    };
    for (const Save& save : {Save{2, L"1 2 3"}, Save{1, L"24 24 24"}}) {
        first->SaveSettings(save.number);
        CString own;
        own.Format(_T("FunData-%d"), save.number);
        EXPECT_EQ(W(first->SectionName), W(own));
        EXPECT_EQ(W(GetKey(own, _T("Symbol"))), L"IBM") << save.number;
        EXPECT_FALSE(GetKey(own, _T("WindowPos")).IsEmpty()) << save.number;
        EXPECT_EQ(W(GetKey(_T("FunData-0"), _T("SkinBackColor"))), save.templateColour) << save.number;
        EXPECT_EQ(W(GetKey(_T("FunData-0"), _T("WindowPos"))), L"1 2 3 4") << save.number;
    }
    // A minimise writes the place first, into the window's own section.
    WritePrivateProfileString(_T("FunData-1"), _T("WindowPos"), nullptr, ini);
    first->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
    EXPECT_FALSE(GetKey(_T("FunData-1"), _T("WindowPos")).IsEmpty());
    EXPECT_EQ(W(GetKey(_T("FunData-0"), _T("WindowPos"))), L"1 2 3 4");
    first->SendMessage(WM_SYSCOMMAND, SC_RESTORE);

    // The symbol cleared: the release goes out, "Symbol" stays.
    const int released = CountAsked("IBM", "0");
    first->SymbolBox.SetWindowText(L"");
    Key(*first, VK_RETURN);
    EXPECT_TRUE(first->Symbol.IsEmpty());
    EXPECT_TRUE(H.PumpUntil([&] { return CountAsked("IBM", "0") > released; }));
    first->SaveSettings(2);
    EXPECT_EQ(W(GetKey(_T("FunData-2"), _T("Symbol"))), L"IBM");

    // CloseFrame writes nothing; the user's close writes the template.
    Type(*second, L"MSFT");
    ASSERT_TRUE(H.PumpUntil([&] { return second->View->Record != nullptr; })) << H.LogText();
    second->CloseFrame();
    qel::gui::PumpPending();
    EXPECT_EQ(W(GetKey(_T("FunData-0"), _T("Symbol"))), L"IBM");
    EXPECT_EQ(W(GetKey(_T("FunData-0"), _T("SkinBackColor"))), L"24 24 24");
}

// The symbol box and the messages that change the symbol: Backspace clears
// it all, the same text sends nothing but another case does, a linked
// option symbol shows the link's second text, a station configuration
// releases and asks again, and a reconnect of a window that never had a
// reply asks nothing again.
TEST_F(FunDataWindow, SymbolFollowsTheBoxLinksAndTheStation)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CFunDataFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->SymbolBox.SetWindowText(L"IBM.A");
    Key(*frame, VK_BACK);
    EXPECT_EQ(W(frame->GetSymbol()), L"") << "Backspace clears the whole text";
    // With Ctrl held the window keys are taken; other keys go on.
    H.Global->KeyHeldHook = [](int key) { return key == VK_CONTROL; };
    for (const auto& [key, taken] : {std::pair<WPARAM, bool>{VK_TAB, true}, {VK_LEFT, true}, {VK_RIGHT, true}, {'C', false}}) {
        MSG down{};
        down.hwnd = frame->SymbolBox.m_edit.GetSafeHwnd();
        down.message = WM_KEYDOWN;
        down.wParam = key;
        EXPECT_EQ(frame->PreTranslateMessage(&down) != FALSE, taken) << key;
    }
    H.Global->KeyHeldHook = nullptr;

    Type(*frame, L"AAPL");
    ASSERT_TRUE(H.PumpUntil([&] { return frame->View->Record != nullptr; })) << H.LogText();
    Settle();
    // The typed text against the shown "AAPL": subscriptions it adds (a
    // text that starts with a small letter the box itself upper-cases).
    struct Typed {
        const wchar_t* text;
        const char* asked;
        int requests;
    };
    for (const Typed& typed : {Typed{L"AAPL", "AAPL", 0}, Typed{L"Aapl", "Aapl", 1}}) {
        const int before = CountAsked(typed.asked, "1");
        Type(*frame, typed.text);
        Settle();
        EXPECT_EQ(CountAsked(typed.asked, "1") - before, typed.requests) << W(CString(typed.text));
        EXPECT_EQ(W(frame->JoinedSymbol()), typed.text);
    }

    // Links: an option symbol shows the second text; another group nothing.
    frame->LinkGroup = 3;
    frame->LinkSymbol(_T("MSFT"), CString(), 4, 0, nullptr, 0);
    EXPECT_EQ(W(frame->JoinedSymbol()), L"Aapl") << "another link group";
    frame->LinkSymbol(_T("IBM 150C.O"), _T("IBM"), 3, 0, nullptr, 0);
    EXPECT_EQ(W(frame->GetSymbol()), L"IBM");
    EXPECT_EQ(W(frame->JoinedSymbol()), L"IBM");
    EXPECT_TRUE(H.PumpUntil([&] { return CountAsked("IBM", "1") > 0; }));
    ASSERT_TRUE(H.PumpUntil([&] { return frame->View->Record != nullptr; })) << H.LogText();
    Settle();

    // A changed station configuration: released, then asked again.
    const int released = CountAsked("IBM", "0"), asked = CountAsked("IBM", "1");
    CStationConfigMsg station;
    frame->OnUpdateMsg(&station, 0);
    EXPECT_TRUE(H.PumpUntil([&] { return CountAsked("IBM", "0") == released + 1 && CountAsked("IBM", "1") == asked + 1; }))
        << CountAsked("IBM", "0") - released << " " << CountAsked("IBM", "1") - asked;
    EXPECT_EQ(W(frame->JoinedSymbol()), L"IBM");

    // A reconnect of a window that never had a reply asks nothing (any
    // request is answered, from the cache or by the server).
    Settle();
    frame->ReplyReceived = false;
    const int before = CountAsked("IBM", "1");
    frame->RegisterForUpdates();
    Settle();
    EXPECT_FALSE(frame->ReplyReceived);
    EXPECT_EQ(CountAsked("IBM", "1"), before);
    EXPECT_EQ(W(frame->JoinedSymbol()), L"IBM");
}

// The three ways a trader applies the symbol box (Enter, a drop-down entry,
// leaving the box) each show the symbol and send it to the window's link
// group; while the box text differs from the shown symbol the box is blue.
TEST_F(FunDataWindow, SymbolEntriesApplyAndLinkTheGroup)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CFunDataFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CFunDataFrame* linked = OpenFromMenu();
    ASSERT_NE(linked, nullptr) << H.LogText();
    frame->LinkGroup = linked->LinkGroup = 2;
    const auto idle = [&] { frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE); };

    frame->SymbolBox.SetWindowText(L"IBM");
    idle();
    EXPECT_EQ(frame->SymbolBar.m_crEdit, fundata::PendingColour) << "typed, not applied";
    enum class Entry { Enter, DropDown, Leave };
    struct Case {
        Entry entry;
        const wchar_t* symbol;
    };
    for (const Case& c : {Case{Entry::Enter, L"IBM"}, Case{Entry::DropDown, L"MSFT"}, Case{Entry::Leave, L"AAPL"}}) {
        switch (c.entry) {
        case Entry::Enter: Type(*frame, c.symbol); break;
        case Entry::DropDown:
            frame->SymbolBox.InsertString(0, c.symbol);
            frame->SymbolBox.SetCurSel(0);
            frame->SendMessage(WM_COMMAND, MAKEWPARAM(fundata::SymbolBoxId, CBN_SELENDOK),
                               reinterpret_cast<LPARAM>(frame->SymbolBox.GetSafeHwnd()));
            break;
        case Entry::Leave:
            frame->SymbolBox.SetWindowText(c.symbol);
            frame->SendMessage(WM_COMMAND, MAKEWPARAM(fundata::SymbolBoxId, CBN_KILLFOCUS),
                               reinterpret_cast<LPARAM>(frame->SymbolBox.GetSafeHwnd()));
            break;
        }
        EXPECT_EQ(W(frame->JoinedSymbol()), c.symbol);
        EXPECT_EQ(W(linked->JoinedSymbol()), c.symbol) << "the link group follows";
        EXPECT_EQ(W(linked->GetSymbol()), c.symbol);
        EXPECT_TRUE(H.PumpUntil([&] { return Asked(CStringA(c.symbol).GetString(), "1"); })) << W(CString(c.symbol));
        idle();
        EXPECT_EQ(frame->SymbolBar.m_crEdit, fundata::BarColour) << W(CString(c.symbol));
    }
}

} // namespace
