/*
 * Keeps at most one condition on the account column, tests rows against it and carries it between
 * the edit dialog, the column header and saved text. An edit works on a copy; once accepted it
 * goes through SetCondition, which stores it, writes it into the header and has the orders pane
 * refill its list. RestoreColumnFilter stores the condition alone, so the header shows it only
 * after a later ShowInHeader. The header text is read back as well as written, which is why the
 * title and the condition have to stay separable at the first "(".
 */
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
// The header item's index, which stays 0 when the user drags the column to another place.
constexpr int AccountColumn = 0;
constexpr int AccountNames = 1;
} // namespace

// Condition and ColumnKind are both preset to the list kind, so the dialog starts out consistent
// before a request fills it.
CTsFilterColumnDlg::CTsFilterColumnDlg(CWnd* parent, const CFilterValueSource* source)
    : CTmFilterColumnDlg(parent, source)
{
    ColumnKind = CFilterItem::KindList;
    ListKind = AccountNames;
    Condition.Kind = CFilterItem::KindList;
}

BOOL CTsFilterColumnDlg::OnInitDialog()
{
    const BOOL result = CTmFilterColumnDlg::OnInitDialog();
    // Account names are upper case: a typed pattern follows them.
    if (CWnd* text = GetDlgItem(IDC_TMF_TEXT))
        text->ModifyStyle(0, ES_UPPERCASE);
    // Runs after the base class has set the dialog up; the zero width and height are ignored
    // because of SWP_NOSIZE.
    if (Placed)
        SetWindowPos(nullptr, Origin.x, Origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return result;
}

// Writes the verdict into the row although the filter itself is const; with no condition each row
// passes.
bool CTsFilter::MatchRow(CTsSummaryRow& row) const
{
    row.Shown = m_condition == nullptr || m_condition->Matches(row.Acct, 0, false);
    return row.Shown;
}

CString CTsFilter::ColumnName() const
{
    CString name(_T("Acct"));
    CTradeSumView* view = Frame != nullptr ? Frame->Orders : nullptr;
    CHeaderCtrl* header = view != nullptr && view->GetSafeHwnd() != nullptr ? view->List().GetHeaderCtrl() : nullptr;
    if (header == nullptr)
        return name;
    HDITEM item{};
    wchar_t buffer[160] = {};
    item.mask = HDI_TEXT;
    item.pszText = buffer;
    item.cchTextMax = 159;
    if (!header->GetItem(AccountColumn, &item))
        return name;
    CString title(buffer);
    // Cuts off the condition that ShowInHeader appended: "Acct (AB*)" becomes "Acct ", and
    // TrimRight then drops the blank. Without this cut each new condition would pile up behind the
    // last one.
    const int open = title.Find(_T('('));
    if (open >= 0)
        title = title.Left(open);
    title.TrimRight();
    return title;
}

void CTsFilter::ShowInHeader()
{
    CTradeSumView* view = Frame != nullptr ? Frame->Orders : nullptr;
    if (view == nullptr || view->GetSafeHwnd() == nullptr)
        return;
    CHeaderCtrl* header = view->List().GetHeaderCtrl();
    if (header == nullptr)
        return;
    // Starts from the bare title, so that removing the condition also restores the plain header
    // text.
    CString title = ColumnName();
    HDITEM item{};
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
    // Stored before the two calls below, since the header text and the refilled rows both depend
    // on it.
    m_condition = std::move(condition);
    ShowInHeader();
    if (Frame != nullptr && Frame->Orders != nullptr)
        Frame->Orders->RefillList();
}

void CTsFilter::OnAddEditFilter()
{
    // A new condition starts as a list of accounts.
    CFilterItem working;
    working.Kind = CFilterItem::KindList;
    // A copy is edited, so a cancelled dialog leaves the current condition and the list untouched.
    if (m_condition != nullptr)
        working = *m_condition;
    bool accepted = false;
    if (Editor) {
        accepted = Editor(working);
    } else {
        CGlobal* global = CGlobal::Instance();
        CProgramFilterValues values(global);
        CTsFilterColumnDlg dialog(Frame, &values);
        // Opened from the header's menu: at the header's press point.
        CTradeSumView* view = Frame != nullptr ? Frame->Orders : nullptr;
        CPoint at;
        if (view != nullptr && view->GetSafeHwnd() != nullptr && view->GetFilterDialogPoint(at)) {
            CRect pane;
            view->GetWindowRect(&pane);
            // The point is relative to the pane's window: with the pane's left edge at 100 and a
            // press at 30, the dialog opens at screen x 130.
            dialog.Origin = CPoint(pane.left + at.x, pane.top + at.y);
            dialog.Placed = true;
        }
        FilterEditRequest request;
        request.ColumnKind = CFilterItem::KindList;
        request.ValueList = AccountNames;
        request.Title = ColumnName();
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
    // Without a condition there is nothing to take away, and the refill is spared.
    if (m_condition != nullptr)
        SetCondition(nullptr);
}

// Empty text keeps whatever condition is set. For a list, "A1,B2,,C3" yields A1 and B2, as reading
// ends at the empty piece.
void CTsFilter::RestoreColumnFilter(const CString& text, int type)
{
    if (text.IsEmpty())
        return;
    auto condition = std::make_unique<CFilterItem>();
    if (type == CFilterItem::KindList) {
        condition->Kind = CFilterItem::KindList;
        // Pieces up to the end or to the first empty one (two commas).
        for (int at = 0; at < text.GetLength();) {
            const int comma = text.Find(_T(','), at);
            const CString piece = comma < 0 ? text.Mid(at) : text.Mid(at, comma - at);
            if (piece.IsEmpty())
                break;
            condition->AddListValue(piece);
            if (comma < 0)
                break;
            at = comma + 1;
        }
        // Reached with no values when the text begins with a comma; the current condition then
        // stays.
        if (condition->Values.empty())
            return;
    } else {
        condition->Kind = type == CFilterItem::KindNumber ? CFilterItem::KindNumber : CFilterItem::KindText;
        condition->Text = text;
    }
    m_condition = std::move(condition);
}

// The kind is not part of the text, so it has to be kept beside it for RestoreColumnFilter to tell
// a list from a pattern.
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
