// The chart view's loading: a chart from its settings section or a chart
// file (LoadChartFile, LoadFromSection) with its quote and chart requests
// sent again, the split and join of a symbol and its exchange, and the set
// of known spread names.
#include "FrontEnd/Chart/ChartView.h"

#include "FrontEnd/Chart/ChartSection.h"

#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "Platform/Core/Profile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cwchar>
#include <cwctype>

namespace {
// The leading ".\" ties the file to the current directory; the Windows profile calls look for a
// bare file name in the Windows directory instead.
constexpr LPCTSTR LastIni = L".\\$QelLast.ini";

// True for a text that closes with a dot and two ASCII capitals and has at least one character
// before the dot: "ABC.CA" passes, ".CA" (three characters) does not. The tests against 128 are
// needed since iswupper may accept capitals outside ASCII, depending on the locale.
bool EndsInCountry(const CString& text)
{
    const int n = text.GetLength();
    return n >= 4 && text[n - 3] == L'.' && iswupper(text[n - 2]) && iswupper(text[n - 1]) && text[n - 2] < 128
           && text[n - 1] < 128;
}

int ReadInt(const CString& section, LPCTSTR key, int fallback, const CString& file)
{
    return qel::chart::CSectionReader(section, file).Int(key, fallback);
}
} // namespace

// Both outputs are written before `full` is last read, so neither may be the same object as
// `full`. The result tells whether an exchange was found; if not, `symbol` holds the whole text
// and `exchange` is "*".
bool SplitSymbolExchange(const CString& full, CString& symbol, CString& exchange)
{
    symbol = full;
    exchange = L"*";
    const int n = full.GetLength();
    const int dot = full.ReverseFind(L'.');
    // One character after the last dot is the exchange: "MSFT.Q" has n 6 and dot 4, giving "MSFT"
    // and "Q". A text that starts with "=" is kept from this split, and the test of n comes first
    // so that an empty text is not indexed.
    if ((n == 0 || full[0] != L'=') && dot >= 1 && dot == n - 2) {
        symbol = full.Left(dot);
        exchange = full.Mid(dot + 1);
        return true;
    }
    // With a country suffix the exchange stands before it, and the suffix stays with the symbol:
    // "ABC.T.CA" has n 8 and a dot at 3, giving "ABC.CA" and "T". Requiring n above 5 leaves at
    // least one character for the symbol.
    if (EndsInCountry(full) && n > 5 && full[n - 5] == L'.') {
        symbol = full.Left(n - 5) + full.Right(3);
        exchange = full.Mid(n - 4, 1);
        return true;
    }
    return false;
}

bool LegAnswered(CStringA symbol, const CStringA& exchange, const CStringA& sym, char source)
{
    // A "?" in the leg's symbol stands for whichever source answered: "A?B" answered by Q is
    // compared as "AQB". The symbol is taken by value because it is rewritten here.
    if (source != 0)
        symbol.Replace('?', source);
    // Whatever follows "@" in the quote's symbol is left out of the comparison, which is otherwise
    // exact, case included.
    const int at = sym.Find('@');
    if ((at >= 0 ? sym.Left(at) : sym) != symbol)
        return false;
    // An empty or "*" exchange accepts any source, and a source of 0 fits any exchange. Otherwise
    // the exchange must be exactly that one character.
    return exchange.IsEmpty() || exchange == "*" || source == 0 || (exchange.GetLength() == 1 && exchange[0] == source);
}

bool LegAnswered(const CStringA& symbol, const CStringA& exchange, const CQuoteItem& item)
{
    return LegAnswered(symbol, exchange, item.Sym, item.Exchange);
}

// The reverse of SplitSymbolExchange: "ABC.CA" with T becomes "ABC.T.CA", and "MSFT" with Q
// becomes "MSFT.Q". A "*" is left off unless `always` is set, and then it goes at the very end,
// even after a country suffix.
CString GetFullSymbol(const CString& symbol, char exchange, bool always)
{
    if (symbol.IsEmpty() || exchange == 0)
        return symbol;
    if (exchange == '*' && !always)
        return symbol;
    // Going through unsigned char keeps a character above 127 from being sign-extended into a
    // different wide character.
    const wchar_t e = static_cast<wchar_t>(static_cast<unsigned char>(exchange));
    if (!EndsInCountry(symbol) || exchange == '*')
        return symbol + L"." + CString(e);
    const int at = symbol.GetLength() - 3;
    return symbol.Left(at) + L"." + CString(e) + symbol.Mid(at);
}

void CQELChartView::LoadSpreadNames()
{
    m_spreadNames.RemoveAll();
    // The map serves as a set: the values are empty strings, a repeated name overwrites its own
    // entry, and rows without a name are skipped.
    CSpreadRow::ReadDefinitions([this](const CSpreadRow& row) {
        if (!row.Name.IsEmpty())
            m_spreadNames.SetAt(row.Name, CString());
        return false;
    });
}

void CQELChartView::LoadChartFile(bool announce)
{
    try {
        // The old chart's registrations are given up first, while the overlay flag, the spread
        // flag and the request still describe it. Once the lines below overwrite them, the old
        // symbol could no longer be named for release.
        if (m_bOverlay)
            DeregisterOverlayPair();
        if (m_bSpread) {
            DeregisterSpreadLegs();
            DeregisterPair2();
        } else if (!m_chartRqst.Sym.IsEmpty()) {
            AddDebugLine(L"----Deregistering Chart Quote ----");
            ReleaseQuote(FullSymbolOf(CString(m_chartRqst.Sym), m_chartRqst.Exch));
        }
        const CString& file = m_strSettingsFile;
        const CString& section = m_strSettingsSection;
        CString symbol = GetPrivateProfileString(section, L"ChartRqstSym", L"", file).Left(63);
        const CString exchange = GetPrivateProfileString(section, L"ChartRqstExch", L"", file);
        m_chartRqst.Exch = exchange.IsEmpty() ? 0 : static_cast<char>(exchange[0]);
        LoadRequestDialogSettings(section, file);
        if (symbol.IsEmpty()) {
            m_chartRqst.Sym.Empty();
            PostSymbolEntry();
            return;
        }
        // The symbol goes in before ReadChartRequest, which reads the spread flag settled here to
        // decide whether an overlay may be loaded.
        if (!TakeChartSymbol(symbol)) {
            PostSymbolEntry();
            return;
        }
        ReadChartRequest(section, file, RGB(0, 0, 0));
        if (ValidateChartRequest(m_chartRqst)) {
            RegisterLoadedQuote(L"LoadChartFile");
            RegisterLoadedChart(L"LoadChartFile");
        }
        if (announce)
            SendLinkMessage(CString(m_chartRqst.Sym), m_chartRqst.Exch);
        // Reached even when validation turned the request down, so the kind and the keys follow
        // the loaded settings although nothing was registered.
        TakeLoadedKind();
    } catch (...) {
        AddDebugLine(L"TRY CATCH Called in LoadChartFile!");
    }
}

// The symbol comes from `symbolText` if given, else from the saved section, unless the frame's own
// section is Chart-0. With neither, the request's symbol is emptied and the symbol entry is
// posted. A settings file ending in "chr" (lower case only) goes to LoadChartFile instead, and
// `symbolText` is then not used.
void CQELChartView::LoadFromSection(const CString& symbolText)
{
    try {
        if (m_strSettingsFile.Right(3) == L"chr") {
            LoadChartFile(false);
            return;
        }
        const int saved = ReadInt(m_strSettingsSection, L"Saved", 0, m_strSettingsFile);
        CString symbol;
        if (!symbolText.IsEmpty()) {
            // Pointing the members themselves at this section makes the dialog settings and the
            // chart request below come from it too; only the symbol and its exchange come from the
            // text.
            m_strSettingsFile = LastIni;
            m_strSettingsSection = L"Chart-0";
            CString exchange;
            SplitSymbolExchange(symbolText, symbol, exchange);
            m_chartRqst.Exch = exchange.IsEmpty() ? '*' : static_cast<char>(exchange[0]);
        } else if (saved != 0 && FrameSection() != L"Chart-0") {
            symbol = GetPrivateProfileString(m_strSettingsSection, L"ChartRqstSym", L"", m_strSettingsFile).Left(63);
            const CString exchange =
                GetPrivateProfileString(m_strSettingsSection, L"ChartRqstExch", L"", m_strSettingsFile);
            m_chartRqst.Exch = exchange.IsEmpty() ? 0 : static_cast<char>(exchange[0]);
        }
        LoadRequestDialogSettings(m_strSettingsSection, m_strSettingsFile);
        if (symbol.IsEmpty()) {
            m_chartRqst.Sym.Empty();
            PostSymbolEntry();
            return;
        }
        if (!TakeChartSymbol(symbol))
            return;
        ReadChartRequest(m_strSettingsSection, m_strSettingsFile, RGB(50, 50, 50));
        if (!m_chartRqst.Sym.IsEmpty()) {
            AddDebugLine(L"----Deregistering Chart Quote ----");
            ReleaseQuote(FullSymbolOf(CString(m_chartRqst.Sym), m_chartRqst.Exch));
        }
        if (ValidateChartRequest(m_chartRqst)) {
            RegisterLoadedQuote(L"LoadFromSection");
            RegisterLoadedChart(L"LoadFromSection");
        }
        TakeLoadedKind();
    } catch (...) {
        AddDebugLine(L"TRY CATCH Called in LoadFromSection!");
    }
}

void CQELChartView::PostSymbolEntry()
{
    // Posted, not sent: the message waits in the queue until the current handler has returned, so
    // it does not run in the middle of a load. Without a window nothing is posted.
    if (GetSafeHwnd() != nullptr)
        PostMessage(WM_USER + 1);
}

bool CQELChartView::TakeChartSymbol(CString symbol)
{
    // A leading "&" marks a spread, stored with "~" in place of ":", so "&A~B" is checked and
    // loaded as "A:B". The caller must pass a text that is not empty. When the spread is refused,
    // the request keeps its former symbol.
    if (symbol[0] == L'&') {
        symbol.Delete(0);
        symbol.Replace(L'~', L':');
        if (!CheckSpread(symbol) || !LoadSpread(symbol))
            return false;
        m_chartRqst.Sym = CStringA(symbol);
    } else {
        m_bSpread = false;
        m_strSpreadName.Empty();
        m_strSpreadLeg1.Empty();
        m_strSpreadLeg2.Empty();
        m_chartRqst.Sym = CStringA(symbol);
    }
    return true;
}

void CQELChartView::ReadChartRequest(const CString& section, const CString& file, COLORREF overlayDefault)
{
    m_bOverlay = false;
    m_strOverlaySym.Empty();
    m_strOverlayExch.Empty();
    // A spread takes no overlay: the flag and names cleared above stay so, whatever the section
    // holds.
    if (!m_bSpread) {
        RemoveOverlay();
        if (ReadInt(section, L"OL", 0, file) != 0) {
            const CString overlay = GetPrivateProfileString(section, L"OLSymbol", L"", file).Left(63);
            if (!overlay.IsEmpty()) {
                m_bOverlay = true;
                m_strOverlaySym = overlay;
                m_nOverlayTicks = 0;
                m_bOverlayLeft = ReadInt(section, L"OLLeft", 1, file) != 0;
                TCHAR buffer[255] = {};
                CString fallback;
                fallback.Format(L"%d %d %d", GetRValue(overlayDefault), GetGValue(overlayDefault),
                                GetBValue(overlayDefault));
                m_clrOverlay = GetPrivateProfileColor(section, L"OLColor", fallback, buffer, 255, file);
            }
        }
    }
    m_nChartType = ReadInt(section, L"ChartType", ChartTick, file);
    // The zoom is kept in the file as a whole number of hundred-thousandths, since ReadInt yields
    // only integers: the default 30000 becomes 0.3.
    m_dlgChartProp.m_dZoomPointsPerPixel = ReadInt(section, L"ZoomPointsPerPixel", 30000, file) / 100000.0;
    m_chartRqst.RqstFields = ReadInt(section, L"ChartRqstFields", 1, file);
    m_chartRqst.Duration = ReadInt(section, L"ChartRqstDuration", 1, file);
    m_chartRqst.StartTime = CStringA(GetPrivateProfileString(section, L"ChartRqstStartTime", L"", file).Left(14));
    m_chartRqst.EndTime = CStringA(GetPrivateProfileString(section, L"ChartRqstEndTime", L"", file).Left(14));
    m_chartRqst.Granularity = ReadInt(section, L"ChartRqstGranularity", 3, file);
    m_chartRqst.Interval = ReadInt(section, L"ChartRqstInterval", 1, file);
    // For a live chart the stored start and end times just read are replaced by today's, so it
    // does not reopen on the day it was saved. A kind other than tick, intraday or daily sets all
    // three live flags and is treated likewise. A live daily chart gets TodayStart at both ends.
    const bool live = (m_nChartType == ChartTick && m_bTsLive) || (m_nChartType == ChartIntraday && m_bBsLive);
    if (m_nChartType != ChartTick && m_nChartType != ChartIntraday && m_nChartType != ChartDaily) {
        m_bTsLive = m_bBsLive = m_bDsLive = true;
        m_chartRqst.StartTime = TodayStart();
        m_chartRqst.EndTime = TodayEnd();
    } else if (live) {
        m_chartRqst.StartTime = TodayStart();
        m_chartRqst.EndTime = TodayEnd();
    } else if (m_nChartType == ChartDaily && m_bDsLive) {
        m_chartRqst.StartTime = TodayStart();
        m_chartRqst.EndTime = TodayStart();
    }
    m_bBarLine = ReadInt(section, L"BarLine", 0, file) != 0;
    m_bPercent = ReadInt(section, L"Percent", 0, file) != 0;
    m_nBarType = ReadInt(section, L"BarType", 1, file);
    // Figures of the former symbol must not carry over: TakeMainReadouts subtracts the previous
    // close from each new last and judges the tick's direction against the last before it.
    m_dPrevClose = m_dOverlayPrevClose = 0;
    m_dTradePoint = 0;
    m_main.last = 0;
    m_chartRqst.MinItems = GetRequestItemCount();
    m_chartRqst.RecordId = 0;
    m_chartRqst.RqstType = '<';
    m_chartRqst.Id.Empty();
}

// Every chart kind draws live bars from the quotes: a loaded chart asks for
// its symbol's quote (its snapshot and its updates) along with its chart.
void CQELChartView::RegisterLoadedQuote(LPCTSTR from)
{
    AddDebugLine(CString(L"++++Registering New Quote ++++ From ") + from + L":" + CString(m_chartRqst.Sym));
    RegisterChartQuote(CString(m_chartRqst.Sym), CString(static_cast<wchar_t>(m_chartRqst.Exch)));
}

void CQELChartView::RegisterLoadedChart(LPCTSTR from)
{
    // A spread not drawn as a bar line sends no chart request and leaves the flags below as they
    // were; its quote has already been registered by the caller.
    if (m_bSpread && !m_bBarLine)
        return;
    AddDebugLine(CString(L"++++Registering New Chart++++ From ") + from);
    if (m_chartRqst.Granularity != 1)
        m_bDataReceived = false;
    m_bReady = false;
    // The reply names the chart by the request last switched to: the
    // loaded one, not one asked before it.
    m_switchRqst = m_chartRqst;
    SendRequest(m_chartRqst);
}

void CQELChartView::TakeLoadedKind()
{
    const CString symbol(m_chartRqst.Sym);
    // The quote and chart keys are always equal after a load; an exchange of "*" gives the bare
    // symbol.
    m_strQuoteKey = m_strChartKey = m_chartRqst.Exch == '*' ? symbol : FullSymbolOf(symbol, m_chartRqst.Exch);
    // Current and pending values are set together, here and below, so no switch chosen before the
    // load is left pending against the new chart.
    m_nChartKind = m_nPendingChartKind = m_nChartType;
    m_nChartKindBarType = m_nPendingBarType = m_nBarType;
    int units = m_chartRqst.Interval;
    if (m_nChartType == ChartDaily) {
        const int g = m_chartRqst.Granularity;
        // A daily chart takes its units from the granularity, not the interval: 5 gives 1, 6 gives
        // 7, 7 gives 12, and any other value keeps the units already in force.
        units = g == 5 ? 1 : g == 6 ? 7 : g == 7 ? 12 : m_nChartKindUnits;
    }
    m_nChartKindUnits = m_nPendingUnits = units;
    m_nChartKindPercent = m_nPendingPercent = m_bPercent ? 1 : 0;
    m_strTrendSymbol = m_strPendingTrendSymbol = m_strChartKey;
}
