// The position summary's Copy and Select All: the header, the totals row
// and the selected rows as tab-separated text on the clipboard.
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"

#include "Platform/Gui/Clipboard.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Ole.h"

#include <array>
#include <cstring>

CString CPositionSummaryView::CopyText() const
{
    CListCtrl& list = GetListCtrl();
    std::array<int, ListColumns> order{};
    if (!list.GetColumnOrderArray(order.data(), ListColumns))
        for (int i = 0; i < ListColumns; ++i)
            order[static_cast<std::size_t>(i)] = i;
    // The visible columns in display order, the last (the filler) left out.
    std::vector<int> shown;
    std::vector<bool> first;
    for (int at = 0; at < ListColumns - 1; ++at) {
        const int position = order[static_cast<std::size_t>(at)];
        if (position >= 0 && position < ListColumns && list.GetColumnWidth(position) > 0) {
            shown.push_back(position);
            first.push_back(at == 0);
        }
    }
    const auto line = [&](const auto& cell) {
        CString text;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (!first[i])
                text += _T('\t');
            text += cell(shown[i]);
        }
        return text;
    };
    CString text = line([this](int position) { return m_header.GetItemText(position); });
    if (!text.IsEmpty())
        text += _T("\r\n");
    if (m_totalRowPos >= 0)
        text += line([this](int position) { return GetCellText(&m_totalsRow, position); }) + _T("\r\n");
    bool firstRow = true;
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED)) {
        if (!firstRow)
            text += _T("\r\n");
        firstRow = false;
        text += line([this, i](int position) { return GetItemText(i, position); });
    }
    return text;
}

HGLOBAL CPositionSummaryView::UnicodeTextBlock(const CString& text)
{
    const SIZE_T bytes = (static_cast<SIZE_T>(text.GetLength()) + 1) * sizeof(TCHAR);
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, bytes);
    if (block == nullptr)
        return nullptr;
    void* at = ::GlobalLock(block);
    if (at == nullptr) {
        ::GlobalFree(block);
        return nullptr;
    }
    std::memcpy(at, text.GetString(), bytes);
    ::GlobalUnlock(block);
    return block;
}

void CPositionSummaryView::OnEditCopy()
{
    if (GetSafeHwnd() == nullptr || GetListCtrl().GetSelectedCount() == 0)
        return;
    HGLOBAL block = UnicodeTextBlock(CopyText());
    if (block == nullptr)
        return;
    auto* source = new COleDataSource;
    source->CacheGlobalData(CF_UNICODETEXT, block);
    source->SetClipboard();
}

void CPositionSummaryView::OnUpdateEditCopy(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetSafeHwnd() != nullptr && GetListCtrl().GetSelectedCount() > 0);
}

void CPositionSummaryView::OnEditSelectAll() { SelectAllRows(); }
