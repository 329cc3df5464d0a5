#include "FrontEnd/Manager/algo/orderwindow/AlgoQuoteBar.h"

#include "FrontEnd/Manager/algo/orderwindow/AlgoFrame.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoIds.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoView.h"
#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <cmath>

BEGIN_MESSAGE_MAP(CAlgoQuoteBar, CDialogBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

struct Column {
    const wchar_t* title;
    int align;
};
constexpr Column Columns[CAlgoQuoteBar::ColumnCount] = {
    {L"Sym", LVCFMT_LEFT},       {L"Last", LVCFMT_RIGHT},      {L"Chg", LVCFMT_RIGHT},
    {L"Bid", LVCFMT_RIGHT},      {L"Ask", LVCFMT_RIGHT},       {L"Size", LVCFMT_CENTER},
    {L"High", LVCFMT_RIGHT},     {L"Low", LVCFMT_RIGHT},       {L"Vol", LVCFMT_RIGHT},
    {L"% Chg", LVCFMT_RIGHT},    {L"Open", LVCFMT_RIGHT},      {L"Last Sz", LVCFMT_RIGHT},
    {L"Alerts", LVCFMT_LEFT},    {L"Updated", LVCFMT_RIGHT},   {L"Last Trend", LVCFMT_LEFT},
    {L"Quote Trend", LVCFMT_LEFT}, {L"Close", LVCFMT_RIGHT},   {L"Trd/Sz 1", LVCFMT_RIGHT},
    {L"Trd/Sz 2", LVCFMT_RIGHT}, {L"Spread", LVCFMT_RIGHT},    {L"OpnChg", LVCFMT_RIGHT},
    {L"% OpnChg", LVCFMT_RIGHT}, {L"Opg Bid", LVCFMT_RIGHT},   {L"Opg Ask", LVCFMT_RIGHT},
    {L"Bid Sz", LVCFMT_RIGHT},   {L"Ask Sz", LVCFMT_RIGHT},
};
constexpr int Filler = CAlgoQuoteBar::ColumnCount;
constexpr COLORREF Background = RGB(24, 24, 24);
constexpr COLORREF Text = RGB(230, 230, 230);

CString Number(int value)
{
    CString text;
    text.Format(_T("%d"), value);
    return text;
}

CString Percent(double part, double whole)
{
    CString text;
    if (whole == 0)
        text.Format(_T("%.2f"), 0.0);
    else
        text.Format(_T("%.2lf"), part * 100 / whole);
    return text;
}

CString Signed(const CGlobal& global, double value)
{
    const CString text = global.FormatPrice(std::fabs(value));
    return value > 0 ? L"+" + text : value < 0 ? L"-" + text : text;
}

} // namespace

std::array<int, CAlgoQuoteBar::ColumnCount> CAlgoQuoteBar::DefaultWidths(int clientWidth, int edge)
{
    std::array<int, ColumnCount> widths = {};
    const int usable = std::max(0, clientWidth - 2 * edge);
    const int w = usable / 6;
    widths[0] = w;
    widths[1] = w + 4;
    widths[2] = w - 4;
    widths[3] = w - 1;
    widths[4] = w - 1;
    widths[8] = w + usable % 6;
    return widths;
}

CString CAlgoQuoteBar::CellText(int column, const CSwRow& row, const CGlobal& global)
{
    const CQuoteInfo* q = row.Quote;
    if (q == nullptr || row.Symbol.IsEmpty())
        return CString();
    const bool trades = q->LastPrice >= 0 || q->ClosePrice > 0;
    const bool quotes = q->BidPrice >= 0 || q->AskPrice >= 0;
    const double change = q->LastPrice >= 0 && q->ClosePrice > 0 ? q->LastPrice - q->ClosePrice : 0;
    const double openChange = q->LastPrice >= 0 && q->OpenPrice > 0 ? q->LastPrice - q->OpenPrice : 0;
    auto price = [&](double value) { return value >= 0 ? global.FormatPrice(value) : CString(); };
    auto size = [](int value) { return value >= 0 ? Number(value) : CString(); };
    switch (column) {
    case 0: return row.Symbol;
    case 13: return trades || quotes ? CString(q->LastTime) : CString();
    default: break;
    }
    switch (column) {
    case 1: case 2: case 6: case 7: case 8: case 9: case 10: case 11: case 16: case 17: case 20: case 21:
        if (!trades)
            return CString();
        break;
    case 3: case 4: case 5: case 19: case 22: case 23: case 24: case 25:
        if (!quotes)
            return CString();
        break;
    default: return CString();
    }
    switch (column) {
    case 1: {
        return price(q->LastPrice);
    }
    case 2: return Signed(global, change);
    case 3: return price(q->BidPrice);
    case 4: return price(q->AskPrice);
    case 5: return size(q->BidSize) + L"x" + size(q->AskSize);
    case 6: return price(q->HighPrice);
    case 7: return price(q->LowPrice);
    case 8: return q->CumVolume >= 0 ? global.FormatVolume(static_cast<UINT>(q->CumVolume)) : CString();
    case 9: return Percent(change, q->ClosePrice > 0 ? q->ClosePrice : 0);
    case 10: return price(q->OpenPrice);
    case 11: return size(q->LastSize);
    case 16: return price(q->ClosePrice);
    case 17: return size(q->LastSize) + L"  " + price(q->LastPrice);
    case 19: return q->BidPrice >= 0 && q->AskPrice >= 0 ? global.FormatPrice(q->AskPrice - q->BidPrice) : CString();
    case 20: return Signed(global, openChange);
    case 21: return Percent(openChange, q->OpenPrice > 0 ? q->OpenPrice : 0);
    case 24: return size(q->BidSize);
    case 25: return size(q->AskSize);
    default: return CString(); // 18; the opening indications come with the symbol's status
    }
}

BOOL CAlgoQuoteBar::Create(CAlgoFrame* frame, UINT id)
{
    m_frame = frame;
    if (!CDialogBar::Create(frame, IDD_ALGO_QUOTE_BAR, CBRS_TOP, id))
        return FALSE;
    if (!m_list.SubclassDlgItem(ListId, this))
        return FALSE;
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    m_list.SetBkColor(Background);
    m_list.SetTextBkColor(Background);
    m_list.SetTextColor(Text);
    return TRUE;
}

void CAlgoQuoteBar::BuildColumns(bool reset, const std::vector<int>& order, const std::vector<int>& widths)
{
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    m_list.DeleteAllItems();
    while (m_list.DeleteColumn(0)) {
    }
    // The bar spans the frame's client once it is laid out.
    CRect client;
    if (m_frame != nullptr && m_frame->GetSafeHwnd() != nullptr)
        m_frame->GetClientRect(&client);
    else
        GetClientRect(&client);
    const std::array<int, ColumnCount> defaults = DefaultWidths(client.Width(), ::GetSystemMetrics(SM_CXEDGE));
    const bool saved = !reset && static_cast<int>(widths.size()) >= ColumnCount;
    for (int i = 0; i < ColumnCount; ++i)
        m_list.InsertColumn(i, Columns[i].title, Columns[i].align, saved ? std::max(0, widths[i]) : defaults[i]);
    m_list.InsertColumn(Filler, L"", LVCFMT_LEFT, 70);
    if (!reset && static_cast<int>(order.size()) == ColumnCount + 1) {
        std::vector<int> ids = order;
        m_list.SetColumnOrderArray(ColumnCount + 1, ids.data());
    }
    m_list.InsertItem(0, CString());
    m_columnsReady = true;
    FitLastColumn();
    Refresh(true);
}

void CAlgoQuoteBar::SaveColumnLayout(std::vector<int>& order, std::vector<int>& widths)
{
    order.assign(ColumnCount + 1, 0);
    widths.assign(ColumnCount, 0);
    if (!m_columnsReady)
        return;
    m_list.GetColumnOrderArray(order.data(), ColumnCount + 1);
    for (int i = 0; i < ColumnCount; ++i)
        widths[i] = m_list.GetColumnWidth(i);
}

int CAlgoQuoteBar::ColumnWidth(int column) { return m_columnsReady ? m_list.GetColumnWidth(column) : 0; }

void CAlgoQuoteBar::SetColumnWidth(int column, int width)
{
    if (m_columnsReady)
        m_list.SetColumnWidth(column, width);
}

CString CAlgoQuoteBar::ColumnTitle(int column) const
{
    return column >= 0 && column < ColumnCount ? CString(Columns[column].title) : CString();
}

void CAlgoQuoteBar::FitLastColumn()
{
    if (!m_columnsReady)
        return;
    CRect client;
    m_list.GetClientRect(&client);
    int used = 0;
    for (int i = 0; i < ColumnCount; ++i)
        used += m_list.GetColumnWidth(i);
    m_list.SetColumnWidth(Filler, std::max(0, client.Width() - used));
}

void CAlgoQuoteBar::Refresh(bool force)
{
    if (!m_columnsReady || m_frame == nullptr || m_frame->Global() == nullptr || (!m_dirty && !force))
        return;
    m_dirty = false;
    const CSwRow& row = m_frame->QuoteRow();
    for (int i = 0; i < ColumnCount; ++i) {
        const CString text = CellText(i, row, *m_frame->Global());
        if (m_list.GetItemText(0, i) != text)
            m_list.SetItemText(0, i, text);
    }
}

void CAlgoQuoteBar::OnColumnClick(int column)
{
    CAlgoView* view = m_frame != nullptr ? m_frame->View() : nullptr;
    const CQuoteInfo* q = m_frame != nullptr ? m_frame->QuoteRow().Quote : nullptr;
    if (view == nullptr || q == nullptr)
        return;
    auto setPrice = [&](double value) {
        if (value >= 0)
            view->m_cbPrice.SetWindowText(m_frame->Global()->FormatPrice(value));
    };
    auto setSide = [&](UINT text) {
        const CString side = LoadResString(text);
        view->m_cbSide.SetCurSel(view->m_cbSide.FindStringExact(-1, side));
    };
    switch (column) {
    case 1: setPrice(q->LastPrice); break;
    case 3:
        setPrice(q->BidPrice);
        setSide(m_frame->Position() > 0 ? 2710 : 2711);
        break;
    case 4:
        setPrice(q->AskPrice);
        setSide(2709);
        break;
    default: break;
    }
}

BOOL CAlgoQuoteBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == ListId && header->code == NM_CLICK) {
        const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        LVHITTESTINFO hit = {};
        hit.pt = item->ptAction;
        if (m_list.SubItemHitTest(&hit) >= 0)
            OnColumnClick(hit.iSubItem);
        *pResult = 0;
        return TRUE;
    }
    return CDialogBar::OnNotify(wParam, lParam, pResult);
}

void CAlgoQuoteBar::OnSize(UINT nType, int cx, int cy)
{
    CDialogBar::OnSize(nType, cx, cy);
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    m_list.GetWindowRect(&rect);
    ScreenToClient(&rect);
    m_list.SetWindowPos(nullptr, 0, 0, std::max(0, cx - rect.left), rect.Height(), SWP_NOMOVE | SWP_NOZORDER);
    FitLastColumn();
}
