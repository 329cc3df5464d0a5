// The positions the chain's rows show: with an account chosen, each row
// links that account's position; with all accounts, the symbol's risk item
// summed over every account.
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/market/optionchain/OptionChainIds.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainFrame.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainView.h"
#include "FrontEnd/Messages/PositionMsgs.h"

namespace {
// Rows whose highlight bits 0 and 1 are set take no position.
bool TakesPositions(const CSwRow& row)
{
    return !(row.IsText || row.IsSpread);
}
} // namespace

// Keeps only one of the row's two links: the chosen account's position, or the item for all
// accounts while Account is empty. The other pointer is cleared, and a failed search leaves both
// null. Symbol "XYZ" with instrument 'O' is looked up in the symbol map as "XYZ-O".
bool COptionsChainView::LinkPosition(CSwRow& row, const CStringA& symbol, char instrument)
{
    if (m_global == nullptr)
        return false;
    if (!Account.IsEmpty()) {
        row.SymbolItem = nullptr;
        row.AcctPosition = m_global->Cache.FindPosition(Account, symbol, instrument);
        return row.AcctPosition != nullptr;
    }
    row.AcctPosition = nullptr;
    CString key(symbol);
    key += _T('-');
    key += static_cast<TCHAR>(instrument);
    CItemInfo* item = nullptr;
    row.SymbolItem = m_global->Cache.m_mapSymbolItemInfo.Lookup(key, item) ? item : nullptr;
    return row.SymbolItem != nullptr;
}

bool COptionsChainView::LinkRowPosition(CSwRow& row)
{
    if (row.Quote == nullptr)
        return false;
    return LinkPosition(row, row.Quote->Sym, row.Quote->Instrument);
}

// Tests only the link that belongs to the current account choice.
bool COptionsChainView::HasPositionLink(const CSwRow& row) const
{
    return Account.IsEmpty() ? row.SymbolItem != nullptr : row.AcctPosition != nullptr;
}

void COptionsChainView::OnAccountChosen()
{
    CString text;
    if (m_account.GetSafeHwnd() != nullptr) {
        const int index = m_account.GetCurSel();
        if (index >= 0)
            m_account.GetLBText(index, text);
    }
    // An empty Account stands for all accounts; the all-accounts entry and a list with no
    // selection both lead there. The rows are linked again whatever they held, because a change of
    // account changes which of the two links counts.
    Account = text == LoadResString(IDS_OC_ALL_ACCOUNTS) ? CString() : text;
    for (int r = FirstRow; r < ChainRowCount(); ++r)
        for (CSwRow* side : {CallRowOf(r), PutRowOf(r)})
            if (side != nullptr && side->Quote != nullptr && TakesPositions(*side))
                LinkRowPosition(*side);
    LinkRowPosition(*m_underlying);
    if (m_l1Grid.GetSafeHwnd() != nullptr)
        m_l1Grid.Invalidate();
    if (m_chainGrid.GetSafeHwnd() != nullptr)
        m_chainGrid.Invalidate();
}

void COptionsChainView::RelinkPositions()
{
    for (int r = FirstRow; r < ChainRowCount(); ++r) {
        // Rows of zero height are hidden and get no link here; OnAccountChosen does not skip them.
        if (m_chainGrid.GetRowHeight(r) <= 0)
            continue;
        bool linked = false;
        for (CSwRow* side : {CallRowOf(r), PutRowOf(r)}) {
            if (side == nullptr || side->Quote == nullptr || !TakesPositions(*side))
                continue;
            // The link attempt stands left of "linked" so that the put side is still tried when
            // the call side has already succeeded.
            linked = (HasPositionLink(*side) || LinkRowPosition(*side)) || linked;
        }
        if (linked)
            m_dirtyRows.insert(r);
    }
    // The underlying asks for an update only when its link is new, while a chain row is marked
    // dirty even if it was linked before.
    if (m_underlying->Quote != nullptr && !HasPositionLink(*m_underlying) && LinkRowPosition(*m_underlying)
        && m_frame != nullptr)
        m_frame->UpdatePending = true;
}

void COptionsChainView::OnPositionUpdate(const CPositionMsg& msg)
{
    const CString symbol(msg.Sym);
    int row = -1;
    CSwRow* target = nullptr;
    const bool underlying = m_underlying->Quote != nullptr && CString(m_underlying->Quote->Sym) == symbol;
    if (underlying) {
        target = m_underlying.get();
    } else {
        // The option's row by its symbol in the symbol map.
        target = FindOptionRow(symbol);
        row = target != nullptr ? target->GridRow : -1;
    }
    if (target == nullptr || !TakesPositions(*target))
        return;
    // With an account chosen, an existing link is kept and the row is only marked for repainting.
    // With all accounts the item is looked up again on each message, so a symbol's first position
    // is picked up here.
    const bool marked = (!Account.IsEmpty() && target->AcctPosition != nullptr)
                        || LinkPosition(*target, msg.Sym, msg.Instrument);
    if (!marked)
        return;
    if (underlying) {
        if (m_frame != nullptr)
            m_frame->UpdatePending = true;
    } else if (row >= 0) {
        m_dirtyRows.insert(row);
    }
}
