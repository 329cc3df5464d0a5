// The option chain tests' fixture: the demo login against the peers, the
// window's classes installed, a window opened from "&Windows", and chains of
// made-up options whose quote records the test puts into the cache.
#pragma once

#include "../../core/app/session/PeerLogin.h"

#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/market/optionchain/OcSettingsPages.h"
#include "FrontEnd/Manager/market/optionchain/OptionChainIds.h"
#include "FrontEnd/Manager/market/optionchain/OptionChainCells.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainFrame.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainView.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/PeerServers.h"

#include <gtest/gtest.h>

#include <ctime>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace optionchain_test {

constexpr UINT OptionsChainCommand = 33167;

// "YYYYMMDD" of today moved by `days`.
inline CStringA DayText(int days)
{
    std::time_t when = std::time(nullptr) + static_cast<std::time_t>(days) * 86400;
    std::tm local{};
    localtime_r(&when, &local);
    char text[16] = {};
    std::strftime(text, sizeof text, "%Y%m%d", &local);
    return CStringA(text);
}

// Presses OK in the next window titled `caption` once it shows.
inline void PressOkWhenShown(const CString& caption)
{
    static CString wanted;
    wanted = caption;
    SetTimer(nullptr, 0, 5, [](HWND, UINT, UINT_PTR id, DWORD) {
        CWnd* box = CWnd::FindWindow(nullptr, wanted);
        if (box == nullptr || !box->IsWindowVisible())
            return;
        KillTimer(nullptr, id);
        box->SendMessage(WM_COMMAND, IDOK);
    });
}

// The centre of a grid cell in the grid's client coordinates, with the
// cursor put over it (the views read the cursor, as on a real click).
inline CPoint PointAtCell(CGridCtrl& grid, int row, int column)
{
    CRect rect;
    grid.GetCellRect(row, column, &rect);
    const CPoint at = rect.CenterPoint();
    CPoint screen = at;
    grid.ClientToScreen(&screen);
    SetCursorPos(screen.x, screen.y);
    return at;
}

// "Font..." of the General page clicked, the font dialog answering OK with
// `face` at `height` pixels, `points` tenths of a point and `weight`.
inline void ChooseSheetFont(COcGeneralPg& general, const wchar_t* face, int height, int points, int weight)
{
    static LOGFONT chosen;
    static int chosenPoints;
    chosen = LOGFONT{};
    wcsncpy(chosen.lfFaceName, face, LF_FACESIZE - 1);
    chosen.lfHeight = height;
    chosen.lfWeight = weight;
    chosenPoints = points;
    qel::settings::PageFontDialogRunner() = [](CFontDialog& dialog) {
        wcscpy(dialog.m_lf.lfFaceName, chosen.lfFaceName);
        dialog.m_lf.lfHeight = chosen.lfHeight;
        dialog.m_lf.lfWeight = chosen.lfWeight;
        dialog.m_cf.iPointSize = chosenPoints;
        return static_cast<INT_PTR>(IDOK);
    };
    general.SendMessage(WM_COMMAND, MAKEWPARAM(1065, BN_CLICKED), 0);
    qel::settings::PageFontDialogRunner() = [](CFontDialog& dialog) { return dialog.DoModal(); };
}

// What a legs row holds besides its legs grid's rows: the grid's sunken edge
// above and below them and the row's bottom line.
inline int LegsRowExtra() { return 2 * GetSystemMetrics(SM_CYEDGE) + 1; }

struct Option {
    const char* Sym;
    CStringA Expiry;
    double Strike;
    char PutCall;
    double Bid = 1.0;
};

class OptionChainWindow : public CPeerLoginTest {
protected:
    OptionChainWindow() = default;
    explicit OptionChainWindow(CPeerOptions options) : CPeerLoginTest(std::move(options)) {}

    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        InstallOrderSend(*H.Global);
        // The options right (Features bit 20) opens the window.
        CPeerStation station = Peers.Station();
        station.Features[0] |= 0x100000;
        Peers.SetStation(station);
        InstallOptionsChainWindow();
        RegisterStandInTemplates(m_app, *H.Global);
    }
    void TearDown() override
    {
        while (!H.Global->Frames.IsEmpty())
            H.Global->Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        qel::gui::ReleaseDocTemplates(&m_app);
        H.Global->WindowTemplates.clear();
        WindowClassTable().clear();
        CPeerLoginTest::TearDown();
    }

    COptionsChainFrame* OpenFromMenu()
    {
        const int before = static_cast<int>(H.Global->Frames.GetCount());
        H.Frame->SendMessage(WM_COMMAND, OptionsChainCommand);
        if (static_cast<int>(H.Global->Frames.GetCount()) != before + 1)
            return nullptr;
        return dynamic_cast<COptionsChainFrame*>(H.Global->Frames.GetTail());
    }
    // The window shown at the place and size.
    static void ShowAt(CWnd& frame, int left, int top, int width, int height)
    {
        frame.MoveWindow(left, top, width, height);
        frame.ShowWindow(SW_SHOWNORMAL);
        qel::gui::PumpPending();
    }
    // Logs in and opens a window shown at 100, 100, 500 by 400.
    COptionsChainFrame* OpenShown()
    {
        COptionsChainFrame* frame = LogIn() ? OpenFromMenu() : nullptr;
        if (frame != nullptr)
            ShowAt(*frame, 100, 100, 500, 400);
        return frame;
    }
    // Logs in and opens a window whose underlying is the made-up "SYN" at
    // `last`, with no request sent for it.
    COptionsChainView* OpenWithUnderlying(double last = 100)
    {
        if (!LogIn())
            return nullptr;
        m_frame = OpenFromMenu();
        if (m_frame == nullptr)
            return nullptr;
        COptionsChainView* view = m_frame->ChainView();
        GiveUnderlying(*view, last);
        return view;
    }
    // The made-up "SYN" at `last` as the view's underlying.
    void GiveUnderlying(COptionsChainView& view, double last)
    {
        m_underlying = std::make_unique<CQuoteInfo>();
        m_underlying->Sym = "SYN";
        m_underlying->LastPrice = last;
        view.UnderlyingRow().Symbol = _T("SYN");
        view.UnderlyingRow().Quote = m_underlying.get();
    }
    // A chain of the one call "SYNC40" expiring in a week, its quote come:
    // the call's row, null when it was not built.
    CSwRow* ShowOneCall(COptionsChainView& view)
    {
        auto chain = Chain({{"SYNC40", DayText(7), 40, 'C'}});
        m_frame->OnReplyMsg(chain.get());
        auto quotes = Quotes({"SYNC40"});
        m_frame->OnReplyMsg(quotes.get());
        return view.FindOptionRow(_T("SYNC40"));
    }

    // The chain's row whose call is `symbol` made the focused one, as a
    // click on it does: the row, -1 when no row shows that call.
    int FocusCall(COptionsChainView& view, const std::string& symbol)
    {
        for (int r = COptionsChainView::FirstRow; r < view.ChainRowCount(); ++r)
            if (const CSwRow* call = view.CallRowOf(r); call != nullptr && CStringA(call->Symbol).GetString() == symbol) {
                view.ChainGrid().SetFocusCell(r, 1);
                return r;
            }
        return -1;
    }

    // A cache record for each option and the chain reply listing them.
    std::unique_ptr<CQuoteRplyMsg> Chain(const std::vector<Option>& options, const char* underlying = "SYN")
    {
        auto reply = std::make_unique<CQuoteRplyMsg>();
        reply->Underlying = underlying;
        reply->SpecialInst = 2;
        for (const Option& o : options) {
            auto* item = new CQuoteItem;
            item->Sym = o.Sym;
            item->QuoteSource = 'O';
            qel::quote::ExpireDate(*item) = o.Expiry;
            qel::quote::StrikePrice(*item) = o.Strike;
            qel::quote::PutCall(*item) = o.PutCall;
            item->BidPrice = o.Bid;
            reply->AddQuoteItem(item);
            const CString key = H.Global->JoinSymbolExchange(CString(o.Sym), _T('O'));
            CQuoteInfo* record = nullptr;
            if (!H.Global->Cache.m_mapQuoteInfo.Lookup(key, record) || record == nullptr) {
                record = new CQuoteInfo;
                H.Global->Cache.m_mapQuoteInfo.SetAt(key, record);
            }
            static_cast<CQuoteItem&>(*record) = *item;
        }
        return reply;
    }
    // `count` calls of distinct strikes, expiring in a week.
    std::vector<Option> Calls(int count, const char* prefix = "SYN")
    {
        std::vector<Option> options;
        for (int i = 0; i < count; ++i) {
            options.push_back({Name(DayText(7), 'C', std::to_string(i), prefix), DayText(7), 50.0 + i * 0.5, 'C'});
        }
        return options;
    }
    // For each strike a call (and with `puts` a put) expiring on `expiry`,
    // bid 1 + strike / 100.
    std::vector<Option> StrikeOptions(const CStringA& expiry, const std::vector<int>& strikes, bool puts = false)
    {
        std::vector<Option> options;
        for (int strike : strikes)
            for (char side : {'C', 'P'})
                if (side == 'C' || puts)
                    options.push_back({Name(expiry, side, std::to_string(strike)), expiry, double(strike), side,
                                       1.0 + strike / 100.0});
        return options;
    }
    // An option symbol as the servers form it: root, "YYMMDD" of the
    // expiry, put/call code and strike ("SYN260116C40").
    const char* Name(const CStringA& expiry, char putCall, const std::string& strike, const char* root = "SYN")
    {
        m_names.push_back(std::string(root) + expiry.Mid(2).GetString() + putCall + strike);
        return m_names.back().c_str();
    }
    // A reply of level 1 option quotes for the symbols.
    std::unique_ptr<CQuoteRplyMsg> Quotes(const std::vector<const char*>& symbols)
    {
        auto reply = std::make_unique<CQuoteRplyMsg>();
        for (const char* sym : symbols) {
            auto* item = new CQuoteItem;
            item->Sym = sym;
            item->QuoteSource = 'O';
            reply->AddQuoteItem(item);
        }
        return reply;
    }
    // The settings sheet opened from the view's menu, "Font..." answered
    // with the font and the sheet left with OK.
    void ChooseFontInSettings(COptionsChainView& view, const wchar_t* face, int height, int points, int weight)
    {
        H.Global->ModalSheetHook = [&](CPropertySheet* sheet) -> INT_PTR {
            sheet->Create();
            auto* general = dynamic_cast<COcGeneralPg*>(sheet->GetPage(0));
            if (general == nullptr)
                return IDCANCEL;
            ChooseSheetFont(*general, face, height, points, weight);
            const BOOL left = general->OnKillActive();
            sheet->DestroyWindow();
            return left ? IDOK : IDCANCEL;
        };
        view.SendMessage(WM_COMMAND, ID_OC_SETTINGS);
        H.Global->ModalSheetHook = nullptr;
    }
    // The quote servers' requests as "syms level reg snap", in arrival order.
    std::vector<std::string> QuoteRequests() const
    {
        std::vector<std::string> seen;
        for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"}) {
            CPeerServer* server = Peers.QuoteServer(region);
            if (server == nullptr)
                continue;
            for (const CPeerFrame& f : server->FramesOfType(MsgTypes::QuoteRqstMsg))
                seen.push_back(f.Field("Syms") + " " + f.Field("Level") + " " + f.Field("Registering") + " "
                               + f.Field("SnapQuote"));
        }
        return seen;
    }
    // The strike rows' call and put symbols, "call|put" in grid order.
    std::vector<std::string> RowSymbols(const COptionsChainView& view) const
    {
        std::vector<std::string> rows;
        for (int r = COptionsChainView::FirstRow; r < view.ChainRowCount(); ++r) {
            if (view.IsHeaderRow(r)) {
                rows.push_back("header");
                continue;
            }
            const CSwRow* call = view.CallRowOf(r);
            const CSwRow* put = view.PutRowOf(r);
            rows.push_back(std::string(call != nullptr ? CStringA(call->Symbol).GetString() : "") + "|"
                           + (put != nullptr ? CStringA(put->Symbol).GetString() : ""));
        }
        return rows;
    }

    CWinApp m_app{_T("OptionChain")};
    COptionsChainFrame* m_frame = nullptr;
    std::unique_ptr<CQuoteInfo> m_underlying;
    std::deque<std::string> m_names; // stable: the options point to them
};

} // namespace optionchain_test
