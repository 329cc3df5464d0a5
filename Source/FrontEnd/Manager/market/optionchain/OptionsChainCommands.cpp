// The chain view's commands of its menu and buttons: the strikes of a
// month, linking and the focus windows, expanding and collapsing every
// month, the Greeks, the spread pane's button, and the chain's drag and
// drop of options.
#include "FrontEnd/Manager/market/optionchain/OptionsChainView.h"

#include "FrontEnd/Manager/core/QuoteFields.h"
#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/market/optionchain/OptionChainCells.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainFrame.h"

COptionsChainView::CClickedSide COptionsChainView::GetClickedSide() const
{
    CClickedSide side;
    const CSwRow* option = GetFocusedOption();
    if (option == nullptr || option->Quote == nullptr || m_chainGrid.GetSafeHwnd() == nullptr)
        return side;
    int kind = GetChainColumnKind(m_chainGrid.GetFocusCell().col);
    if (kind >= 100)
        kind -= 100;
    const CQuoteInfo& q = *option->Quote;
    if (kind == 3 || kind == 4 || kind == 9) {
        side.Price = q.BidPrice;
        side.Exchange = static_cast<TCHAR>(q.BidMarket);
        side.BidSide = true;
    } else if (kind == 6 || kind == 5 || kind == 10) {
        side.Price = q.AskPrice;
        side.Exchange = static_cast<TCHAR>(q.AskMarket);
    }
    return side;
}

void COptionsChainView::ShowMonthStrikes(bool all)
{
    if (m_chainGrid.GetSafeHwnd() == nullptr)
        return;
    int header = m_chainGrid.GetFocusCell().row;
    while (header >= FirstRow && !IsHeaderRow(header))
        --header;
    if (header < FirstRow)
        return;
    if (COcCpDescCell* desc = DescCell(header))
        desc->Expanded = true;
    HideStrikes(header);
    ShowStrikes(header, all, false);
    LayoutControls();
}

void COptionsChainView::OnShowAllStrikes()
{
    ShowMonthStrikes(true);
}

void COptionsChainView::OnShowDefaultStrikes()
{
    ShowMonthStrikes(false);
}

void COptionsChainView::SetLinkSymbol()
{
    const CSwRow* option = GetFocusedOption();
    if (option == nullptr || m_frame == nullptr || m_frame->LinkGroup <= 0 || m_global == nullptr)
        return;
    const CClickedSide side = GetClickedSide();
    double price = side.Price;
    const CString underlying = option->Quote != nullptr ? CString(qel::quote::Underlying(*option->Quote)) : CString();
    m_global->Services.BroadcastLinkSymbol(option->Symbol, underlying, m_frame->LinkGroup, nullptr, m_frame,
                                           side.BidSide ? _T('B') : 0, &price, static_cast<WORD>(side.Exchange));
}

void COptionsChainView::OnUpdateSetLinkSymbol(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetFocusedOption() != nullptr && m_frame != nullptr && m_frame->LinkGroup > 0);
}

void COptionsChainView::SwitchToFocusWindow()
{
    if (m_global == nullptr)
        return;
    const CSwRow* option = GetFocusedOption();
    m_global->Services.SendSymbolToFocusWindows(nullptr, m_frame, option != nullptr ? option->Symbol : CString());
}

void COptionsChainView::OnExpandAll()
{
    ExpandCollapse(true, 999, false);
    LayoutControls();
}

void COptionsChainView::OnCollapseAll()
{
    ExpandCollapse(false, 999, false);
    LayoutControls();
}

void COptionsChainView::OnUpdateGreeks()
{
    if (m_global != nullptr && m_underlying->Quote != nullptr)
        m_global->Cache.RecalcOptionValues(m_underlying->Quote->Sym, true);
}

void COptionsChainView::OnSpreadButton()
{
    if (m_frame != nullptr)
        m_frame->ToggleSpreadPane();
}

void COptionsChainView::OnChainBeginDrag(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CPoint point;
    GetCursorPos(&point);
    m_chainGrid.ScreenToClient(&point);
    DragUnicodeText(DragTextAt(m_chainGrid.GetCellFromPt(point, FALSE)));
}

CString COptionsChainView::DragTextAt(const CCellID& cell) const
{
    if (cell.row < FirstRow || cell.row >= ChainRowCount() || IsHeaderRow(cell.row) || cell.col == DescColumn)
        return CString();
    const CSwRow* option = cell.col < DescColumn ? CallRowOf(cell.row) : PutRowOf(cell.row);
    if (option == nullptr || option->Quote == nullptr || option->Symbol.IsEmpty())
        return CString();
    CString underlying(qel::quote::Underlying(*option->Quote));
    if (underlying.IsEmpty())
        underlying = option->Symbol;
    CDragAndDropInfo info;
    info.m_SymList.AddTail(option->Symbol);
    info.m_AcctList.AddTail(underlying);
    return info.IncodeFixString();
}

DWORD COptionsChainView::OnDragOver(COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_COPY;
}

BOOL COptionsChainView::OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point)
{
    CString text;
    if (!ReadDroppedText(pDataObject, text))
        return CFormView::OnDrop(pDataObject, dropEffect, point);
    return DropSymbolText(text) ? TRUE : FALSE;
}

bool COptionsChainView::DropSymbolText(const CString& text)
{
    CDragAndDropInfo info;
    if (!info.DecodeFixString(text))
        return false;
    const CString symbol = !info.m_AcctList.IsEmpty() && !info.m_AcctList.GetHead().IsEmpty() ? info.m_AcctList.GetHead()
                           : !info.m_SymList.IsEmpty()                                          ? info.m_SymList.GetHead()
                                                                                                : CString();
    if (symbol.IsEmpty() || m_frame == nullptr)
        return false;
    SetSymbolText(symbol, false);
    m_frame->SetSymbol(CString(), false, false);
    ReallySetForegroundWindow(m_frame);
    return true;
}
