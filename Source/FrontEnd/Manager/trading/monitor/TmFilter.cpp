#include "FrontEnd/Manager/trading/monitor/TmFilter.h"

#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"
#include "FrontEnd/Manager/trading/monitor/TmRows.h"

#include <utility>

namespace {

struct Twin {
    int order, trade;
};

// Order column 1 (Time) pairs with the execution's order time (82), not its
// trade time; 27 (Date) with 81 likewise.
constexpr Twin Twins[] = {
    {1, 82},    {2, 57},    {3, 58},    {4, 59},    {5, 52},    {6, 53},    {7, 60},    {8, 51},
    {9, 61},    {11, 62},   {12, 63},   {13, 64},   {14, 65},   {15, 55},   {16, 56},   {20, 71},
    {21, 72},   {22, 75},   {23, 69},   {24, 76},   {25, 77},   {26, 79},   {27, 81},   {31, 86},
    {32, 87},   {33, 90},   {42, 89},   {48, 91},   {203, 93},  {204, 94},  {205, 95},  {206, 96},
    {207, 97},  {208, 98},  {209, 99},  {211, 100}, {212, 101}, {213, 102}, {214, 104}, {215, 105},
    {216, 106}, {222, 107}, {225, 109}, {226, 110}, {227, 112}, {240, 115},
};

// The header text before its first "(", without trailing blanks.
CString NamePart(const CString& text)
{
    const int open = text.Find(_T('('));
    CString name = open >= 0 ? text.Left(open) : text;
    name.TrimRight();
    return name;
}

} // namespace

int GetFilterTwinColumn(int id)
{
    for (const Twin& twin : Twins) {
        if (twin.order == id)
            return twin.trade;
        if (twin.trade == id)
            return twin.order;
    }
    return -1;
}

bool CTmFilter::MatchOrderRow(CTmOrderRow& row) const
{
    row.Shown = row.Record != nullptr;
    return row.Shown;
}

bool CTmFilter::MatchTradeRow(CTmTradeRow& row) const
{
    row.Shown = row.Record != nullptr;
    return row.Shown;
}

bool CTmFilter::MatchTradeUpdate(const CTradeUpdateMsg&, const COrderUpdateItem*) const
{
    return true;
}

CFilterItem* CTmFilter::AddFilter(int id, std::unique_ptr<CFilterItem> item)
{
    if (!item)
        return nullptr;
    const int twin = GetFilterTwinColumn(id);
    std::unique_ptr<CFilterItem> copy;
    if (twin >= 0)
        copy = std::make_unique<CFilterItem>(*item);
    m_items[id] = std::move(item);
    if (!copy)
        return nullptr;
    CFilterItem* twinItem = copy.get();
    m_items[twin] = std::move(copy);
    return twinItem;
}

void CTmFilter::RemoveFilter(int id)
{
    m_items.erase(id);
    const int twin = GetFilterTwinColumn(id);
    if (twin >= 0)
        m_items.erase(twin);
}

const CFilterItem* CTmFilter::Find(int id) const
{
    const auto found = m_items.find(id);
    return found != m_items.end() ? found->second.get() : nullptr;
}

void CTmFilter::ClearHeaderMarks()
{
    if (m_view == nullptr || m_view->Header.GetSafeHwnd() == nullptr)
        return;
    CQelHeaderCtrl& header = m_view->Header;
    for (int i = 0; i < header.GetItemCount(); ++i) {
        header.SetItemText(i, NamePart(header.GetItemText(i)));
        header.SetFiltered(i, false);
    }
}

void CTmFilter::ShowHeaderMarks()
{
    if (m_view == nullptr || m_view->Header.GetSafeHwnd() == nullptr)
        return;
    for (const auto& [id, item] : m_items) {
        const int position = m_view->GetColumnIndex(id);
        if (position >= 0)
            MarkHeader(position, *item);
    }
}

void CTmFilter::MarkHeader(int position, const CFilterItem& item)
{
    if (m_view == nullptr || m_view->Header.GetSafeHwnd() == nullptr)
        return;
    CQelHeaderCtrl& header = m_view->Header;
    header.SetItemText(position, NamePart(header.GetItemText(position)) + _T(" ") + item.GetDisplayText());
    header.SetFiltered(position, true);
}

void CTmFilter::SetLinkSymbolFilter(const CString& symbol)
{
    if (m_view == nullptr)
        return;
    const int id = m_view->IsTradeTab() ? 51 : 8;
    RemoveFilter(id);
    auto item = std::make_unique<CFilterItem>();
    item->Kind = CFilterItem::KindText;
    item->Text = symbol + _T("@");
    AddFilter(id, std::move(item));
    Changed = true;
    m_view->ReloadRows();
}

void CTmFilter::RemoveLinkSymbolFilter()
{
    if (m_view == nullptr)
        return;
    const int id = m_view->IsTradeTab() ? 51 : 8;
    const CFilterItem* item = Find(id);
    if (item == nullptr || item->Text.Find(_T('@')) < 1)
        return;
    RemoveFilter(id);
    Changed = true;
    m_view->ReloadRows();
}
