// The chain view's tab bar of recently used symbols: a tab per loaded
// symbol (sorted with SortTabs), kept in "SymbolList", a click loading its
// symbol and the right-click menu that removes tabs.
#include "FrontEnd/Manager/market/optionchain/OptionsChainView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/SymbolTabs.h"
#include "FrontEnd/Manager/market/optionchain/OptionChainIds.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainFrame.h"

CString COptionsChainView::TabText(int tab) const { return symboltabs::TabText(m_tabs, tab); }

int COptionsChainView::TabCount() const { return symboltabs::TabCount(m_tabs); }

void COptionsChainView::AddSymbolTab(const CString& symbol) { symboltabs::AddSymbolTab(m_tabs, symbol, Settings.SortTabs); }

void COptionsChainView::ResortSymbolTabs() { symboltabs::ResortSymbolTabs(m_tabs, Settings.SortTabs); }

void COptionsChainView::SaveSymbolTabs(const CString& section)
{
    // Without the global object the list is not written, and what the state file held for this
    // section stays there.
    if (m_global != nullptr)
        symboltabs::WriteSymbolList(section, m_global->LastStateIni, m_tabs);
}

void COptionsChainView::LoadSymbolTabs()
{
    // The match is made anywhere in the section name, so a name ending in "-05" also restores no
    // tabs.
    if (m_global == nullptr || m_frame == nullptr || m_frame->SectionName.Find(_T("-0")) >= 0)
        return;
    for (const CString& text : symboltabs::ParseSymbolList(symboltabs::ReadSymbolList(m_frame->SectionName, m_global->LastStateIni)))
        AddSymbolTab(text);
}

void COptionsChainView::OnTabSelected(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    const CString symbol = TabText(m_tabs.GetCurSel());
    if (symbol.IsEmpty() || m_frame == nullptr)
        return;
    // The clicked symbol reaches the frame through the symbol box: SetSymbol gets an empty string
    // here, where OnSymbolChosen passes the text itself, so the box is filled first.
    SetSymbolText(symbol, false);
    m_frame->SetSymbol(CString(), false, true);
}

void COptionsChainView::OnTabRightClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CPoint screen;
    GetCursorPos(&screen);
    // Two copies of the cursor position are needed: the menu opens at screen coordinates, while
    // the tab hit test works in the tab bar's client coordinates.
    CPoint point = screen;
    m_tabs.ScreenToClient(&point);
    ShowTabMenu(m_tabs.TabFromPoint(point), screen);
}

void COptionsChainView::ShowTabMenu(int tab, CPoint screen)
{
    // The index is stored before the menu opens, so that a command chosen from the menu can tell
    // which tab was meant.
    RightClickedTab = tab;
    CWnd* owner = m_frame != nullptr ? static_cast<CWnd*>(m_frame) : this;
    symboltabs::ShowTabMenu(m_tabs, tab, screen, owner);
}

void COptionsChainView::RemoveTab(int tab)
{
    // An index outside the bar is ignored. Only the tab goes; the loaded symbol and its chain
    // stay.
    if (m_tabs.GetSafeHwnd() != nullptr && tab >= 0 && tab < m_tabs.GetItemCount())
        m_tabs.DeleteItem(tab);
}

void COptionsChainView::RemoveAllTabs()
{
    if (m_tabs.GetSafeHwnd() != nullptr)
        m_tabs.DeleteAllItems();
}
