// Copy and Select All of the list windows over positions and risk items: the
// header's titles, the totals line and the selected rows as tab-separated text
// on the clipboard.
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"

#include "Platform/Gui/Clipboard.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/Ole.h"

#include <cstring>
#include <vector>

CString ListCopyText(CListCtrl& list, int columns, const std::function<CString(int position)>& title,
                     const std::function<CString(int position)>& totals,
                     const std::function<CString(int item, int position)>& cell)
{
    std::vector<int> order(static_cast<std::size_t>(columns));
    if (!list.GetColumnOrderArray(order.data(), columns))
        for (int i = 0; i < columns; ++i)
            order[static_cast<std::size_t>(i)] = i;
    // The visible columns in display order, the last (the filler) left out.
    std::vector<int> shown;
    std::vector<bool> first;
    for (int at = 0; at < columns - 1; ++at) {
        const int position = order[static_cast<std::size_t>(at)];
        if (position >= 0 && position < columns && list.GetColumnWidth(position) > 0) {
            shown.push_back(position);
            first.push_back(at == 0);
        }
    }
    const auto line = [&](const auto& text) {
        CString joined;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (!first[i])
                joined += _T('\t');
            joined += text(shown[i]);
        }
        return joined;
    };
    CString text = title ? line(title) : CString();
    if (!text.IsEmpty())
        text += _T("\r\n");
    if (totals)
        text += line(totals) + _T("\r\n");
    bool firstRow = true;
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED)) {
        if (!firstRow)
            text += _T("\r\n");
        firstRow = false;
        text += line([&cell, i](int position) { return cell(i, position); });
    }
    return text;
}

