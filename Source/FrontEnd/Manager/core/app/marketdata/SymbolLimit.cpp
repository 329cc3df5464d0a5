// A station may be entitled to watch only so many symbols at a time. While
// the limit is enforced, symbols already subscribed pass, new ones are
// admitted while the subscribed and recently admitted ones stay below the
// limit, and the rest are refused. An admitted symbol is remembered until
// its subscription shows in the cache or ten seconds pass without a request.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "Platform/Gui/WinUser.h"

#include <vector>

namespace {
constexpr UINT IDS_SYMBOL_LIMIT_CLIENT = 6089;
constexpr UINT IDS_SYMBOL_LIMIT_BOX = 6593;
constexpr UINT IDS_SYMBOL_LIMIT_CAPTION = 6594;
constexpr int SymbolLimitCode = 90001;
constexpr int SymbolLimitClientKind = 143;
constexpr __time64_t AdmittedSeconds = 9;
} // namespace

void CGlobal::PurgeAdmittedSymbols()
{
    const __time64_t now = Now();
    CMap<CString, LPCWSTR, __int64, __int64>& admitted = Cache.m_mapQuoteRqstPending;
    std::vector<CString> gone;
    CString value;
    for (POSITION pos = admitted.GetStartPosition(); pos != nullptr;) {
        CString key;
        __int64 when = 0;
        admitted.GetNextAssoc(pos, key, when);
        if (Cache.m_mapQuoteSubscribed.Lookup(key, value) || now - when > AdmittedSeconds)
            gone.push_back(key);
    }
    for (const CString& key : gone)
        admitted.RemoveKey(key);
}

namespace {
// Whether one more symbol may come in; the admitted map takes its time.
bool Admit(CGlobal& global, const CString& key, __time64_t now)
{
    CString value;
    if (global.Cache.m_mapQuoteSubscribed.Lookup(key, value))
        return true;
    CMap<CString, LPCWSTR, __int64, __int64>& admitted = global.Cache.m_mapQuoteRqstPending;
    __int64 when = 0;
    if (admitted.Lookup(key, when)) {
        admitted.SetAt(key, now);
        return true;
    }
    const long long watched = static_cast<long long>(admitted.GetCount()) + global.Cache.m_mapQuoteSubscribed.GetCount();
    if (watched >= global.StationCfg.GetSymbolLimit())
        return false;
    admitted.SetAt(key, now);
    return true;
}

CString KeyOf(const CStringA& symbol)
{
    const int at = symbol.Find('@');
    return CString(at >= 0 ? symbol.Left(at) : symbol);
}
} // namespace

void CGlobal::ApplySymbolLimit(CQuoteRqstMsg& request, CBaseFrame* frame)
{
    if (!StationCfg.IsSymbolLimitEnforced())
        return;
    PurgeAdmittedSymbols();
    const __time64_t now = Now();
    int admitted = 0;
    int refused = 0;
    std::vector<CStringA> kept;
    CString value;
    __int64 when = 0;
    for (const CStringA& symbol : request.Syms) {
        const CString key = KeyOf(symbol);
        const bool known = Cache.m_mapQuoteSubscribed.Lookup(key, value) || Cache.m_mapQuoteRqstPending.Lookup(key, when);
        if (Admit(*this, key, now)) {
            admitted += known ? 0 : 1;
            kept.push_back(symbol);
        } else {
            ++refused;
        }
    }
    request.RemoveAllSyms();
    request.Syms = std::move(kept);
    if (refused == 0)
        return;
    CString text;
    text.Format(LoadResString(IDS_SYMBOL_LIMIT_BOX).GetString(), admitted, admitted + refused);
    CWnd* owner = CWnd::FromHandle(frame != nullptr ? frame->GetSafeHwnd() : MainWindow());
    ShowAppMessageBox(owner, text, LoadResString(IDS_SYMBOL_LIMIT_CAPTION), MB_OK | MB_ICONWARNING);
}

bool CGlobal::CheckSymbolLimit(const CString& symbol)
{
    if (!StationCfg.IsSymbolLimitEnforced())
        return false;
    PurgeAdmittedSymbols();
    if (Admit(*this, symbol, Now()))
        return false;
    CGeneralMsg notice;
    notice.Action = SymbolLimitCode;
    notice.Value = CStringA(LoadResString(IDS_SYMBOL_LIMIT_CLIENT));
    CStringA encoded;
    if (notice.QelEncode(encoded)) {
        notice.RawMsg.Assign(encoded.GetString(), encoded.GetLength());
        SendToClientsOfType(&notice, SymbolLimitClientKind, 0);
    }
    return true;
}
