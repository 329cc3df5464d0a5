// The Level I window's quote bar: the quote row of its symbol as a one-item
// report list whose texts and colours are asked for while it paints.
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"

#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Manager/framework/controls/ControlMessages.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneIds.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/GlobalMemory.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cwchar>

namespace {

constexpr COLORREF DefaultText = RGB(230, 230, 230), DefaultBack = RGB(24, 24, 24);
constexpr COLORREF UpText = RGB(64, 255, 64), DownText = RGB(255, 72, 72);
constexpr COLORREF NewHigh = RGB(255, 255, 0), NewLow = RGB(0, 128, 255);
constexpr COLORREF AlertBack = RGB(255, 104, 32), AlertText = RGB(255, 255, 255);
constexpr COLORREF BuyBack = RGB(0, 128, 255), SellBack = RGB(255, 0, 0);
constexpr COLORREF BuyDayBack = RGB(0, 0, 255), SellDayBack = RGB(255, 0, 255);
constexpr COLORREF OpgBack = RGB(255, 255, 0);
constexpr COLORREF White = RGB(255, 255, 255), Black = RGB(0, 0, 0);
constexpr COLORREF FrameUp = RGB(0, 255, 0), FrameDown = RGB(255, 0, 0);
constexpr int MemWidth = 256, MemHeight = 64;
constexpr int IconWidth = SwAlertIconWidth, IconStep = SwAlertIconStep;

enum Col {
    Sym = 0, Last = 1, Chg = 2, Bid = 3, Ask = 4, Size = 5, High = 6, Low = 7, Vol = 8, PctChg = 9, Open = 10,
    LastSz = 11, Alerts = 12, Updated = 13, LastTrend = 14, QuoteTrend = 15, Close = 16, TrdSz1 = 17, TrdSz2 = 18,
    Spread = 19, OpnChg = 20, PctOpnChg = 21, OpgBid = 22, OpgAsk = 23, BidSz = 24, AskSz = 25
};

// Title string, alignment; id 0 is the fixed "Spread".
struct ColumnDef {
    UINT title;
    int format;
};
constexpr ColumnDef Columns[CL1QuoteDlgBar::ColumnCount] = {
    {2619, LVCFMT_LEFT}, {2834, LVCFMT_RIGHT}, {2835, LVCFMT_RIGHT}, {7333, LVCFMT_RIGHT}, {7334, LVCFMT_RIGHT},
    {2609, LVCFMT_CENTER}, {2838, LVCFMT_RIGHT}, {2839, LVCFMT_RIGHT}, {2840, LVCFMT_RIGHT}, {2841, LVCFMT_RIGHT},
    {2842, LVCFMT_RIGHT}, {2843, LVCFMT_RIGHT}, {2623, LVCFMT_LEFT}, {2741, LVCFMT_RIGHT}, {2844, LVCFMT_LEFT},
    {2845, LVCFMT_LEFT}, {2612, LVCFMT_RIGHT}, {2846, LVCFMT_RIGHT}, {2847, LVCFMT_RIGHT}, {0, LVCFMT_RIGHT},
    {2849, LVCFMT_RIGHT}, {2850, LVCFMT_RIGHT}, {2851, LVCFMT_RIGHT}, {2852, LVCFMT_RIGHT}, {2853, LVCFMT_RIGHT},
    {2854, LVCFMT_RIGHT}};

bool Near(double a, double b) { return a - b < CQuoteInfo::Tolerance && b - a < CQuoteInfo::Tolerance; }

// 'U' up, 'D' down, anything else neither.
int Direction(char c) { return c == 'U' || c == '+' ? 1 : c == 'D' || c == '-' ? -1 : 0; }

COLORREF InvertBlue(COLORREF colour) { return colour ^ 0xFF0000; }

int Copy(const CString& text, wchar_t* buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    const int n = std::min(text.GetLength(), size - 1);
    std::wmemcpy(buffer, text.GetString(), static_cast<std::size_t>(n));
    buffer[n] = 0;
    return n;
}

CString Percent(double change, double base)
{
    CString text;
    text.Format(_T("%.2f"), Near(base, 0) ? 0.0 : change * 100 / base);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CL1QuoteDlgBar, CQelDlgBar)
    ON_WM_SIZE()
    ON_MESSAGE(WM_RELAYOUT, &CL1QuoteDlgBar::OnHeaderRelayout)
    ON_NOTIFY(LVN_GETDISPINFO, IDC_L1_QUOTE_LIST, &CL1QuoteDlgBar::OnGetDispInfo)
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_L1_QUOTE_LIST, &CL1QuoteDlgBar::OnCustomDraw)
    ON_NOTIFY(NM_CLICK, IDC_L1_QUOTE_LIST, &CL1QuoteDlgBar::OnClick)
    ON_NOTIFY(LVN_BEGINDRAG, IDC_L1_QUOTE_LIST, &CL1QuoteDlgBar::OnBeginDrag)
END_MESSAGE_MAP()

CL1QuoteDlgBar::CL1QuoteDlgBar()
{
    for (int i = 0; i < 27; ++i)
        ColumnOrder[i] = i;
}

CL1QuoteDlgBar::~CL1QuoteDlgBar()
{
    if (m_oldBitmap != nullptr && m_memDc.GetSafeHdc() != nullptr)
        m_memDc.SelectObject(m_oldBitmap);
}

// ------------------------------------------------------------ creation

BOOL CL1QuoteDlgBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    if (!CQelDlgBar::Create(pParentWnd, nIDTemplate, nStyle, nID))
        return FALSE;
    GetClientRect(&m_barRect);
    if (CDC* dc = GetDC()) {
        if (m_memDc.CreateCompatibleDC(dc) && m_memBitmap.CreateCompatibleBitmap(dc, MemWidth, MemHeight))
            m_oldBitmap = m_memDc.SelectObject(&m_memBitmap);
        ReleaseDC(dc);
    }
    if (!m_list.SubclassDlgItem(IDC_L1_QUOTE_LIST, this))
        return TRUE;
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_HEADERDRAGDROP);
    m_list.SetBkColor(DefaultBack);
    m_list.SetTextColor(DefaultText);
    m_list.SetTextBkColor(DefaultBack);
    // The font's face stays as written; the platform draws it with its
    // stand-in face.
    LOGFONT font{};
    bool read = false;
    if (m_frame != nullptr) {
        if (CDC* dc = GetDC()) {
            read = ReadProfileFont(m_frame->SectionName, m_frame->Global().LastStateIni, font, dc->GetSafeHdc(), _T(""));
            ReleaseDC(dc);
        }
    }
    if (!read) {
        if (CFont* current = m_list.GetFont())
            current->GetLogFont(&font);
    }
    m_font.DeleteObject();
    if (m_font.CreateFontIndirect(&font))
        m_list.SetFont(&m_font);
    if (m_frame != nullptr)
        m_list.InsertItem(LVIF_TEXT | LVIF_PARAM, 0, LPSTR_TEXTCALLBACK, 0, 0, 0,
                          reinterpret_cast<LPARAM>(&m_frame->Row()));
    m_list.GetWindowRect(&m_listRect);
    ScreenToClient(&m_listRect);
    if (m_list.Header().GetSafeHwnd() != nullptr) {
        m_list.Header().GetWindowRect(&m_headerRect);
        ScreenToClient(&m_headerRect);
    }
    m_list.ModifyStyle(0, LVS_NOSCROLL);
    m_list.ShowScrollBar(SB_BOTH, FALSE);
    // The default layout until the window's settings set theirs.
    SetupColumns(false);
    return TRUE;
}

void CL1QuoteDlgBar::Reset()
{
    RedrawRow();
}

// ------------------------------------------------------------- columns

int CL1QuoteDlgBar::UsableWidth() const
{
    return m_listRect.Width() - 2 * GetSystemMetrics(SM_CXEDGE);
}

void CL1QuoteDlgBar::DefaultWidths(int usable, int (&widths)[ColumnCount])
{
    const int h = std::max(0, usable) / 9, r = std::max(0, usable) % 9;
    const int first[9] = {h, h + 4, h - 4, h - 1, h - 1, h + 4, h - 1, h - 1, h + r};
    for (int i = 0; i < ColumnCount; ++i)
        widths[i] = i < 9 ? std::max(0, first[i]) : 0;
}

CString CL1QuoteDlgBar::ColumnTitle(int index) const
{
    if (index < 0 || index >= ColumnCount)
        return CString();
    return Columns[index].title == 0 ? CString(_T("Spread")) : LoadResString(Columns[index].title);
}

void CL1QuoteDlgBar::SetupColumns(bool reset)
{
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    for (int n = m_list.Header().GetItemCount(); n > 0; --n)
        m_list.DeleteColumn(0);
    m_layoutReady = false;
    int widths[ColumnCount];
    DefaultWidths(UsableWidth(), widths);
    bool saved = false;
    if (!reset && m_frame != nullptr)
        saved = GetPrivateProfileInt(m_frame->SectionName, _T("WindowPosSaved"), 0, m_frame->Global().LastStateIni) != 0;
    for (int i = 0; i < ColumnCount; ++i) {
        const int width = saved ? std::max(0, ColumnWidths[i]) : widths[i];
        m_list.InsertColumn(i, ColumnTitle(i), Columns[i].format, width, i);
        ColumnWidths[i] = width;
    }
    // An order that is no arrangement of the 26 columns is refused by the
    // list, which keeps them in index order.
    if (!m_list.SetColumnOrderArray(ColumnCount, ColumnOrder))
        for (int i = 0; i < ColumnCount; ++i)
            ColumnOrder[i] = i;
    ColumnOrder[FillerColumn] = FillerColumn;
    m_list.InsertColumn(FillerColumn, CString(), LVCFMT_LEFT, 70, FillerColumn);
    // Every cell's text is asked for while the list paints.
    if (m_list.GetItemCount() > 0)
        for (int i = 1; i < ColumnCount; ++i)
            m_list.SetItemText(0, i, LPSTR_TEXTCALLBACK);
    m_layoutReady = true;
    m_list.Header().ResizeLastColumn();
    m_list.Header().SetOwnerDrawn(true);
    HideScrollBars();
}

void CL1QuoteDlgBar::ReadColumnLayout()
{
    if (m_list.GetSafeHwnd() == nullptr || m_list.Header().GetItemCount() != ColumnCount + 1)
        return;
    m_list.GetColumnOrderArray(ColumnOrder, ColumnCount + 1);
    for (int i = 0; i < ColumnCount; ++i)
        ColumnWidths[i] = m_list.GetColumnWidth(i);
}

int CL1QuoteDlgBar::ColumnWidth(int index) const
{
    if (index < 0 || index >= ColumnCount)
        return 0;
    if (m_layoutReady && m_list.GetSafeHwnd() != nullptr)
        return m_list.GetColumnWidth(index);
    return ColumnWidths[index];
}

void CL1QuoteDlgBar::SetColumnWidth(int index, int width)
{
    if (index < 0 || index >= ColumnCount)
        return;
    ColumnWidths[index] = std::max(0, width);
    if (m_layoutReady && m_list.GetSafeHwnd() != nullptr) {
        m_list.SetColumnWidth(index, ColumnWidths[index]);
        ResizeLastColumn();
    }
}

void CL1QuoteDlgBar::ResizeLastColumn()
{
    if (m_list.Header().GetSafeHwnd() != nullptr)
        m_list.Header().ResizeLastColumn();
    HideScrollBars();
}

void CL1QuoteDlgBar::HideScrollBars()
{
    if (GetSafeHwnd() != nullptr)
        ShowScrollBar(SB_BOTH, FALSE);
    if (m_list.GetSafeHwnd() != nullptr)
        m_list.ShowScrollBar(SB_BOTH, FALSE);
}

void CL1QuoteDlgBar::OnSize(UINT nType, int cx, int cy)
{
    CQelDlgBar::OnSize(nType, cx, cy);
    if (GetSafeHwnd() == nullptr)
        return;
    ShowScrollBar(SB_BOTH, FALSE);
    if (m_list.GetSafeHwnd() == nullptr || m_list.Header().GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int delta = client.Width() - m_barRect.Width();
    m_list.SetWindowPos(nullptr, m_listRect.left, m_listRect.top, std::max(0, m_listRect.Width() + delta),
                        m_listRect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    m_list.Header().SetWindowPos(nullptr, m_headerRect.left, m_headerRect.top,
                                 std::max(0, m_headerRect.Width() + delta), m_headerRect.Height(),
                                 SWP_NOZORDER | SWP_NOACTIVATE);
    ResizeLastColumn();
}

LRESULT CL1QuoteDlgBar::OnHeaderRelayout(WPARAM, LPARAM)
{
    if (m_layoutReady) {
        m_list.Header().ResizeLastColumn();
        ShowScrollBar(SB_BOTH, FALSE);
    }
    return 0;
}

// ---------------------------------------------------------------- texts

int CL1QuoteDlgBar::CellText(int column, wchar_t* buffer, int size) const
{
    if (buffer == nullptr || size <= 0)
        return 0;
    buffer[0] = 0;
    if (m_frame == nullptr)
        return 0;
    const CSwRow& row = m_frame->Row();
    if (column == Sym)
        return Copy(row.Symbol, buffer, size);
    const CQuoteInfo* q = row.Quote;
    if (q == nullptr || row.Symbol.IsEmpty())
        return 0;
    const bool trade = (row.State & CSwRow::TradeEntitled) != 0;
    const bool quote = (row.State2 & CSwRow::QuoteEntitled) != 0;
    const CGlobal& global = m_frame->Global();
    const CSettings& settings = global.Settings;
    // Absent values (negative) show nothing.
    const auto price = [&](double value) { return value < 0 ? CString() : global.FormatPrice(value); };
    const auto size1 = [&](int value) { return value < 0 ? CString() : ConvertSize(value, settings.SizeHundreds, false); };
    const auto change = [&](double value) {
        return QuoteToString(value, false, settings.Precision, 0, false, settings.MinPrecision);
    };
    CString text;
    switch (column) {
    case Last:
        if (!trade || q->LastPrice < 0)
            break;
        text = price(q->LastPrice);
        if (settings.ShowLastTick && Direction(q->LastTick) != 0)
            text = (Direction(q->LastTick) > 0 ? _T("+ ") : _T("- ")) + text;
        if (q->AltLast > 0)
            text += _T("*");
        break;
    case Chg: if (trade) text = change(q->Change); break;
    case Bid: if (quote) text = price(q->BidPrice); break;
    case Ask: if (quote) text = price(q->AskPrice); break;
    case Size:
        if (quote)
            text = size1(std::max(0, q->BidSize)) + _T("x") + size1(std::max(0, q->AskSize));
        break;
    case High: if (trade) text = price(q->HighPrice); break;
    case Low: if (trade) text = price(q->LowPrice); break;
    case Vol: if (trade && q->CumVolume >= 0) text = global.FormatVolume(static_cast<UINT>(q->CumVolume)); break;
    case PctChg: if (trade) text = Percent(q->Change, std::max(0.0, q->ClosePrice)); break;
    case Open: if (trade) text = price(q->OpenPrice); break;
    case LastSz: if (trade) text = size1(q->LastSize); break;
    case Updated: if (trade || quote) text = qel::AnsiToWide(q->UpdateTime); break;
    case Close: if (trade) text = price(q->ClosePrice); break;
    case TrdSz1:
        if (trade && q->LastPrice >= 0)
            text.Format(_T("%s  %s"), ConvertSizeWithS(std::max(0, q->LastSize)).GetString(),
                        global.FormatPrice(q->LastPrice).GetString());
        break;
    case Spread: if (quote) text = global.FormatPriceEx(q->Spread, settings.Precision); break;
    case OpnChg: if (trade) text = change(q->OpenChange); break;
    case PctOpnChg: if (trade) text = Percent(q->OpenChange, std::max(0.0, q->OpenPrice)); break;
    case OpgBid:
    case OpgAsk:
        if (quote && row.Alert != nullptr) {
            const double value = column == OpgBid ? row.Alert->MocPrice1 : row.Alert->MocPrice2;
            if (!Near(value, 0))
                text = global.FormatPriceEx(value, settings.Precision);
        }
        break;
    case BidSz: if (quote) text = size1(q->BidSize); break;
    case AskSz: if (quote) text = size1(q->AskSize); break;
    default: break;
    }
    return Copy(text, buffer, size);
}

CString CL1QuoteDlgBar::RowText() const
{
    CString text;
    if (m_list.GetSafeHwnd() == nullptr || m_list.Header().GetItemCount() != ColumnCount + 1) {
        wchar_t cell[64];
        CellText(Sym, cell, 64);
        return cell;
    }
    int order[ColumnCount + 1];
    if (!m_list.GetColumnOrderArray(order, ColumnCount + 1))
        return text;
    for (int column : order) {
        if (column >= ColumnCount || m_list.GetColumnWidth(column) <= 0)
            continue;
        wchar_t cell[256];
        if (CellText(column, cell, 256) == 0)
            continue;
        if (!text.IsEmpty())
            text += _T("  ");
        text += cell;
    }
    return text;
}

void CL1QuoteDlgBar::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    if ((info->item.mask & LVIF_TEXT) != 0 && info->item.pszText != nullptr)
        CellText(info->item.iSubItem, info->item.pszText, info->item.cchTextMax);
    *pResult = 0;
}

// -------------------------------------------------------------- colours

CL1QuoteDlgBar::CellColours CL1QuoteDlgBar::SubItemColours(int column) const
{
    CellColours c{DefaultText, DefaultBack};
    if (m_frame == nullptr)
        return c;
    const CLevelOneFrame& f = *m_frame;
    const CSwRow& row = f.Row();
    const CQuoteInfo* q = row.Quote;
    if (q == nullptr)
        return c;
    const bool noEvent = column == LastTrend || column == QuoteTrend || column == CL1QuoteDlgBar::FillerColumn;
    const int imbalance = row.IndicatorCode(CSwRow::ImbalanceField), day = row.IndicatorCode(CSwRow::DayField);
    const bool openZero = q->OpenPrice < CQuoteInfo::Tolerance;
    bool event = true;
    if (f.HiliteAlerts && row.Counters[CSwRow::AlertCounter] > 0)
        c = {AlertText, AlertBack};
    else if (f.HiliteBuy && imbalance == 1)
        c = {White, BuyBack};
    else if (f.HiliteSell && imbalance == 2)
        c = {White, SellBack};
    else if (f.HiliteOpgInd && row.IndicatorCode(CSwRow::OpenField) != 0 && openZero)
        c = {Black, OpgBack};
    else if (f.HiliteBuyDay && day == 1)
        c = {White, BuyDayBack};
    else if (f.HiliteSellDay && day == 2)
        c = {White, SellDayBack};
    else
        event = false;
    if (event && noEvent) {
        c = {DefaultText, DefaultBack};
        event = false;
    }
    if (event) {
        c.Event = true;
        return c;
    }
    if (row.State & CSwRow::NoHighlight1) {
        if (column == Sym)
            c.Text = InvertBlue(DefaultText);
        return c;
    }
    const bool plain = (row.State & CSwRow::NoHighlight2) != 0;
    // Up or down by the Hilite style; nothing for no direction.
    const auto upDown = [&](int direction) {
        if (direction == 0)
            return;
        const bool up = direction > 0;
        if (f.Hilite == 1)
            c = {White, up ? RGB(0, 64, 0) : RGB(64, 0, 0)};
        else if (f.Hilite == 3)
            c.Text = up ? UpText : DownText;
        else
            c = {up ? Black : White, up ? RGB(0, 255, 0) : RGB(255, 0, 0)};
    };
    const auto textByDirection = [&](int direction) {
        if (direction != 0)
            c.Text = direction > 0 ? UpText : DownText;
    };
    const auto lit = [&](bool option, CSwRow::Counter counter) {
        return option && (!f.FiniteHilite || row.Counters[counter] > 0);
    };
    if (f.HiliteType == 3) {
        switch (column) {
        case Sym:
            if (f.HiliteSymbol)
                textByDirection(Direction(row.NetDirection));
            break;
        case Last:
        case TrdSz1:
            if (plain)
                break;
            if (lit(f.HiliteLast, CSwRow::LastCounter))
                upDown(Direction(q->LastTick));
            else if (openZero)
                c.Text = InvertBlue(DefaultText);
            break;
        case Bid:
            if (!plain && lit(f.HiliteBidAsk, CSwRow::BidCounter))
                upDown(Direction(q->BidTick));
            break;
        case Ask:
            if (!plain && lit(f.HiliteBidAsk, CSwRow::AskCounter))
                upDown(Direction(q->AskTick));
            break;
        case High:
            if (!plain && f.HiliteHiLow && row.Counters[CSwRow::HighCounter] > 0)
                upDown(1);
            break;
        case Low:
            if (!plain && f.HiliteHiLow && row.Counters[CSwRow::LowCounter] > 0)
                upDown(-1);
            break;
        case Chg:
        case PctChg: textByDirection(Direction(row.NetDirection)); break;
        case OpnChg:
        case PctOpnChg: textByDirection(Direction(row.OpenDirection)); break;
        default: break;
        }
    } else if (f.HiliteType == 2 && column != Alerts && column != LastTrend && column != QuoteTrend
               && column != FillerColumn) {
        const int high = row.Counters[CSwRow::HighCounter], low = row.Counters[CSwRow::LowCounter];
        if (f.HiliteHiLow && high != low) {
            const COLORREF colour = high > low ? NewHigh : NewLow;
            if (f.Hilite == 1)
                c = {White, Black};
            else if (f.Hilite == 3)
                c.Text = colour;
            else
                c.Back = colour;
        } else if (f.BasedOn == 2) {
            if (lit(true, CSwRow::LastCounter))
                upDown(Direction(q->LastTick));
            if (!plain && openZero)
                c.Text = InvertBlue(DefaultText);
        } else if (f.BasedOn == 3) {
            upDown(Direction(row.NetDirection));
        } else if (f.BasedOn == 22) {
            upDown(Direction(row.OpenDirection));
        }
    }
    return c;
}

void CL1QuoteDlgBar::DrawAlerts(CDC& dc, const CRect& cell, COLORREF back)
{
    const CSwRow& row = m_frame->Row();
    const int width = std::min(cell.Width(), MemWidth), height = std::min(cell.Height(), MemHeight);
    if (width <= 0 || height <= 0)
        return;
    m_memDc.FillSolidRect(0, 0, width, height, back);
    int icons[SwAlertIconCount];
    const int count = CollectSwAlertIcons(row, icons, SwAlertIconCount);
    const int side = std::min(IconWidth, height - 2);
    for (int i = 0; i < count; ++i) {
        const int x = i * IconStep;
        if (x + IconWidth > width)
            break;
        m_memDc.FillSolidRect(x, (height - side) / 2, IconWidth, side, SwAlertIconColour(icons[i]));
    }
    dc.BitBlt(cell.left, cell.top, width, height, &m_memDc, 0, 0, SRCCOPY);
}

void CL1QuoteDlgBar::DrawTrends(CDC& dc, const CRect& cell, int column, COLORREF back)
{
    const CSwRow& row = m_frame->Row();
    const int width = std::min(cell.Width(), MemWidth), height = std::min(cell.Height(), MemHeight);
    if (width <= 0 || height <= 0)
        return;
    m_memDc.FillSolidRect(0, 0, width, height, back);
    const int bar = width / CSwRow::TrendCount;
    const auto paint = [&](const COLORREF (&trend)[CSwRow::TrendCount], int top, int bottom) {
        for (int i = 0; i < CSwRow::TrendCount; ++i)
            if (trend[i] != 0 && bar > 0)
                m_memDc.FillSolidRect(1 + i * bar, top, bar, bottom - top, trend[i]);
    };
    if (column == LastTrend) {
        paint(row.TradeTrend, 0, height - 1);
    } else {
        paint(row.BidTrend, 0, height / 2);
        paint(row.AskTrend, height / 2, height - 1);
    }
    dc.BitBlt(cell.left, cell.top, width, height, &m_memDc, 0, 0, SRCCOPY);
}

void CL1QuoteDlgBar::DrawFrames(CDC& dc, const CRect& item)
{
    const CLevelOneFrame& f = *m_frame;
    const CSwRow& row = f.Row();
    const CQuoteInfo* q = row.Quote;
    if (q == nullptr || (row.State & CSwRow::NoHighlight1) || f.Hilite != 1)
        return;
    const auto frame = [&](const CRect& rect, COLORREF colour) { dc.Draw3dRect(&rect, colour, colour); };
    const auto byDirection = [&](const CRect& rect, int direction) {
        if (direction != 0)
            frame(rect, direction > 0 ? FrameUp : FrameDown);
    };
    const auto lit = [&](bool option, CSwRow::Counter counter) {
        return option && (!f.FiniteHilite || row.Counters[counter] > 0);
    };
    if (f.HiliteType == 2) {
        const int high = row.Counters[CSwRow::HighCounter], low = row.Counters[CSwRow::LowCounter];
        if (f.HiliteHiLow && high != low)
            frame(item, high > low ? NewHigh : NewLow);
        else if (f.BasedOn == 2 && lit(true, CSwRow::LastCounter))
            byDirection(item, Direction(q->LastTick));
        else if (f.BasedOn == 3)
            byDirection(item, Direction(row.NetDirection));
        else if (f.BasedOn == 22)
            byDirection(item, Direction(row.OpenDirection));
        return;
    }
    if (f.HiliteType != 3)
        return;
    const auto cell = [&](int column, int direction) {
        CRect rect;
        if (m_list.GetColumnWidth(column) > 0 && m_list.GetSubItemRect(0, column, LVIR_BOUNDS, rect))
            byDirection(rect, direction);
    };
    if (lit(f.HiliteLast, CSwRow::LastCounter))
        cell(Last, Direction(q->LastTick));
    if (row.State & CSwRow::NoHighlight2)
        return;
    if (lit(f.HiliteBidAsk, CSwRow::BidCounter))
        cell(Bid, Direction(q->BidTick));
    if (lit(f.HiliteBidAsk, CSwRow::AskCounter))
        cell(Ask, Direction(q->AskTick));
    if (f.HiliteHiLow && row.Counters[CSwRow::HighCounter] > 0)
        cell(High, 1);
    if (f.HiliteHiLow && row.Counters[CSwRow::LowCounter] > 0)
        cell(Low, -1);
}

void CL1QuoteDlgBar::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    if (m_frame == nullptr)
        return;
    switch (cd->nmcd.dwDrawStage) {
    case CDDS_PREPAINT: *pResult = CDRF_NOTIFYITEMDRAW; return;
    case CDDS_ITEMPREPAINT: *pResult = CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT; return;
    case CDDS_SUBITEM | CDDS_ITEMPREPAINT: {
        m_drawFrame = true;
        const int column = cd->iSubItem;
        const CellColours c = SubItemColours(column);
        cd->clrText = c.Text;
        cd->clrTextBk = c.Back;
        CDC* dc = CDC::FromHandle(cd->nmcd.hdc);
        const CRect cell(cd->nmcd.rc);
        const CSwRow& row = m_frame->Row();
        if (dc == nullptr || m_memDc.GetSafeHdc() == nullptr)
            return;
        if (column == Alerts && row.HasIndicators()) {
            DrawAlerts(*dc, cell, c.Back);
            *pResult = CDRF_SKIPDEFAULT;
        } else if ((column == LastTrend || column == QuoteTrend) && !row.Symbol.IsEmpty()
                   && (row.State & (CSwRow::NoHighlight1 | CSwRow::NoHighlight2)) == 0) {
            DrawTrends(*dc, cell, column, c.Back);
            *pResult = CDRF_SKIPDEFAULT;
        }
        return;
    }
    case CDDS_ITEMPOSTPAINT:
        if (m_drawFrame) {
            m_drawFrame = false;
            if (CDC* dc = CDC::FromHandle(cd->nmcd.hdc))
                DrawFrames(*dc, CRect(cd->nmcd.rc));
        }
        return;
    default: return;
    }
}

void CL1QuoteDlgBar::RedrawRow()
{
    ++Redraws;
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    CRect item;
    if (m_list.GetItemRect(0, &item, LVIR_BOUNDS))
        m_list.InvalidateRect(&item, FALSE);
    else
        m_list.Invalidate(FALSE);
    m_list.UpdateWindow();
}

// ------------------------------------------------------- counters, alerts

void CL1QuoteDlgBar::MarkChanged()
{
    if (m_frame != nullptr)
        m_frame->DataChanged = true;
}

void CL1QuoteDlgBar::TickHighlights()
{
    if (m_frame == nullptr)
        return;
    const CLevelOneFrame& f = *m_frame;
    if (!f.HiliteAlerts && !(f.HiliteType != 1 && (f.FiniteHilite || f.HiliteHiLow)))
        return;
    bool ended = false;
    for (int& counter : m_frame->Row().Counters) {
        if (counter > 0 && --counter == 0)
            ended = true;
    }
    if (ended)
        MarkChanged();
}

void CL1QuoteDlgBar::OnAlertText(const CString& text)
{
    if (m_frame == nullptr || text.IsEmpty())
        return;
    CSwRow& row = m_frame->Row();
    if (text != row.Symbol && text != m_frame->GetSymbol())
        return;
    row.State |= CSwRow::AlertFlag;
    if (m_frame->HiliteAlerts)
        row.Counters[CSwRow::AlertCounter] = 5;
    MarkChanged();
}

void CL1QuoteDlgBar::OnAlertMsg(CBaseMsg* msg)
{
    const auto* alert = dynamic_cast<const CAlert2Msg*>(msg);
    if (alert == nullptr || m_frame == nullptr)
        return;
    CGlobal& global = m_frame->Global();
    if (alert->SourceCode != 127 && !global.StationCfg.GetExchangeAccess(alert->SourceCode))
        return;
    CSwRow& row = m_frame->Row();
    const CQuoteInfo* q = row.Quote;
    if (q == nullptr || (row.State & (CSwRow::NoHighlight1 | CSwRow::NoHighlight2)) != 0)
        return;
    const CString exchange = global.GetRecordExchange(q, false);
    if (alert->Sym != q->Sym || qel::AnsiToWide(alert->Text2) != exchange)
        return;
    if (row.Alert == nullptr) {
        CString key;
        key.Format(_T("%s_%s"), qel::AnsiToWide(q->Sym).GetString(), exchange.GetString());
        row.Alert = const_cast<CMdxInfo*>(global.Cache.FindMdxInfo(key));
    }
    row.SetIndicatorsFromMsg(*alert);
    MarkChanged();
}

// --------------------------------------------------------------- clicks

void CL1QuoteDlgBar::ClickAlerts(int x)
{
    CSwRow& row = m_frame->Row();
    int slot = x / IconStep;
    // The slots follow the row's flags, as the icons do.
    for (BYTE flag : {CSwRow::NewsFlag, CSwRow::AlertFlag}) {
        if ((row.State & flag) == 0)
            continue;
        if (slot-- == 0) {
            row.State &= static_cast<BYTE>(~flag);
            if (flag == CSwRow::NewsFlag)
                m_frame->Global().OpenNews(row.Symbol);
            MarkChanged();
            return;
        }
    }
    if (row.Indicators == 0)
        return;
    for (WORD field : {CSwRow::OpenField, CSwRow::StatusField, CSwRow::ImbalanceField, CSwRow::DayField})
        if (row.Indicators & field)
            row.Indicators |= field;
    m_frame->Global().OpenIndexWindow(row.Symbol);
    MarkChanged();
}

void CL1QuoteDlgBar::ClickAt(CPoint point)
{
    if (m_frame == nullptr || m_list.GetSafeHwnd() == nullptr)
        return;
    const CQuoteInfo* q = m_frame->Row().Quote;
    if (q == nullptr)
        return;
    LVHITTESTINFO hit{};
    hit.pt = point;
    if (m_list.SubItemHitTest(&hit) < 0)
        return;
    CLevelOneForm* form = m_frame->Form();
    const CGlobal& global = m_frame->Global();
    switch (hit.iSubItem) {
    case Bid:
    case Ask:
        if (form == nullptr)
            return;
        form->SetPriceText(global.FormatPrice(hit.iSubItem == Bid ? q->BidPrice : q->AskPrice));
        form->SetSideText(LoadResString(hit.iSubItem == Ask ? 2709 : m_frame->PositionQty > 0 ? 2710 : 2711));
        m_frame->ColorSideControls();
        break;
    case Last:
        if (form != nullptr)
            form->SetPriceText(global.FormatPrice(q->LastPrice));
        break;
    case Alerts: {
        CRect cell;
        if (m_list.GetSubItemRect(0, Alerts, LVIR_BOUNDS, cell))
            ClickAlerts(point.x - cell.left);
        break;
    }
    default: break;
    }
}

void CL1QuoteDlgBar::OnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* nm = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
    ClickAt(nm->ptAction);
    *pResult = 0;
}

// ---------------------------------------------------------------- drag

CString CL1QuoteDlgBar::DragRecordText() const
{
    if (m_frame == nullptr || m_list.GetSafeHwnd() == nullptr || m_list.GetSelectedCount() == 0)
        return CString();
    CDragAndDropInfo info;
    for (POSITION pos = m_list.GetFirstSelectedItemPosition(); pos != nullptr;) {
        const int item = m_list.GetNextSelectedItem(pos);
        const auto* row = reinterpret_cast<const CSwRow*>(m_list.GetItemData(item));
        if (row == nullptr || row->Quote == nullptr || row->Symbol.IsEmpty())
            continue;
        info.m_SymList.AddTail(row->Symbol);
        info.m_AcctList.AddTail(row->Quote->Description.IsEmpty() ? row->Symbol : row->Quote->Description);
    }
    return info.m_SymList.IsEmpty() ? CString() : info.IncodeFixString();
}

void CL1QuoteDlgBar::OnBeginDrag(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    const CString text = DragRecordText();
    if (text.IsEmpty())
        return;
    // The wide text with its terminating zero.
    HGLOBAL block = qel::GlobalFromBytes(text.GetString(), (static_cast<std::size_t>(text.GetLength()) + 1) * sizeof(TCHAR));
    if (block == nullptr)
        return;
    COleDataSource source;
    source.CacheGlobalData(CF_UNICODETEXT, block);
    source.DoDragDrop(DROPEFFECT_COPY);
}
