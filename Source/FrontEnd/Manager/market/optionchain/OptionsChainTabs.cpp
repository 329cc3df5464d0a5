// The chain view's tab bar of recently used symbols: a tab per loaded
// symbol (sorted with SortTabs), kept in "SymbolList", a click loading its
// symbol and the right-click menu that removes tabs.
#include "FrontEnd/Manager/market/optionchain/OptionsChainView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/market/optionchain/OptionChainIds.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainFrame.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Menu.h"

#include <vector>

namespace {
constexpr int MaxTabText = 256;
constexpr int MaxSavedTabs = 4000;
constexpr DWORD MaxReadTabs = 4096;
} // namespace

CString COptionsChainView::TabText(int tab) const
{
    if (m_tabs.GetSafeHwnd() == nullptr || tab < 0 || tab >= m_tabs.GetItemCount())
        return CString();
    TCHAR text[MaxTabText + 1] = {};
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = MaxTabText;
    m_tabs.GetItem(tab, &item);
    return CString(text);
}

int COptionsChainView::TabCount() const
{
    return m_tabs.GetSafeHwnd() != nullptr ? m_tabs.GetItemCount() : 0;
}

void COptionsChainView::AddSymbolTab(const CString& symbol)
{
    if (m_tabs.GetSafeHwnd() == nullptr || symbol.IsEmpty())
        return;
    const int count = m_tabs.GetItemCount();
    int place = count;
    for (int i = 0; i < count; ++i) {
        const CString text = TabText(i);
        if (text == symbol) {
            m_tabs.SetCurSel(i);
            return;
        }
        if (Settings.SortTabs && place == count && text.Compare(symbol) > 0)
            place = i;
    }
    m_tabs.InsertItem(place, symbol);
    m_tabs.SetCurSel(place);
}

void COptionsChainView::ResortSymbolTabs()
{
    std::vector<CString> texts;
    for (int i = 0; i < TabCount(); ++i)
        texts.push_back(TabText(i));
    if (m_tabs.GetSafeHwnd() != nullptr)
        m_tabs.DeleteAllItems();
    for (const CString& text : texts)
        AddSymbolTab(text);
}

void COptionsChainView::SaveSymbolTabs(const CString& section)
{
    if (m_global == nullptr)
        return;
    CString list;
    for (int i = 0; i < TabCount(); ++i)
        list += TabText(i) + _T(",");
    if (list.GetLength() > MaxSavedTabs)
        list = list.Left(MaxSavedTabs);
    WriteProfileValue(section, _T("SymbolList"), list, m_global->LastStateIni);
}

void COptionsChainView::LoadSymbolTabs()
{
    if (m_global == nullptr || m_frame == nullptr || m_frame->SectionName.Find(_T("-0")) >= 0)
        return;
    std::vector<TCHAR> buffer(MaxReadTabs + 1, 0);
    ReadProfileValue(m_frame->SectionName, _T("SymbolList"), _T(""), buffer.data(), MaxReadTabs,
                     m_global->LastStateIni);
    const CString list(buffer.data());
    // Each text before a comma; an empty one ends the list, and what
    // follows the last comma is not a tab.
    for (int start = 0;;) {
        const int comma = list.Find(_T(','), start);
        if (comma < 0)
            break;
        const CString text = list.Mid(start, comma - start);
        if (text.IsEmpty())
            break;
        AddSymbolTab(text);
        start = comma + 1;
    }
}

void COptionsChainView::OnTabSelected(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    const CString symbol = TabText(m_tabs.GetCurSel());
    if (symbol.IsEmpty() || m_frame == nullptr)
        return;
    SetSymbolText(symbol, false);
    m_frame->SetSymbol(CString(), false, true);
}

void COptionsChainView::OnTabRightClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CPoint screen;
    GetCursorPos(&screen);
    CPoint point = screen;
    m_tabs.ScreenToClient(&point);
    ShowTabMenu(m_tabs.TabFromPoint(point), screen);
}

void COptionsChainView::ShowTabMenu(int tab, CPoint screen)
{
    RightClickedTab = tab;
    CMenu menu;
    if (!menu.LoadMenu(IDR_OC_TAB_MENU))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;
    if (tab >= 0 && tab == m_tabs.GetCurSel()) {
        popup->DeleteMenu(ID_OC_REMOVE_TAB, MF_BYCOMMAND);
    } else {
        CString text;
        CString format = LoadResString(6262);
        if (format.Find(_T("%s")) < 0)
            format = _T("Remove %s");
        text.Format(format.GetString(), TabText(tab).GetString());
        popup->ModifyMenu(ID_OC_REMOVE_TAB, MF_BYCOMMAND | MF_STRING, ID_OC_REMOVE_TAB, text);
    }
    CWnd* owner = m_frame != nullptr ? static_cast<CWnd*>(m_frame) : this;
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y, owner);
}

void COptionsChainView::RemoveTab(int tab)
{
    if (m_tabs.GetSafeHwnd() != nullptr && tab >= 0 && tab < m_tabs.GetItemCount())
        m_tabs.DeleteItem(tab);
}

void COptionsChainView::RemoveAllTabs()
{
    if (m_tabs.GetSafeHwnd() != nullptr)
        m_tabs.DeleteAllItems();
}
