// The Level I window's quote bar: the quote row of its symbol.
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"

#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneIds.h"
#include "Platform/Gui/MessageMap.h"

namespace {

CString PriceText(double price)
{
    if (price < 0)
        return _T("-");
    CString text;
    text.Format(_T("%.2f"), price);
    return text;
}

} // namespace

void CL1QuoteDlgBar::Reset()
{
    if (CWnd* row = GetDlgItem(IDC_L1_QUOTE_ROW))
        row->SetWindowText(CString());
}

CString CL1QuoteDlgBar::RowText() const
{
    if (m_frame == nullptr)
        return CString();
    const CSwRow& row = m_frame->Row();
    const CQuoteInfo* quote = row.Quote;
    if (quote == nullptr)
        return row.Symbol;
    CString text;
    text.Format(_T("%s   Last %s   Bid %s x %d   Ask %s x %d"), m_frame->DisplaySymbol().GetString(),
                PriceText(quote->LastPrice).GetString(), PriceText(quote->BidPrice).GetString(),
                quote->BidSize < 0 ? 0 : quote->BidSize, PriceText(quote->AskPrice).GetString(),
                quote->AskSize < 0 ? 0 : quote->AskSize);
    return text;
}

void CL1QuoteDlgBar::RedrawRow()
{
    ++Redraws;
    if (CWnd* row = GetDlgItem(IDC_L1_QUOTE_ROW)) {
        row->SetWindowText(RowText());
        row->Invalidate();
        row->UpdateWindow();
    }
}

void CL1QuoteDlgBar::TickHighlights()
{
    if (m_frame == nullptr)
        return;
    bool changed = false;
    for (int& counter : m_frame->Row().Counters) {
        if (counter > 0) {
            --counter;
            changed = true;
        }
    }
    if (changed)
        m_frame->DataChanged = true;
}

void CL1QuoteDlgBar::OnAlertMsg(CBaseMsg*)
{
    if (m_frame != nullptr)
        m_frame->DataChanged = true;
}

void CL1QuoteDlgBar::OnAlertText(int)
{
    if (m_frame != nullptr)
        m_frame->DataChanged = true;
}

void CL1QuoteDlgBar::SetupColumns(bool) {}

void CL1QuoteDlgBar::ReadColumnLayout() {}

CString CL1QuoteDlgBar::ColumnTitle(int) const
{
    return CString();
}

int CL1QuoteDlgBar::ColumnWidth(int index) const
{
    return index >= 0 && index < ColumnCount ? ColumnWidths[index] : 0;
}

void CL1QuoteDlgBar::SetColumnWidth(int index, int width)
{
    if (index >= 0 && index < ColumnCount)
        ColumnWidths[index] = width;
}

void CL1QuoteDlgBar::ResizeLastColumn() {}

