#include "FrontEnd/Manager/trading/tradesummary/TsFilter.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/FilterColumnDlg.h"
#include "FrontEnd/Manager/trading/listkit/ProgramFilterValues.h"
#include "FrontEnd/Manager/trading/listkit/TsSummaryRow.h"
#include "FrontEnd/Manager/trading/tradesummary/TradeSumFrame.h"
#include "FrontEnd/Manager/trading/tradesummary/TradeSumView.h"

#include <algorithm>
#include <vector>

namespace {
constexpr int AccountColumn = 0;
constexpr int AccountNames = 1;
// The longest saved filter text read back.
constexpr int MaxFilterText = 1024;
} // namespace

bool CTsFilter::MatchRow(CTsSummaryRow& row) const
{
    row.Shown = m_condition == nullptr || m_condition->Matches(row.Acct, 0, false);
    return row.Shown;
}

void CTsFilter::ShowInHeader()
{
    CTradeSumView* view = Frame != nullptr ? Frame->Orders : nullptr;
    if (view == nullptr || view->GetSafeHwnd() == nullptr)
        return;
    CHeaderCtrl* header = view->List().GetHeaderCtrl();
    if (header == nullptr)
        return;
    HDITEM item{};
    wchar_t buffer[160] = {};
    item.mask = HDI_TEXT;
    item.pszText = buffer;
    item.cchTextMax = 159;
    if (!header->GetItem(AccountColumn, &item))
        return;
    CString title(buffer);
    const int open = title.Find(_T(" ("));
    if (open >= 0)
        title = title.Left(open);
    if (m_condition != nullptr)
        title += _T(" ") + m_condition->GetDisplayText();
    item.mask = HDI_TEXT;
    item.pszText = const_cast<LPTSTR>(title.GetString());
    header->SetItem(AccountColumn, &item);
    if (view->Header.GetSafeHwnd() != nullptr)
        view->Header.SetFiltered(AccountColumn, m_condition != nullptr);
    header->Invalidate();
}

void CTsFilter::SetCondition(std::unique_ptr<CFilterItem> condition)
{
    m_condition = std::move(condition);
    ShowInHeader();
    if (Frame != nullptr && Frame->Orders != nullptr)
        Frame->Orders->RefillList();
}

void CTsFilter::OnAddEditFilter()
{
    CFilterItem working;
    if (m_condition != nullptr)
        working = *m_condition;
    bool accepted = false;
    if (Editor) {
        accepted = Editor(working);
    } else {
        CGlobal* global = CGlobal::Instance();
        CProgramFilterValues values(global);
        CTmFilterColumnDlg dialog(Frame, &values);
        FilterEditRequest request;
        request.ColumnKind = CFilterItem::KindList;
        request.ValueList = AccountNames;
        request.Title = _T("Acct");
        accepted = EditColumnCondition(dialog, request, working, [&](CDialog& shown) {
            return global != nullptr ? global->DoModalDialog(&shown, false) : shown.DoModal();
        });
    }
    if (!accepted)
        return;
    auto condition = std::make_unique<CFilterItem>();
    *condition = working;
    SetCondition(std::move(condition));
}

void CTsFilter::OnRemoveFilter()
{
    if (m_condition != nullptr)
        SetCondition(nullptr);
}

void CTsFilter::RestoreColumnFilter(const CString& text, int type)
{
    if (text.IsEmpty())
        return;
    auto condition = std::make_unique<CFilterItem>();
    const CString cut = text.Left(MaxFilterText);
    if (type == CFilterItem::KindList) {
        condition->Kind = CFilterItem::KindList;
        int at = 0;
        for (CString part = cut.Tokenize(_T(","), at); at >= 0; part = cut.Tokenize(_T(","), at))
            if (!part.IsEmpty())
                condition->AddListValue(part);
        if (condition->Values.empty())
            return;
    } else {
        condition->Kind = CFilterItem::KindText;
        condition->Text = cut;
    }
    m_condition = std::move(condition);
}

CString CTsFilter::SavedText() const
{
    if (m_condition == nullptr)
        return CString();
    if (m_condition->Kind != CFilterItem::KindList)
        return m_condition->Text;
    std::vector<CString> values(m_condition->Values.begin(), m_condition->Values.end());
    std::sort(values.begin(), values.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    CString joined;
    for (const CString& value : values) {
        if (!joined.IsEmpty())
            joined += _T(',');
        joined += value;
    }
    return joined;
}
