// Executions by Date Range: the executions of up to 31 days written to a
// text file, day after day (Saturdays and Sundays skipped), instrument after
// instrument, in pages of 250. Every window is disabled while it runs. The
// file is written beside its name and put in place only when every page
// came and every write succeeded; a logout, a dropped link, a refused
// request or 30 s without a page end it with the failure shown and the
// windows enabled again.
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/ProgressWnd.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"
#include "FrontEnd/Manager/trading/monitor/TmDateDlgs.h"
#include "FrontEnd/Manager/trading/monitor/TmExport.h"
#include "FrontEnd/Messages/TradeListMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommonDialogs.h"

#include <cstdio>
#include <filesystem>

namespace {

// Sent as the record count of each request; OnExportPage tells a full page from a last one by the
// count the reply carries.
constexpr int PageRecords = 250;
constexpr int PageTimeoutSeconds = 30;
constexpr UINT IdsUnableToOpen = 3749, IdsExported = 3748, IdsExportFailed = 3760, IdsExportTitle = 3897;

} // namespace

// ------------------------------------------------------------- the frame's paging

void CSingleMonitorFrame::RequestExportTrades(int startRecordId, TCHAR instrument)
{
    // Nothing is asked without a day or a link. If the link dropped during a run, CheckExport ends
    // the run.
    if (ExportDay.IsEmpty() || m_global == nullptr || m_global->ServerSocket == nullptr)
        return;
    CTradeListRqstMsg request;
    request.Instrument = static_cast<char>(instrument);
    request.Station = CStringA(m_global->CmdLine.m_strPid);
    request.RqstType = 'R';
    request.RecordId = startRecordId;
    request.RecordCnt = PageRecords;
    request.Date = CStringA(ExportDay);
    StampFrameRequest(request);
    // Noted before the send, so that OnExportPage can match the answer by day, start id and
    // instrument, and CheckExport can time the wait.
    ExportAsked = {ExportDay, startRecordId, instrument};
    ExportPageAskedAt = m_global->Now();
    m_global->SendToServer(&request);
}

// Each awaited page leads to one of four ends: the run fails, the next page is left for
// CheckExport, the next instrument is asked, or the run moves to the next day.
void CSingleMonitorFrame::OnExportPage(CTradeListRplyMsg& reply)
{
    CSingleMonitorView* view = View();
    if (view == nullptr || !ExportRunning || !ExportAsked.Answers(reply.Date, reply.RqstRecordId, reply.Instrument))
        return;
    if (!reply.RejectReasons.empty()) {
        view->EndExport(false);
        return;
    }
    // The instrument is read before the note of the awaited page is cleared, because the next step
    // depends on it.
    const TCHAR instrument = ExportAsked.Instrument;
    ExportAsked = {};
    const int last = view->ExportRows(reply);
    // A failed write makes ExportRows end the run, and then nothing more may be asked.
    if (!ExportRunning)
        return;
    // A full page means more may follow: 250 of 250 goes on from the last id, while 249 of 250
    // finishes the instrument. An instrument with exactly 500 executions therefore takes a third
    // request.
    if (reply.GetTradeUpdateItemCount() >= reply.RqstRecordCnt) {
        ExportNextId = last;
        ExportNext = instrument;
        ExportPageAskedAt = m_global != nullptr ? m_global->Now() : 0;
        return;
    }
    if (const TCHAR next = NextInstrument(instrument))
        RequestExportTrades(0, next);
    else
        ExportNextDate();
}

void CSingleMonitorFrame::ExportNextDate()
{
    CSingleMonitorView* view = View();
    if (view == nullptr)
        return;
    int skipped = 0;
    // The bar steps once for each day passed over, because the step size was worked out from
    // calendar days. From Friday to Monday that is two steps without text and one with the new
    // day.
    const CString next = TmNextBusinessDay(ExportDay, &skipped);
    for (int i = 0; i < skipped; ++i)
        view->StepExportProgress(CString());
    // Both texts have the year, month and day in fixed width, so comparing them as text compares
    // the days. No next day also ends the run as complete.
    if (next.IsEmpty() || next > CTime(ExportEnd).Format(_T("%Y%m%d"))) {
        view->EndExport(true);
        return;
    }
    ExportDay = next;
    view->StepExportProgress(_T("Exporting ") + CString(ToDateDisplay(CStringA(next).GetString())) + _T("..."));
    RequestExportTrades(0, 'E');
}

// Has to be called regularly during a run: it sends the follow-up page OnExportPage left behind
// and notices a lost link or a missing answer. The link is tested first, so no page is asked on a
// dead one.
void CSingleMonitorFrame::CheckExport()
{
    CSingleMonitorView* view = View();
    if (!ExportRunning || view == nullptr || m_global == nullptr)
        return;
    if (m_global->ServerSocket == nullptr || !m_global->LoggedIn) {
        view->EndExport(false);
        return;
    }
    if (const TCHAR instrument = ExportNext) {
        // Lowered before the request, so each follow-up page is asked once.
        ExportNext = 0;
        RequestExportTrades(ExportNextId, instrument);
        return;
    }
    // The wait runs from the latest request: asked at second 100, the run fails from second 130
    // on.
    if (m_global->Now() - ExportPageAskedAt >= PageTimeoutSeconds)
        view->EndExport(false);
}

// ------------------------------------------------------------- the view's file

void CSingleMonitorView::OnExportDateRange()
{
    if ((CurrentTab != 2 && CurrentTab != 3) || Frame == nullptr || m_global == nullptr || Frame->ExportRunning ||
        Frame->PriorTradesLoading)
        return;
    CTmDateRangeDlg dialog(m_global, Frame);
    if (m_global->DoModalDialog(&dialog, true) != IDOK || Frame == nullptr)
        return;
    Frame->ExportStart = dialog.First.GetTime();
    Frame->ExportEnd = dialog.Last.GetTime();
    if (!ChooseExportFile())
        return;
    if (!OpenExportFile(Settings.ExportFile)) {
        ShowAppMessageBox(Frame, LoadResString(IdsUnableToOpen), Frame->TitleText, MB_ICONWARNING);
        return;
    }
    const CTimeSpan span = CTime(Frame->ExportEnd) - CTime(Frame->ExportStart);
    // Both ends count: Monday to Friday is a span of 4 and gives 5 days.
    const int days = static_cast<int>(span.GetDays()) + 1;
    NewProgress(IdsExportTitle);
    // Whole-number steps: 5 days give 20 each, 31 days give 3 each and stop at 93. The lower bound
    // of 1 keeps the division from dividing by zero.
    m_exportProgress->SetRange(0, 100, 100 / std::max(1, days));
    m_exportProgress->SetPos(0);
    ExportStep = 100 / std::max(1, days);
    // Raised before the first request, since OnExportPage, CheckExport and EndExport do nothing
    // without it.
    Frame->ExportRunning = true;
    m_global->EnableAllWindows(false);
    Frame->ExportDay = CTime(Frame->ExportStart).Format(_T("%Y%m%d"));
    Frame->ExportNext = 0;
    m_exportProgress->SetText(_T("Exporting ") + CString(ToDateDisplay(CStringA(Frame->ExportDay).GetString())) +
                              _T("..."));
    Frame->RequestExportTrades(0, 'E');
}

void CSingleMonitorView::OnUpdateExportDateRange(CCmdUI* pCmdUI)
{
    pCmdUI->Enable((CurrentTab == 2 || CurrentTab == 3) && Frame != nullptr && !Frame->ExportRunning &&
                   !Frame->PriorTradesLoading);
}

bool CSingleMonitorView::OpenExportFile(const CString& path, bool mark)
{
    // A file still open from before is closed and its partial file removed first.
    CloseExportFile(false);
    m_exportPath = qel::ToNativePath(path);
    m_exportTemp = m_exportPath + ".part";
    m_exportFile = std::fopen(m_exportTemp.c_str(), "wb");
    if (m_exportFile == nullptr)
        return false;
    m_exportFailed = false;
    if (mark)
        WriteExportBytes(std::string(Utf16Mark, 2));
    return true;
}

// True only when keep was asked for and the writes, the close and the rename all succeeded. On any
// other path the partial file is removed and the target name is left as it was.
bool CSingleMonitorView::CloseExportFile(bool keep)
{
    if (m_exportFile == nullptr)
        return false;
    // fclose stands first in the condition, so the file is closed even when a write had failed.
    bool ok = std::fclose(m_exportFile) == 0 && !m_exportFailed;
    m_exportFile = nullptr;
    std::error_code error;
    if (keep && ok) {
        std::filesystem::rename(m_exportTemp, m_exportPath, error);
        ok = !error;
    }
    if (!keep || !ok)
        std::filesystem::remove(m_exportTemp, error);
    return keep && ok;
}

// Returns the id of the last record of the page, from which the next page is asked; 0 without an
// open file or for an empty page.
int CSingleMonitorView::ExportRows(CTradeListRplyMsg& reply)
{
    if (m_exportFile == nullptr)
        return 0;
    CListCtrl& list = List();
    const int count = std::min(Header.GetItemCount(), 150);
    // The cells follow the order in which the columns stand on screen, not the order they were
    // created in.
    std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
    if (count > 0)
        list.GetColumnOrderArray(order.data(), count);
    int last = 0;
    std::string bytes;
    std::vector<CString> cells;
    for (const auto& entry : reply.TradeUpdateList) {
        CTradeUpdateItem* record = entry.get();
        // A record whose account is unknown still gets a line, made from a row that holds only the
        // record.
        CTmTradeRow row;
        row.Record = record;
        if (const CAcctItem* account = FindAccount(record->Acct))
            if (auto made = MakeTradeRow(record, *account))
                row = *made;
        cells.clear();
        for (int position : order)
            cells.push_back(GetTradeCellText(&row, position));
        bytes.clear();
        AppendExportLineUtf16(bytes, cells);
        WriteExportBytes(bytes);
        last = record->RecordId;
    }
    if (m_exportFailed)
        EndExport(false);
    return last;
}

// Flushing after each write makes a full disk show at once. The failure mark stays up until the
// next file is opened, and writing without a file counts as a failure.
void CSingleMonitorView::WriteExportBytes(const std::string& bytes)
{
    if (m_exportFile == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), m_exportFile) != bytes.size() ||
        std::fflush(m_exportFile) != 0)
        m_exportFailed = true;
}

void CSingleMonitorView::StepExportProgress(const CString& text)
{
    // An empty text moves the bar and leaves the old text in place.
    if (m_exportProgress == nullptr)
        return;
    if (!m_exportProgress->IsWindowVisible())
        m_exportProgress->ShowWindow(SW_SHOW);
    m_exportProgress->StepIt();
    if (!text.IsEmpty())
        m_exportProgress->SetText(text);
}

void CSingleMonitorView::EndExport(bool complete)
{
    // A second call for the same run ends here, so the user sees one result.
    if (Frame == nullptr || !Frame->ExportRunning)
        return;
    // The run's state is cleared before the message box, whose message loop could otherwise bring
    // a late page or a check into a finished run.
    Frame->ExportRunning = false;
    Frame->ExportNext = 0;
    Frame->ExportAsked = {};
    Frame->ExportDay.Empty();
    if (m_global != nullptr)
        m_global->EnableAllWindows(true);
    // Asking for completion is not enough: a failed write or rename still gives the failure
    // message.
    const bool written = CloseExportFile(complete);
    if (m_exportProgress != nullptr) {
        m_exportProgress->DestroyWindow();
        m_exportProgress.reset();
    }
    if (written)
        ShowAppMessageBox(Frame, LoadResString(IdsExported), Frame->TitleText, MB_ICONINFORMATION);
    else
        ShowAppMessageBox(Frame, LoadResString(IdsExportFailed), Frame->TitleText, MB_ICONWARNING);
}
