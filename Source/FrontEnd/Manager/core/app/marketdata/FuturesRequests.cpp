// The futures lists of the quote servers and the lookups over them: roots,
// tick increments, display decimals and the instrument a typed symbol is.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/marketdata/FuturesSymbols.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"
#include "Platform/Gui/WinUser.h"

namespace {

// Main frame timer 12: positions are asked for even when a futures list
// reply never comes.
constexpr UINT_PTR PositionRequestTimer = 12;
constexpr UINT PositionRequestDelayMs = 4000;

constexpr int BrazilRegion = 0x8;        // RegionFlags

} // namespace

bool CGlobal::GetStationPermission1() const
{
    return StationCfg.GetStationPermission1();
}

bool CGlobal::GetStationPermission2() const
{
    return StationCfg.GetStationPermission2();
}

void CAppServices::RequestPositionsNow()
{
    // The timer goes before the PositionsRequested test, because a window timer repeats until it
    // is killed, even when the positions were asked for long ago.
    if (m_global.MainWnd != nullptr)
        KillTimer(m_global.MainWnd, PositionRequestTimer);
    // Once a login: a futures list that comes later asks for nothing more.
    if (m_global.PositionsRequested)
        return;
    m_global.PositionsRequested = true;
    m_global.Cache.StationId = m_global.CmdLine.m_strPid;
    // Once a login: the list starts afresh.
    m_global.Cache.m_cPositionListState[0] = false;
    m_global.Cache.SendPositionRequest(0);
}

// Clears the futures cache and the counters before the first request goes out.
// PositionRequestLimit then counts the lists that were taken, PositionRequestCount the replies so
// far, and OnFuturesSymbolList asks for the positions when the two meet.
void CGlobal::RequestFuturesSymbolLists()
{
    Cache.FuturesSymbols.clear();
    Cache.FuturesRoots.clear();
    Cache.ClearSymItems();
    PositionRequestLimit = 0;
    PositionRequestCount = 0;
    PositionsRequested = false;
    // Without this permission no list is requested, so no reply would ever set off the position
    // request; it is made at once.
    if (!GetStationPermission2()) {
        Services.RequestPositionsNow();
        return;
    }
    // Each list goes to the quote connections that serve its object, and
    // counts once when one of them took it.
    const LPCTSTR objects[] = {_T("-CMEFQUOTE-"), _T("-BMFBFL1.BR-")};
    const int lists = (StationCfg.RegionFlags & BrazilRegion) ? 2 : 1;
    for (int i = 0; i < lists; ++i) {
        CFuturesSymListRqstMsg request;
        request.Object = CStringA(objects[i]);
        if (SendToQuoteServer(&request, objects[i], 0, true))
            ++PositionRequestLimit;
    }
    // No connection took a list, so there is no reply to wait for.
    if (PositionRequestLimit == 0)
        Services.RequestPositionsNow();
    else if (MainWnd != nullptr)
        SetTimer(MainWnd, PositionRequestTimer, PositionRequestDelayMs, nullptr);
}

void CGlobal::OnFuturesSymbolList(const CFuturesSymListRplyMsg& reply)
{
    for (const CStringA& sym : reply.Syms)
        Cache.FuturesSymbols.insert(CString(sym));
    NoteFuturesExpiryYears(reply);
    for (const auto& item : reply.Items) {
        // The cache gets a copy of its own, since the reply is const and keeps its items. A root
        // that comes again replaces the earlier one.
        auto copy = std::make_unique<CSymItem>();
        *copy = *item;
        Cache.FuturesRoots[CString(item->Sym)] = std::move(copy);
    }
    // With two lists taken, the first reply makes the count 1 and the second makes it 2, which
    // asks for the positions. The roots of this reply are stored before that.
    if (++PositionRequestCount == PositionRequestLimit)
        Services.RequestPositionsNow();
}

// Cuts the contract month and year off a futures symbol. root is written even on false: it is the
// symbol itself when that is no future, and the base without its suffix when the base is too
// short.
bool CGlobal::GetFuturesRoot(const CString& symbol, CString& root) const
{
    root = symbol;
    if (!ParseFuturesSymbol(symbol, true))
        return false;
    const int lastDot = symbol.ReverseFind(_T('.'));
    // The base ends at the first dot and the suffix starts at the last one, so anything between
    // them is dropped.
    const CString suffix = lastDot < 0 ? CString() : symbol.Mid(lastDot);
    const int firstDot = symbol.Find(_T('.'));
    const CString base = firstDot < 0 ? symbol : symbol.Left(firstDot);
    const int n = base.GetLength();
    root = base;
    if (IsFuturesSpreadSymbol(symbol)) {
        root = base.Left(n - 6) + suffix;
        return true;
    }
    // A region's contracts lose three characters, the others two: "WINZ25.BR" becomes "WIN.BR" and
    // "ESZ5" becomes "ES". The default suffix is applied for this test only and is not added to
    // the root.
    if (HasRegionSuffix(ApplyDefaultSuffix(symbol))) {
        if (n <= 3)
            return false;
        root = base.Left(n - 3) + suffix;
        return true;
    }
    if (n <= 2)
        return false;
    root = base.Left(n - 2) + suffix;
    return true;
}

double CGlobal::GetTickIncrement(const CString& symbol) const
{
    CString root;
    if (GetFuturesRoot(symbol, root)) {
        const auto it = Cache.FuturesRoots.find(root);
        if (it != Cache.FuturesRoots.end())
            return it->second->TickInc;
    }
    // Reached for a symbol that is no future and for a root that no list has brought.
    return Settings.PriceInc;
}

void CGlobal::GetFuturesTickInfo(const CString& symbol, double& tickInc, int& decimals) const
{
    // Both stay 0 when the root is unknown; unlike GetTickIncrement, there is no fallback to the
    // settings.
    tickInc = 0;
    decimals = 0;
    CString root;
    if (!GetFuturesRoot(symbol, root))
        return;
    const auto it = Cache.FuturesRoots.find(root);
    if (it != Cache.FuturesRoots.end()) {
        tickInc = it->second->TickInc;
        decimals = it->second->Decimals;
    }
}

// A known letter decides alone. Any other letter, 'E' included, leaves it to the symbol's form,
// with futures tried before currency pairs, so a symbol that fits both is 'F'.
TCHAR CGlobal::DetectInstrumentType(const CString& symbol, TCHAR letter) const
{
    switch (letter) {
    case _T('B'):
    case _T('F'):
    case _T('O'):
    case _T('X'): return letter;
    default: break;
    }
    if (ParseFuturesSymbol(symbol, true))
        return _T('F');
    if (IsForexPairSymbol(symbol, true))
        return _T('X');
    return _T('E');
}
