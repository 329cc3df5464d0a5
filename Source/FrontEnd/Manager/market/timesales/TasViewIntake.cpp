// The view's side of the intake: messages in, rows onto the grid on the
// refresh tick, and the symbol bar after a snapshot.
#include "FrontEnd/Manager/market/timesales/TasGridView.h"

#include "FrontEnd/Manager/market/timesales/TasFrame.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

void CTasGridView::OnQuoteMsg(CQuoteMsg* msg)
{
    if (msg != nullptr)
        Intake.OnQuoteMsg(*msg);
}

void CTasGridView::OnQuoteReply(CQuoteRplyMsg* reply)
{
    if (reply == nullptr)
        return;
    CTasSymbolBar* bar = Frame != nullptr ? &Frame->SymbolBar : nullptr;
    const HWND focus = ::GetFocus();
    // Focus inside a combo belongs to its edit child, so the parent is compared. This is noted
    // before the text can be replaced below.
    const bool editFocused = bar != nullptr && bar->Combo.GetSafeHwnd() != nullptr && focus != nullptr
                             && ::GetParent(focus) == bar->Combo.GetSafeHwnd();
    // The intake call stands first in the condition, so the reply is processed even when there is
    // no symbol bar.
    if (Intake.OnQuoteReply(*reply) && bar != nullptr && bar->Combo.GetSafeHwnd() != nullptr)
        bar->Combo.SetWindowText(Frame->JoinedSymbol());
    // Selects the whole text again, so a user who was in the edit can type over it.
    if (editFocused)
        bar->Combo.SetEditSel(0, -1);
    if (bar != nullptr)
        bar->UpdateSymbolColor();
    ScrollToNewest();
    if (Grid.GetSafeHwnd() != nullptr)
        Grid.Invalidate();
}

void CTasGridView::ShowRows()
{
    Intake.ShowRows();
    if (Grid.GetSafeHwnd() != nullptr) {
        // Invalidate alone would wait for a later paint message; UpdateWindow paints the new rows
        // at once.
        Grid.Invalidate();
        Grid.UpdateWindow();
    }
}

void CTasGridView::ResetRows()
{
    Intake.ResetRows();
    if (Grid.GetSafeHwnd() != nullptr) {
        Grid.Invalidate();
        Grid.UpdateWindow();
    }
}

void CTasGridView::RefreshRowTexts()
{
    Intake.RefreshRowTexts();
}

void CTasGridView::RefreshBrokerNames()
{
    Intake.RefreshBrokerNames();
}
