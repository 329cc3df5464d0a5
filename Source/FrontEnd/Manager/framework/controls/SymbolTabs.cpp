/*
 * Uses the tab control itself as the store of a symbol list: the labels are the data, and no
 * second copy is kept beside them. Saving joins the labels into one profile string. Loading is
 * split into reading that string and parsing it, and the parts become tabs again through
 * AddSymbolTab, which settles duplicates and order.
 */
#include "FrontEnd/Manager/framework/controls/SymbolTabs.h"

#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/TabCtrl.h"

QEL_USE_RESOURCES(SymbolTabs);

namespace symboltabs {
namespace {
constexpr int MaxTabText = 256;
} // namespace

CString TabText(const CTabCtrl& tabs, int tab)
{
    if (tabs.GetSafeHwnd() == nullptr || tab < 0 || tab >= tabs.GetItemCount())
        return CString();
    // One character longer than GetItem is told of and zeroed, so the text ends in a zero even at
    // full length.
    TCHAR text[MaxTabText + 1] = {};
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = MaxTabText;
    tabs.GetItem(tab, &item);
    return CString(text);
}

int TabCount(const CTabCtrl& tabs) { return tabs.GetSafeHwnd() != nullptr ? tabs.GetItemCount() : 0; }

void AddSymbolTab(CTabCtrl& tabs, const CString& symbol, bool sorted)
{
    if (tabs.GetSafeHwnd() == nullptr || symbol.IsEmpty())
        return;
    const int count = tabs.GetItemCount();
    int place = count;
    for (int i = 0; i < count; ++i) {
        const CString text = TabText(tabs, i);
        if (text == symbol) {
            tabs.SetCurSel(i);
            return;
        }
        // Only the first later text sets the place, but the loop goes on, since the same symbol
        // may stand further along. With tabs A and C, a sorted B gets place 1, while D keeps place
        // 2, the end.
        if (sorted && place == count && text.Compare(symbol) > 0)
            place = i;
    }
    tabs.InsertItem(place, symbol);
    tabs.SetCurSel(place);
}

void ResortSymbolTabs(CTabCtrl& tabs, bool sorted)
{
    // Copied out first, as deleting the tabs destroys their texts. Each add selects its tab, so
    // the last text ends up selected, whatever was selected before.
    std::vector<CString> texts;
    for (int i = 0; i < TabCount(tabs); ++i)
        texts.push_back(TabText(tabs, i));
    if (tabs.GetSafeHwnd() != nullptr)
        tabs.DeleteAllItems();
    for (const CString& text : texts)
        AddSymbolTab(tabs, text, sorted);
}

CString SymbolListText(const CTabCtrl& tabs)
{
    CString list;
    for (int i = 0; i < TabCount(tabs); ++i)
        list += TabText(tabs, i) + _T(",");
    // The cut may fall inside a symbol; that piece then has no comma after it and ParseSymbolList
    // drops it.
    return list.GetLength() > MaxSavedChars ? list.Left(MaxSavedChars) : list;
}

std::vector<CString> ParseSymbolList(const CString& list)
{
    std::vector<CString> texts;
    for (int start = 0;;) {
        const int comma = list.Find(_T(','), start);
        // Covers both ends: no comma (-1) and an empty part (comma equal to start). "IBM,GE,X"
        // gives IBM (0 to 3) and GE (4 to 6); from 7 there is no comma, so X is left out.
        if (comma <= start)
            break;
        texts.push_back(list.Mid(start, comma - start));
        start = comma + 1;
    }
    return texts;
}

CString ReadSymbolList(const CString& section, const CString& ini)
{
    std::vector<TCHAR> buffer(MaxReadChars + 1, 0);
    ReadProfileValue(section, _T("SymbolList"), _T(""), buffer.data(), MaxReadChars, ini);
    return CString(buffer.data());
}

void WriteSymbolList(const CString& section, const CString& ini, const CTabCtrl& tabs)
{
    WriteProfileValue(section, _T("SymbolList"), SymbolListText(tabs), ini);
}

void ShowTabMenu(const CTabCtrl& tabs, int tab, CPoint screen, CWnd* owner)
{
    CMenu menu;
    if (!menu.LoadMenu(MenuId))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;
    if (tab >= 0 && tab == tabs.GetCurSel()) {
        popup->DeleteMenu(RemoveCommand, MF_BYCOMMAND);
    } else {
        CString format = LoadResString(RemoveText);
        if (format.Find(_T("%s")) < 0)
            format = _T("Remove %s");
        CString text;
        text.Format(format.GetString(), TabText(tabs, tab).GetString());
        popup->ModifyMenu(RemoveCommand, MF_BYCOMMAND | MF_STRING, RemoveCommand, text);
    }
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y, owner);
}
} // namespace symboltabs
