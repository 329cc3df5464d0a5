// The contract tree beside the symbol box: every futures contract the cache
// knows, by market, category and product, labelled with its month and year
// in calendar order. The first build in the program's life records every
// contract's path for the whole program (CGlobal::ContractTreePaths).
#include "FrontEnd/Manager/trading/ladder/DomeView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/marketdata/FuturesSymbols.h"
#include "FrontEnd/Manager/core/app/text/DisplayTexts.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/ladder/DomeFrame.h"
#include "Platform/Core/Convert.h"

#include <vector>

namespace {

// Cuts a contract at its first dot: ABZ5.X gives ABZ5, and a text without a dot comes back whole.
CString BaseOf(const CString& contract)
{
    const int dot = contract.Find(L'.');
    return dot >= 0 ? contract.Left(dot) : contract;
}

} // namespace

// Starts the label with a sort key of year and month code. Futures month codes rise alphabetically
// through the year (F for January to Z for December), so a plain text sort gives calendar order.
// ESZ5 with year 25 gives the key 25Z, then the month text and ", 2025 [ESZ5]".
// StripContractSortKeys removes the key and relies on its length.
CString CDomeView::MakeContractLabel(const CString& contract, int baseLength, const CString& year)
{
    const CString b = contract.Left(baseLength);
    const int n = b.GetLength();
    CString label;
    if (IsCalendarSpreadSymbol(b)) {
        // A spread is read from its end and gets a six-character key with both months. A base
        // ending in Z25H26 with year 25 gives 25Z26H, so spreads with the same first month sort by
        // their second.
        label.Format(_T("%s%c%s%c%s, 20%s [%s]"), year.GetString(), b[n - 6], b.Mid(n - 2, 2).GetString(), b[n - 3],
                     FuturesMonthCodeToString(b[n - 6]).GetString(), year.GetString(), contract.GetString());
        return label;
    }
    const CGlobal* global = Global();
    const bool suffixed = global != nullptr && global->IsFuturesSymbol(contract, true);
    // The month code stands two characters from the end (one-digit year),
    // three with a two-letter market suffix (two-digit year); a contract too
    // short for its form, or without a month code there, gets no label.
    const int at = n - (suffixed ? 3 : 2);
    // ESZ5 has n = 4 and at = 2, the Z; a suffixed ABCZ25 has n = 6 and at = 3. Demanding at least
    // 1 keeps the index valid and leaves room for a root before the month.
    if (at < 1 || !IsFuturesMonth(b[at]))
        return CString();
    label.Format(_T("%s%c%s, 20%s [%s]"), year.GetString(), b[at], FuturesMonthCodeToString(b[at]).GetString(),
                 year.GetString(), contract.GetString());
    return label;
}

// Adds the contracts of one root below its product item. The result also tells whether rootItem
// still exists: a product without contracts is deleted, and the caller must not use the handle
// after false.
bool CDomeView::AddContractItems(HTREEITEM rootItem, const CString& rootSymbol, const CString& market,
                                 const CString& category, const CString& company)
{
    CGlobal* global = Global();
    if (global == nullptr)
        return false;
    auto& years = global->Cache.m_mapFutSymText;
    for (POSITION pos = years.GetStartPosition(); pos != nullptr;) {
        CString contract, year;
        years.GetNextAssoc(pos, contract, year);
        CString root;
        if (!global->GetFuturesRoot(contract, root) || root != rootSymbol)
            continue;
        const CString label = MakeContractLabel(contract, BaseOf(contract).GetLength(), year);
        if (label.IsEmpty())
            continue;
        CString path;
        // The first three parts must match the product path in BuildContractTree exactly, or the
        // contract would not land under rootItem.
        path.Format(_T("%s|%s|%s [%s]|%s"), market.GetString(), category.GetString(), company.GetString(),
                    rootSymbol.GetString(), label.GetString());
        const HTREEITEM item = m_ContractTree.AddString(path);
        if (item != nullptr) {
            m_ContractSymbols.push_back(contract);
            // Item data is the place in m_ContractSymbols counted from 1, so the first contract
            // stores 1 and 0 stays free to mean no contract. ContractSymbolOf takes the 1 off
            // again.
            m_ContractTree.SetItemData(item, static_cast<DWORD>(m_ContractSymbols.size()));
        }
    }
    ComboTreeDropList& tree = m_ContractTree.GetTree();
    if (tree.ItemHasChildren(rootItem))
        return true;
    tree.DeleteItem(rootItem);
    return false;
}

// Must run after the children are sorted, because the keys it removes are what puts them in
// calendar order.
void CDomeView::StripContractSortKeys(HTREEITEM rootItem)
{
    CGlobal* global = Global();
    ComboTreeDropList& tree = m_ContractTree.GetTree();
    const bool first = global != nullptr && !global->ContractTreeBuilt;
    for (HTREEITEM item = tree.GetChildItem(rootItem); item != nullptr; item = tree.GetNextSiblingItem(item)) {
        const CString text = tree.GetItemText(item);
        const int close = text.Find(L']');
        const CString head = close >= 0 ? text.Left(close) : text;
        // The text up to the first bracket close ends in the contract, so its base tells a spread
        // (key of 6) from a single month (key of 3). 25Z26H loses six characters, 25Z three.
        tree.SetItemText(item, text.Mid(IsCalendarSpreadSymbol(BaseOf(head)) ? 6 : 3));
        // The path is recorded after the text is cut, so it holds the label as shown and can be
        // used to select the item later.
        if (first)
            if (const CString contract = ContractSymbolOf(item); !contract.IsEmpty())
                global->ContractTreePaths[contract] = m_ContractTree.GetTreePath(item);
    }
}

void CDomeView::BuildContractTree()
{
    CGlobal* global = Global();
    if (global == nullptr || m_ContractTree.GetSafeHwnd() == nullptr)
        return;
    // An earlier build that found no futures roots did not count as the first, so the paths start
    // afresh.
    if (!global->ContractTreeBuilt)
        global->ContractTreePaths.clear();
    m_ContractTree.ResetContent();
    // Item data indexes this list, so it is emptied together with the tree.
    m_ContractSymbols.clear();
    m_ContractTree.SetPathDelimiter(L'|');
    ComboTreeDropList& tree = m_ContractTree.GetTree();
    tree.SetBkColor(0x181818);
    tree.SetTextColor(0xE6E6E6);
    for (const auto& [rootSymbol, record] : global->Cache.FuturesRoots) {
        if (!record)
            continue;
        CString market = _T("US");
        if (global->IsFuturesSymbol(rootSymbol, true)) {
            const CString full = global->ApplyDefaultSuffix(rootSymbol);
            // The market is the last two characters of the suffixed root, or the whole text if it
            // is no longer than that.
            market = full.GetLength() <= 2 ? full : full.Right(2);
        }
        const CString category = qel::AnsiToWide(record->Category);
        const CString company = qel::AnsiToWide(record->CompanyName);
        CString product;
        product.Format(_T("%s|%s|%s [%s]"), market.GetString(), category.GetString(), company.GetString(),
                       rootSymbol.GetString());
        const HTREEITEM item = m_ContractTree.AddString(product);
        if (item != nullptr && AddContractItems(item, rootSymbol, market, category, company)) {
            tree.SortChildren(item);
            StripContractSortKeys(item);
        }
    }
    for (HTREEITEM marketItem = tree.GetRootItem(); marketItem != nullptr;
         marketItem = tree.GetNextSiblingItem(marketItem)) {
        // Categories that lost all their products are collected first and deleted after the walk,
        // since deleting one inside the loop would invalidate the item that GetNextSiblingItem
        // starts from.
        std::vector<HTREEITEM> empty;
        for (HTREEITEM category = tree.GetChildItem(marketItem); category != nullptr;
             category = tree.GetNextSiblingItem(category)) {
            if (tree.ItemHasChildren(category))
                tree.SortChildren(category);
            else
                empty.push_back(category);
        }
        for (HTREEITEM category : empty)
            tree.DeleteItem(category);
        tree.SortChildren(marketItem);
        tree.Expand(marketItem, TVE_EXPAND);
    }
    tree.SortChildren(TVI_ROOT);
    // A tree built before the futures list came is no program-wide tree:
    // the next ladder builds the paths again.
    if (!global->Cache.FuturesRoots.empty())
        global->ContractTreeBuilt = true;
}

CString CDomeView::ContractSymbolOf(HTREEITEM item) const
{
    if (item == nullptr || m_ContractTree.GetSafeHwnd() == nullptr)
        return CString();
    const DWORD data = m_ContractTree.GetItemData(item);
    // Value 1 is the first entry. 0 or a number past the end gives an empty symbol.
    return data >= 1 && data <= m_ContractSymbols.size() ? m_ContractSymbols[data - 1] : CString();
}

CString CDomeView::LookupTreePath(const CString& symbol) const
{
    const CGlobal* global = Global();
    if (global == nullptr)
        return CString();
    const auto found = global->ContractTreePaths.find(symbol);
    return found != global->ContractTreePaths.end() ? found->second : CString();
}

// For display only, as lookups need the raw path. A single & in window text marks a shortcut
// letter, so it is doubled: "A&B|C" becomes "A&&B - C".
CString CDomeView::TreePathText(CString path)
{
    path.Replace(_T("|"), _T(" - "));
    path.Replace(_T("&"), _T("&&"));
    return path;
}

// A picked contract switches the ladder. With no item or a market item picked, the box goes back
// to the last path, or, if there is none, both boxes and the ladder's symbol are cleared.
void CDomeView::OnContractPicked()
{
    if (m_Frame == nullptr || m_ContractTree.GetSafeHwnd() == nullptr)
        return;
    ComboTreeDropList& tree = m_ContractTree.GetTree();
    const HTREEITEM item = m_ContractTree.GetCurSel();
    if (item != nullptr && tree.GetParentItem(item) != nullptr) {
        m_Frame->m_TreePath = m_ContractTree.GetTreePath(item);
        const CString text = TreePathText(m_Frame->m_TreePath);
        // The last bracket is wanted, since the product part of the path has one of its own.
        const int open = text.ReverseFind(L'[');
        // Only a contract (market, category, product, contract) switches
        // the ladder: a product's "[root]" names no contract.
        const HTREEITEM product = tree.GetParentItem(item);
        const HTREEITEM category = tree.GetParentItem(product);
        if (open < 0 || category == nullptr || tree.GetParentItem(category) == nullptr)
            return;
        m_ContractTree.SetWindowText(text);
        m_ContractTree.Invalidate();
        // Takes what stands between the last bracket and the closing one. In "X [ESZ5]" the length
        // is 8 and open is 2, so 4 characters from place 3 give ESZ5.
        const CString symbol = text.Mid(open + 1, text.GetLength() - open - 2);
        if (m_SymbolCombo.GetSafeHwnd() != nullptr)
            m_SymbolCombo.SetWindowText(symbol);
        m_Frame->ChangeSymbol(symbol, false, true);
        return;
    }
    if (!m_Frame->m_TreePath.IsEmpty()) {
        // The tree is searched with the raw path, while the box shows the readable form.
        m_ContractTree.SelectString(m_Frame->m_TreePath);
        m_ContractTree.SetWindowText(TreePathText(m_Frame->m_TreePath));
        m_ContractTree.Invalidate();
        return;
    }
    m_ContractTree.SetWindowText(_T(""));
    if (m_SymbolCombo.GetSafeHwnd() != nullptr)
        m_SymbolCombo.SetWindowText(_T(""));
    m_Frame->ChangeSymbol(CString(), false, true);
}
