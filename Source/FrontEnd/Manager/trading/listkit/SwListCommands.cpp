// The market list windows' commands on the selected rows: order windows,
// link and focus, the symbols dragged out.
#include "FrontEnd/Manager/trading/listkit/SwListView.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "Platform/Gui/CommCtrl.h"

#include <algorithm>

// The null tests come first because the later operands read through row and row->Quote. Text rows
// and spreads are refused even when they hold a quote. row->Symbol is not tested here, so
// SetLinkSymbol and BuildDragText add that test themselves.
bool CSwListView::IsQuotedSymbolRow(const CSwRow* row)
{
    return row != nullptr && !(row->IsText || row->IsSpread) && row->Quote != nullptr
           && !row->Quote->Sym.IsEmpty();
}

int CSwListView::GetSelectionMark() const
{
    return GetSafeHwnd() != nullptr ? GetListCtrl().GetSelectionMark() : -1;
}

// Exactly one selected row counts: with none or several the result is null, so callers need no
// count of their own.
CSwRow* CSwListView::GetSingleSelectedRow() const
{
    if (GetSafeHwnd() == nullptr || GetListCtrl().GetSelectedCount() != 1)
        return nullptr;
    return RowAt(GetListCtrl().GetNextItem(-1, LVNI_SELECTED));
}

// An empty string stands for no single selection and also for a text or spread row;
// SwitchToFocusWindow passes it on as it is.
CString CSwListView::GetSelectedSymbol() const
{
    const CSwRow* row = GetSingleSelectedRow();
    if (row == nullptr || (row->IsText || row->IsSpread))
        return CString();
    return row->Symbol;
}

void CSwListView::OpenLevelOneFor(const CSwRow& row, const CString& side)
{
    CGlobal::LevelOneOpening opening;
    opening.Symbol = row.Symbol;
    opening.Side = side;
    opening.Quote = row.Quote;
    NameLevelOneOpener(opening);
    CGlobal::Instance()->OpenLevelOne(false, opening);
}

// Takes one of two routes. A single selected row with OeWnd 0 opens the window of its instrument,
// and a row without a usable quote ends the call there rather than trying the list route. Several
// rows, or another OeWnd, go to the list order window, provided ListOe is set.
void CSwListView::OpenOrderEntry(const CString& side)
{
    CGlobal& g = *CGlobal::Instance();
    CListCtrl& list = GetListCtrl();
    if (GetSelectionMark() >= 0 && list.GetSelectedCount() == 1 && g.Settings.OeWnd == 0) {
        const CSwRow* row = GetSingleSelectedRow();
        if (!IsQuotedSymbolRow(row))
            return;
        switch (row->Quote->Instrument) {
        case 'O': g.OpenOptionsOrderEntry(false, row->Symbol, CString(), side); break;
        case 'F': g.OpenDome(CString(row->Quote->Sym), side, CString()); break;
        default: OpenLevelOneFor(*row, side); break;
        }
        return;
    }
    if (!g.CmdLine.ListOe || list.GetSelectedCount() == 0)
        return;
    CStringList symbols;
    int first = -1;
    for (int item = list.GetNextItem(-1, LVNI_SELECTED); item >= 0; item = list.GetNextItem(item, LVNI_SELECTED)) {
        const CSwRow* row = RowAt(item);
        // The anchor is the first selected row even if the tests below leave its symbol out, so
        // the window still opens under the top of the selection.
        if (first < 0)
            first = item;
        if (row == nullptr || (row->IsText || row->IsSpread) || row->Symbol.IsEmpty()
            || g.ParseFuturesSymbol(row->Symbol, false))
            continue;
        symbols.AddTail(row->Symbol);
    }
    if (symbols.IsEmpty())
        return;
    CRect view, item;
    GetWindowRect(&view);
    list.GetItemRect(first, &item, LVIR_BOUNDS);
    // GetItemRect answers in client coordinates while GetWindowRect is already in screen ones, so
    // the item is converted before the two are combined. Negative results are held at 0: a left of
    // -200 becomes 0.
    ClientToScreen(&item);
    const POINT at{std::max(0, static_cast<int>(view.left)), std::max(0, static_cast<int>(item.bottom))};
    g.OpenListOrderEntry(side, &symbols, &at);
}

// A frame whose LinkGroup is below 1 belongs to no group and sends nothing.
void CSwListView::SetLinkSymbol()
{
    CBaseFrame* frame = ListFrame();
    const CSwRow* row = GetSingleSelectedRow();
    if (frame == nullptr || frame->LinkGroup < 1 || !IsQuotedSymbolRow(row) || row->Symbol.IsEmpty())
        return;
    CGlobal::Instance()->Services.BroadcastLinkSymbol(row->Symbol, CString(qel::quote::Underlying(*row->Quote)),
                                                      frame->LinkGroup, nullptr, frame);
}

void CSwListView::SwitchToFocusWindow()
{
    CGlobal::Instance()->Services.SendSymbolToFocusWindows(nullptr, ListFrame(), GetSelectedSymbol());
}

// The callback runs before this returns, and for instruments other than 'O' and 'F' alone. Text
// and spread rows are not filtered here; a null quote is.
void CSwListView::OpenForInstrument(const CSwRow* row, const std::function<void()>& open) const
{
    if (row == nullptr || row->Quote == nullptr)
        return;
    CGlobal& g = *CGlobal::Instance();
    switch (row->Quote->Instrument) {
    case 'O': g.OpenOptionsOrderEntry(false, row->Symbol, CString()); break;
    case 'F': g.OpenDome(CString(row->Quote->Sym), CString(), CString()); break;
    default: open(); break;
    }
}

CString CSwListView::ChartSymbolOf(const CSwRow* row)
{
    if (row == nullptr || row->Quote == nullptr)
        return CString();
    return row->Quote->Instrument == 'O' ? CString(qel::quote::Underlying(*row->Quote)) : CString(row->Quote->Sym);
}

CString CSwListView::BuildDragText() const
{
    CDragAndDropInfo info;
    const CListCtrl& list = GetListCtrl();
    bool any = false;
    for (int item = list.GetNextItem(-1, LVNI_SELECTED); item >= 0; item = list.GetNextItem(item, LVNI_SELECTED)) {
        const CSwRow* row = RowAt(item);
        if (!IsQuotedSymbolRow(row) || row->Symbol.IsEmpty())
            continue;
        info.m_SymList.AddTail(row->Symbol);
        const CString second(qel::quote::Underlying(*row->Quote));
        // Both lists must stay in step, one entry per row, so an empty underlying is replaced by
        // the row's own symbol.
        info.m_ExtraList.AddTail(second.IsEmpty() ? row->Symbol : second);
        any = true;
    }
    // With no usable row the text is empty, not an encoding of two empty lists.
    return any ? info.IncodeFixString() : CString();
}
