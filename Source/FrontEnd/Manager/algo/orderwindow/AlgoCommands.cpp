// The algo window's commands of hot keys: the cancels of the symbol's open
// orders, the focus and link actions, and the rest to the program.
#include "FrontEnd/Manager/algo/orderwindow/AlgoFrame.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoView.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "Platform/Core/Convert.h"

void CAlgoFrame::ExecuteWindowCommand(const CHotKeyRow* row)
{
    if (row == nullptr || m_global == nullptr || m_pView == nullptr)
        return;
    const int code = row->Action;
    // The symbol of the linked quote. Without one the cancels do nothing: an
    // empty symbol with no instrument would match every order.
    const CQuoteInfo* quote = m_quoteRow->Quote;
    const CString symbol = quote != nullptr ? qel::AnsiToWide(quote->Sym) : CString();
    const char instrument = quote != nullptr ? static_cast<char>(quote->Instrument) : 0;
    switch (code) {
    case 9:
        // "Cxl Last": the symbol's first or last open order, by the cancel
        // sequence option.
        if (quote != nullptr)
            m_global->Cache.CancelFirstLastOrder(symbol, 'E', m_global->Settings.CxlSeqLifo);
        return;
    case 17:
        m_pView->m_edQty.SetFocus();
        return;
    case 22: case 23: case 24: case 25: case 26: case 54: case 55: case 56: case 63: case 66:
        if (quote != nullptr)
            RunCancelHotKey(*m_global, *this, code, symbol, instrument);
        return;
    case 27:
        if (LinkGroup >= 1)
            m_global->Services.BroadcastLinkSymbol(m_quoteRow->Symbol, CString(), LinkGroup, nullptr, this);
        return;
    case 30:
        if (FocusWindow && SymbolSource > 0)
            m_global->Services.SendActivateCode(SymbolSource);
        return;
    case 32:
        m_pView->ResetToDefaults();
        return;
    default:
        m_global->ExecuteFrameCommand(code, this);
        return;
    }
}
