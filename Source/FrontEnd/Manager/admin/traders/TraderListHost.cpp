// The view as the trader settings sheet's host (the General page's values,
// the pages' requests, the listed records, the Accounts page's reply) and
// as the row filter's view (header marks, the condition dialog, the title,
// the refresh after a change).
#include "FrontEnd/Manager/admin/traders/TlGeneralPage.h"
#include "FrontEnd/Manager/admin/traders/TraderListFrame.h"
#include "FrontEnd/Manager/admin/traders/TraderListIds.h"
#include "FrontEnd/Manager/admin/traders/TraderListView.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/framework/FilterColumnDlg.h"
#include "FrontEnd/Manager/trading/listkit/ProgramFilterValues.h"
#include "FrontEnd/Messages/AcctMsgs.h"

TCHAR CTraderListView::SheetStationType() const
{
    const CTlGeneralPage* general = m_pages != nullptr ? m_pages->General.get() : nullptr;
    return general != nullptr ? general->StationTypeCode : _T('T');
}

CString CTraderListView::SheetTraderId() const
{
    const CTlGeneralPage* general = m_pages != nullptr ? m_pages->General.get() : nullptr;
    return general != nullptr ? general->Trader : CString();
}

CString CTraderListView::SheetImportSource() const
{
    const CTlGeneralPage* general = m_pages != nullptr ? m_pages->General.get() : nullptr;
    return general != nullptr ? general->ImportName : CString();
}

bool CTraderListView::SendSheetRequest(CBaseMsg& request) { return Frame != nullptr && Frame->SendRequest(request); }

std::vector<const CStationItem*> CTraderListView::ListedRecords() const
{
    return std::vector<const CStationItem*>(m_visible.begin(), m_visible.end());
}

void CTraderListView::OnAccountReply(const CAcctRplyMsg& reply)
{
    if (m_pages != nullptr)
        m_pages->Account.OnAcctReply(reply);
}

// ------------------------------------------------------------ the filter

CFilterHeader* CTraderListView::GetFilterHeader()
{
    if (Header.GetSafeHwnd() == nullptr)
        return nullptr;
    if (m_marks == nullptr)
        m_marks = std::make_unique<CQelHeaderFilterMarks>(Header);
    return m_marks.get();
}

CWnd* CTraderListView::GetDialogOwner() { return Frame != nullptr ? static_cast<CWnd*>(Frame) : this; }

CString CTraderListView::GetBaseTitle()
{
    const CFamilyContext* global = CFamilyContext::Instance();
    return global != nullptr ? global->LoginId : CString();
}

void CTraderListView::SetWindowTitle(const CString& title)
{
    if (Frame != nullptr)
        Frame->SetWindowTitle(title);
}

bool CTraderListView::EditCondition(const FilterEditRequest& request, CFilterItem& working)
{
    if (ConditionEditor)
        return ConditionEditor(request, working);
    CProgramFilterValues values(CFamilyContext::Instance());
    CTmFilterColumnDlg dialog(GetDialogOwner(), &values);
    return EditColumnCondition(dialog, request, working,
                               [&](CDialog& shown) { return RunDialog(shown, request.Exclusive); });
}

void CTraderListView::RebuildRows()
{
    // A removal lets nobody out: the records that passed stay listed until
    // the new list comes.
    if (Filter.IsRebuildingAfterRemoval())
        RebuildFilteredRows();
    // The list asked again from its first page; the rows shown stay until
    // the reply replaces them.
    FirstPage = true;
    if (Frame != nullptr)
        Frame->RequestStationList(CString());
}

void CTraderListView::OnFilterCommand(UINT id)
{
    Filter.OnCommand(id);
}
