// The chart view's window side: creating the chart control, sizing and
// painting, the symbol entry message, the update timer, the cursors of the
// mouse modes, presses on the chart and the context menus.
#include "Platform/Gui/MessageMap.h"
#include "FrontEnd/Chart/ChartView.h"

#include "FrontEnd/Chart/ChartApp.h"
#include "FrontEnd/Chart/ChartResource.h"
#include "FrontEnd/Chart/MainFrame.h"
#include "Platform/Core/LastError.h"
#include "Platform/Core/LocaleInfo.h"
#include "Platform/Core/NamedMutex.h"
#include "Platform/Core/WallSecond.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"

#include <algorithm>
#include <cctype>
#include <ctime>

// Binds the chart view's window messages, menu commands and menu update rules to their handlers,
// and holds the view's window handlers themselves. The constructor needs no window; OnCreate then
// makes the chart control and passes its events to the view through lambdas, and OnInitialUpdate
// ties the view to the main frame, which also serves as its hub. Presses and the cursor share the
// mode flags and m_nHoverSection: what a press may do and which cursor shows both follow from
// them. New data does not redraw at once here; the update timer picks up m_bMainChanged and
// m_bOverlayChanged and clears them after one combined refresh.
IMPLEMENT_DYNCREATE(CQELChartView, CView)

BEGIN_MESSAGE_MAP(CQELChartView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_TIMER()
    ON_COMMAND(ID_CHART_OPEN_FILE, &CQELChartView::OnOpenChartFile)
    ON_COMMAND(ID_CHART_ZOOM_IN, &CQELChartView::OnZoomIn)
    ON_COMMAND(ID_CHART_ZOOM_IN_KEY, &CQELChartView::OnZoomIn)
    ON_COMMAND(ID_CHART_ZOOM_OUT, &CQELChartView::OnZoomOut)
    ON_COMMAND(ID_CHART_ZOOM_OUT_KEY, &CQELChartView::OnZoomOut)
    ON_COMMAND(ID_CHART_MARGIN_RESET, &CQELChartView::OnMarginReset)
    ON_COMMAND(ID_CHART_MARGIN_UP, &CQELChartView::OnMarginUp)
    ON_COMMAND(ID_CHART_MARGIN_DOWN, &CQELChartView::OnMarginDown)
    ON_COMMAND(ID_CHART_BUFFER_UP, &CQELChartView::OnBufferUp)
    ON_COMMAND(ID_CHART_BUFFER_DOWN, &CQELChartView::OnBufferDown)
    ON_COMMAND(ID_CHART_PAGE_LEFT, &CQELChartView::OnPageLeft)
    ON_COMMAND(ID_CHART_PAGE_LEFT_KEY, &CQELChartView::OnPageLeft)
    ON_COMMAND(ID_CHART_PAGE_RIGHT, &CQELChartView::OnPageRight)
    ON_COMMAND(ID_CHART_PAGE_RIGHT_KEY, &CQELChartView::OnPageRight)
    ON_COMMAND(ID_CHART_TO_LATEST, &CQELChartView::OnToLatest)
    ON_COMMAND(ID_CHART_HLINE_MODE, &CQELChartView::OnHLineMode)
    ON_COMMAND(ID_CHART_HLINE_MODE_KEY, &CQELChartView::OnHLineMode)
    ON_COMMAND(ID_CHART_RECT_MODE, &CQELChartView::OnRectMode)
    ON_COMMAND(ID_CHART_RECT_MODE_KEY, &CQELChartView::OnRectMode)
    ON_COMMAND(ID_CHART_FIBO_MODE, &CQELChartView::OnFiboMode)
    ON_COMMAND(ID_CHART_FIBO_OFF, &CQELChartView::OnFiboOff)
    ON_COMMAND(ID_CHART_ZOOM_MODE, &CQELChartView::OnZoomMode)
    ON_COMMAND(ID_CHART_DELETE_SERIES, &CQELChartView::OnDeleteSeries)
    ON_COMMAND(ID_CHART_DELETE_TOOL, &CQELChartView::OnDeleteTool)
    ON_COMMAND(ID_CHART_OVERLAY, &CQELChartView::OnOverlaySymbol)
    ON_COMMAND(ID_TREND_DRAW, &CQELChartView::OnTrendDraw)
    ON_COMMAND(ID_TREND_DRAW_KEY, &CQELChartView::OnTrendDraw)
    ON_COMMAND(ID_TREND_DELETE, &CQELChartView::OnTrendDelete)
    ON_COMMAND(ID_TREND_DELETE_KEY, &CQELChartView::OnTrendDelete)
    ON_COMMAND(ID_TREND_DELETE_ALL, &CQELChartView::OnTrendDeleteAll)
    ON_MESSAGE(WM_USER + 1, &CQELChartView::OnSymbolEntry)
    // commands with dialogs, styles, colours, sections and their update rules (ChartViewCommands.cpp)
    ON_COMMAND(ID_CHART_NEW_PROGRAM, &CQELChartView::OnStartChartProgram)
    ON_COMMAND(ID_CHART_DIALOG, &CQELChartView::OnChartDialog)
    ON_COMMAND(ID_CHART_SAVE_DEFAULT, &CQELChartView::OnSaveAsDefault)
    ON_COMMAND(ID_CHART_SETTINGS, &CQELChartView::OnChartSettings)
    ON_COMMAND(ID_CHART_PROPERTIES, &CQELChartView::OnChartProperties)
    ON_COMMAND(ID_CHART_DATA_VIEW, &CQELChartView::OnDataViewDialog)
    ON_COMMAND(ID_CHART_STUDY, &CQELChartView::OnStudyDialog)
    ON_COMMAND(ID_CHART_ADD_SYMBOL, &CQELChartView::OnAddSymbolDialog)
    ON_COMMAND(ID_CHART_PIVOT, &CQELChartView::OnPivotPoints)
    ON_COMMAND(ID_CHART_SERIES_COLOUR, &CQELChartView::OnSeriesColour)
    ON_COMMAND(ID_CHART_AXES_COLOUR, &CQELChartView::OnAxesColour)
    ON_COMMAND(ID_CHART_TOOL_COLOUR, &CQELChartView::OnToolColour)
    ON_COMMAND(ID_TREND_COLOUR, &CQELChartView::OnTrendColour)
    ON_COMMAND(ID_CHART_REMOVE_STUDY, &CQELChartView::OnRemoveStudy)
    ON_COMMAND(ID_CHART_SECTION_UP, &CQELChartView::OnSectionUp)
    ON_COMMAND(ID_CHART_SECTION_DOWN, &CQELChartView::OnSectionDown)
    ON_COMMAND_RANGE(ID_CHART_BAR_STYLE0, ID_CHART_BAR_STYLE0, &CQELChartView::OnBarStyle)
    ON_COMMAND_RANGE(ID_CHART_BAR_STYLE2, ID_CHART_BAR_STYLE1, &CQELChartView::OnBarStyle)
    ON_COMMAND(ID_CHART_BARS_AS_LINE, &CQELChartView::OnBarsAsLine)
    ON_COMMAND(ID_CHART_SAVE, &CQELChartView::OnSaveCommand)
    ON_COMMAND(ID_CHART_SAVE_AS, &CQELChartView::OnSaveAsCommand)
    ON_COMMAND(ID_CHART_DEBUG, &CQELChartView::OnDebugWindow)
    ON_COMMAND(ID_CHART_EDGE_FIX, &CQELChartView::OnEdgeFix)
    ON_COMMAND(ID_CHART_CONTROL_ZOOM, &CQELChartView::OnControlFit)
    ON_COMMAND(ID_CHART_CONTROL_ACTION, &CQELChartView::OnControlRepaint)
    ON_COMMAND(ID_CHART_VERT_GRID, &CQELChartView::OnVertGridToggle)
    ON_UPDATE_COMMAND_UI(ID_CHART_VERT_GRID, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_BAR_STYLE0, &CQELChartView::OnUpdateBarStyle)
    ON_UPDATE_COMMAND_UI_RANGE(ID_CHART_BAR_STYLE2, ID_CHART_BAR_STYLE1, &CQELChartView::OnUpdateBarStyle)
    ON_UPDATE_COMMAND_UI(ID_CHART_RECT_MODE, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_BARS_AS_LINE, &CQELChartView::OnUpdateBarStyle)
    ON_UPDATE_COMMAND_UI(ID_CHART_PROPERTIES, &CQELChartView::OnUpdateNoRule)
    ON_UPDATE_COMMAND_UI(ID_CHART_OVERLAY, &CQELChartView::OnUpdateNoRule)
    ON_UPDATE_COMMAND_UI(ID_CHART_SECTION_UP, &CQELChartView::OnUpdateNoRule)
    ON_UPDATE_COMMAND_UI(ID_CHART_SECTION_DOWN, &CQELChartView::OnUpdateNoRule)
    ON_UPDATE_COMMAND_UI(ID_CHART_BARS, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_DAYS, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_LINE, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_TREND_DELETE_ALL, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_TREND_DELETE, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_FIBO_MODE, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_FIBO_OFF, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_TO_LATEST, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_PAGE_RIGHT, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_CONTROL_ACTION, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_DEBUG_WINDOW, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_CONTROL_ZOOM, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_HORZ_GRID, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_SAVE, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_SAVE_AS, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_HLINE_MODE, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_BAR_PERIOD, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_DATA_VIEW, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_TREND_DRAW, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_PERCENT, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_STUDY, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_PAGE_LEFT, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_PAGE_LEFT_KEY, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_PAGE_RIGHT_KEY, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_EDGE_FIX, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_BUFFER_UP, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_BUFFER_DOWN, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_MARGIN_UP, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_MARGIN_DOWN, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_ZOOM_MODE, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_SAVE_DEFAULT, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_SETTINGS, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_ZOOM_IN, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_ZOOM_OUT, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_ZOOM_IN_KEY, &CQELChartView::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_CHART_ZOOM_OUT_KEY, &CQELChartView::OnUpdateCommand)
    // the horizontal grid and the data window's kinds (ChartViewCommands.cpp, ChartDataWindow.cpp)
    ON_COMMAND(ID_CHART_HORZ_GRID, &CQELChartView::OnHorzGridToggle)
    ON_COMMAND_RANGE(ID_DATA_WINDOW_FLOATING, ID_DATA_WINDOW_NONE, &CQELChartView::OnDataWindowKind)
    ON_UPDATE_COMMAND_UI_RANGE(ID_DATA_WINDOW_FLOATING, ID_DATA_WINDOW_NONE, &CQELChartView::OnUpdateDataWindowKind)
END_MESSAGE_MAP()

namespace {

// Gives the date in the local time zone as eight digits, year first, so that two such texts
// compare in date order.
CStringA LocalDate(std::time_t now)
{
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &local);
    return text;
}

} // namespace

// The view has no window yet at this point, so nothing here may use its handle or the chart
// control. The frame and the hub are not known either; they come in OnInitialUpdate.
CQELChartView::CQELChartView()
{
    // The user's separators (at most four characters each), read from the
    // locale information; the process's own locale stays as it is.
    TCHAR separator[5] = {};
    // The size of 5 includes the terminating null. The call returns 0 on failure, and the member
    // then keeps the value it already had.
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 5) > 0)
        m_strDecimalSep = separator;
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, 5) > 0)
        m_strThousandSep = separator;
    // The locale gives a single digit: 1 for day first, 2 for year first. Anything else is taken
    // as month first.
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IDATE, separator, 5) > 0)
        m_nDateOrder = separator[0] == L'1' ? 1 : separator[0] == L'2' ? 2 : 0;
    // Taken once here and not moved on by the function below, which keeps its own copy of the
    // date.
    m_strToday = LocalDate(std::time(nullptr));
    // The date is looked up again only when the clock's second moves on (the
    // second the quotes are told by).
    QuoteDate = [second = std::time_t(-1), date = CStringA()]() mutable {
        // Both captured values live inside the function object between calls, which is why it is
        // mutable. The start value of -1 differs from any current time, so the first call always
        // looks the date up.
        const std::time_t now = qel::WallSecond();
        if (now != second) {
            second = now;
            date = LocalDate(now);
        }
        return date;
    };
    TakeChartMutex();
    LoadSpreadNames();
}

CQELChartView::~CQELChartView()
{
    // The owner of the trend lines, whatever its section, keeps them in
    // the file and hands the ownership on; no other program writes it. An
    // owner whose mutex could not be made read the file as owner and writes
    // it too, so that the lines edited since are not lost. An owner that
    // never got the stored set (it never reached the hub) leaves the file
    // as it is rather than write its empty set over it.
    if (m_bChartMutexOwner) {
        if (m_bTrendSetHeld)
            WriteTrendLineFile();
        // The order matters: the file is written first, then the handle is closed, and the message
        // goes out last. A program that reacts to the message finds the lines already stored and
        // this handle gone.
        if (m_hChartMutex != nullptr)
            CloseHandle(m_hChartMutex);
        // Set to null so that the second close below does not close the same handle again. That
        // one serves a view which holds a handle without being the owner.
        m_hChartMutex = nullptr;
        if (m_pHub != nullptr)
            m_pHub->SendGeneralMsg(71, "Access Open");
    }
    if (m_hChartMutex != nullptr)
        CloseHandle(m_hChartMutex);
    m_trendLines.clear();
    m_heldReply.reset();
    // The debug frame may have been closed already or never created, so its handle is tested
    // before it is destroyed.
    if (::IsWindow(m_debugFrame.GetSafeHwnd()))
        m_debugFrame.DestroyWindow();
}

// Without an open debug window the line is dropped entirely: no message box, no log entry. A box
// needs both the caller's wish and m_bMessages.
void CQELChartView::AddDebugLine(const CString& line, bool show)
{
    if (!DebugWindowOpen())
        return;
    if (show && m_bMessages)
        AfxMessageBox(line, MB_OK);
    m_pDebugLog->AddLine(line);
    if (m_bDebugShown) {
        // The oldest row goes before the new one is added, so the list does not grow past
        // MaxLines.
        if (m_debugList.GetCount() >= static_cast<int>(CQELDebugWindow::MaxLines))
            m_debugList.DeleteString(0);
        // AddString returns the index of the new row, and making that the top index scrolls the
        // list to it.
        m_debugList.SetTopIndex(m_debugList.AddString(line));
    }
}

// Returning -1 makes window creation fail, which happens only when the base class fails. A missing
// chart control is reported but the view lives on, which is why other handlers test the control's
// handle.
int CQELChartView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The rectangle is only a starting size; OnSize puts the control in its real place.
    if (m_chart.Create(this, CQELTChart::ControlId, CRect(0, 0, 200, 200))) {
        // The control starts hidden. While it is, CursorForModes gives no trend cursor and the
        // view's context menu leaves out its series part.
        m_chart.SetShown(false);
        // The lambdas hold a bare pointer to the view. That works because the control is a member
        // of the view and does not outlive it.
        m_chart.OnMouseDownEvent = [this](int button, int shift, int x, int y) { OnMouseDownTChart(button, shift, x, y); };
        // A letter or digit typed on the chart starts the symbol entry with it.
        m_chart.OnCharEvent = [this](UINT character) {
            // The test for values below 128 comes first because isalnum is defined only for a
            // small range of values; letters beyond ASCII start no entry. The message is posted
            // rather than sent, so the entry begins after the control has finished with the
            // keystroke.
            if (character == L' ' || (character < 128 && std::isalnum(static_cast<int>(character))))
                PostMessage(WM_USER + 1, character, 0);
        };
        m_chart.OnAxisLabel = [this](int axis, int series, int index, CString& label) {
            OnGetAxisLabelTChart(axis, series, index, label);
        };
        m_chart.OnMouseMoveEvent = [this](int shift, int x, int y) { OnMouseMoveTChart(shift, x, y); };
        m_chart.OnAfterDraw = [this](CDC& dc) { OnAfterDrawTChart(dc); };
        m_chart.OnMouseUpEvent = [this](int button, int shift, int x, int y) { OnMouseUpTChart(button, shift, x, y); };
        m_chart.OnLineStartDrag = [this] { OnToolDragStartTChart(); };
        m_chart.OnLineFinished = [this] { OnToolNewLineTChart(); };
        m_chart.OnLineEndDrag = [this] { OnToolDragEndTChart(); };
        m_chart.OnPointColour = [this](int series, int index, COLORREF& colour) {
            OnGetPointColorTChart(series, index, colour);
        };
        m_dropTarget.Register(this);
    } else {
        AfxMessageBox(qel::gui::LoadResourceString(IDS_NO_CHART_CONTROL), MB_OK);
    }
    return 0;
}

// If the parent is some other kind of frame the cast gives null and m_pHub is not set here. Code
// that uses the hub therefore tests it first, as CursorForModes and the destructor do.
void CQELChartView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    if (auto* frame = dynamic_cast<CQELMainFrame*>(GetParentFrame())) {
        m_pMainFrame = frame;
        m_pHub = frame;
        frame->SetView(this);
        m_strFrameSection = frame->m_strSection;
        m_bEcho = frame->m_bEcho;
    }
    TakeSettingsLocation();
}

void CQELChartView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // A size message can arrive before the control exists, and it also arrives when its creation
    // failed.
    if (m_chart.GetSafeHwnd() == nullptr)
        return;
    // The control gets its new place first, so that the range and the repaint after it work with
    // the new size.
    PlaceChartBelowTitle();
    UpdateXRange(5);
    DoChartRepaint();
}

BOOL CQELChartView::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, m_clrBackground);
    // TRUE tells Windows that the background is done, so it does not erase it again with the class
    // brush.
    return TRUE;
}

// Returns -1 for the wait cursor, 0 for the default one, or a cursor resource number. The order of
// the tests is the order of precedence: with the zoom mode on and the pointer over the value axis,
// the axis cursor is returned, since that test comes first.
int CQELChartView::CursorForModes() const
{
    if (m_pHub != nullptr && m_pHub->IsBusy())
        return -1;
    if (m_bOverValueAxis)
        return CursorValueAxis;
    if (m_bOverTimeAxis)
        return CursorTimeAxis;
    if (m_nHoverSection != -1 || m_bSectionDrag)
        return CursorSection;
    // The special states of the rectangle mode are tested before the plain mode; in the reverse
    // order they would never be reached.
    if (m_bRectMode && m_bRectFirstCorner)
        return CursorRectFirst;
    if (m_bRectMode && m_bInRect)
        return CursorRectInside;
    if (m_bRectMode)
        return CursorRect;
    if (m_bZoomMode)
        return CursorZoom;
    // The trend cursor needs a visible chart that has received data, not just an active line tool.
    if (m_chart.IsShown() && m_bDataReceived && m_chart.LineToolActive)
        return CursorTrend;
    return 0;
}

// TRUE ends the handling of the message, so the base class cannot replace the cursor just set.
BOOL CQELChartView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    const int cursor = CursorForModes();
    if (cursor == -1) {
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        return TRUE;
    }
    if (cursor > 0) {
        // If the resource cannot be loaded, control falls through to the base class, which sets
        // its usual cursor.
        if (HCURSOR handle = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(cursor))) {
            ::SetCursor(handle);
            return TRUE;
        }
    }
    return CView::OnSetCursor(pWnd, nHitTest, message);
}

void CQELChartView::OnMouseMove(UINT nFlags, CPoint point)
{
    // The view itself gets this message when the pointer is over its own area and not over the
    // chart control. Clearing both flags keeps an axis cursor from sticking after the pointer has
    // left the chart.
    m_bOverValueAxis = m_bOverTimeAxis = false;
    CView::OnMouseMove(nFlags, point);
}

// Turns the message's character into a mode and a starting text: 0 means no character, 1 a space,
// 2 a character to begin with. A typed "a" gives mode 2 and "A"; the first two modes return an
// empty text.
CString CQELChartView::SymbolEntryRequest(WPARAM wParam, int& mode) const
{
    if (wParam == 0) {
        mode = 0;
        return CString();
    }
    wchar_t c = static_cast<wchar_t>(wParam & 0xFF);
    if (c == L' ') {
        mode = 1;
        return CString();
    }
    mode = 2;
    return CString(c).MakeUpper();
}

// Handles the message posted by the chart's character event. The second parameter carries nothing
// and is ignored.
LRESULT CQELChartView::OnSymbolEntry(WPARAM wParam, LPARAM)
{
    int mode = 0;
    const CString symbol = SymbolEntryRequest(wParam, mode);
    ApplySymbolsUpdate(mode, symbol);
    return 0;
}

void CQELChartView::OnTimer(UINT_PTR nIDEvent)
{
    // Keeps exceptions from leaving the window procedure. The failed tick is logged and the base
    // class still gets the message.
    try {
        if (nIDEvent == UpdateTimerId)
            OnUpdateTimer();
        else if (nIDEvent == ReplyWaitTimerId)
            OnReplyWaitOver();
    } catch (...) {
        AddDebugLine(L"TRY CATCH Called in OnTimer!");
    }
    CView::OnTimer(nIDEvent);
}

void CQELChartView::OnUpdateTimer()
{
    // Changes since the last tick are gathered in these two flags, so many updates cost one
    // recalculation and one redraw. With neither set, the tick does nothing more.
    if (m_bMainChanged || m_bOverlayChanged) {
        const bool bars = IsMultiUnitPeriod();
        if (bars || m_nChartType == ChartTick) {
            // With bars drawn as a line, the flag passed to UpdateLastBarLine picks the main
            // series (false) or the overlay (true). Other bars go to the two bar functions. A tick
            // chart without bars enters the first branch too, but both tests in it fail, so no
            // last bar is touched.
            if (m_bBarLine || !bars) {
                if (bars && m_bMainChanged)
                    UpdateLastBarLine(false);
                if (bars && m_bOverlayChanged)
                    UpdateLastBarLine(true);
            } else {
                if (m_bMainChanged)
                    UpdateLastBar();
                if (m_bOverlayChanged)
                    UpdateLastBarOverlay();
            }
        }
        // Studies are recalculated after the last bar is brought up to date, so that they include
        // its new values, and before the range is worked out.
        RecalcStudies();
        UpdateXRange(0);
        // The data window's point may be the live one.
        if (m_pDataWindow != nullptr && m_pDataWindow->shown && m_nDataWindowIndex >= 0)
            SetWindowDataView(CStringA(m_chart.GetXLabel(0, m_nDataWindowIndex)), m_nDataWindowIndex);
        DrawLastTickMark(0, 0);
        m_chart.SetAutoRepaint(false);
        ++m_nRedraws;
        // The background is not erased, which avoids flicker at each tick.
        if (GetSafeHwnd() != nullptr)
            Invalidate(FALSE);
    }
    // Cleared only at the end: if a step above throws, OnTimer catches it with the flags still
    // set, and the next tick tries the same update again.
    m_bMainChanged = m_bOverlayChanged = false;
}

void CQELChartView::RecalcStudies()
{
    // Caught here and not left to OnTimer, so that a failing study does not stop the rest of the
    // tick, including the redraw.
    try {
        m_chart.RecalcStudies();
    } catch (...) {
        AddDebugLine(L"TRY CATCH in refresh Studies Data");
    }
}

void CQELChartView::OnMouseDownTChart(int button, int shift, int x, int y)
{
    // Stored before the series test, so it is up to date even when an empty chart ignores the
    // press.
    m_nMouseDownX = x;
    if (m_chart.GetSeriesCount() == 0)
        return;
    // Button 1 is the left one and 2 the right one; others are ignored.
    if (button == 1)
        OnLeftPress(shift, x, y);
    else if (button == 2)
        OnRightPress(shift, x, y);
}

// Decides what a left press starts. Rectangle mode takes it entirely; otherwise it may grab a
// horizontal line, then the corner box is tried, and last the data window. The grab point and
// button state are stored first.
void CQELChartView::OnLeftPress(int, int x, int y)
{
    try {
        m_nGrabX = x;
        m_nGrabY = y;
        m_bButtonDown = true;
        m_bTrendPress = false;
        const int axisX = m_chart.ValueAxisX(), axisY = m_chart.TimeAxisY();
        // True to the right of the value axis within the plot's height, or below the time axis and
        // left of the value axis. With axisX 600 and axisY 400, a press at (620, 200) or (300,
        // 410) drags an axis; one at (620, 410), in the corner, does not.
        m_bAxisDrag = (x > axisX && y >= 1 && y < axisY) || (y > axisY && x < axisX);
        // A line or band mode takes the press, never a section border.
        if (m_bHLineMode || m_bRectMode || m_bZoomMode)
            m_nHoverSection = -1;
        // There is no return after placing the line, so the same press goes on to the search for
        // lines under the pointer below.
        if (m_bHLineMode)
            PlaceHorizontalLine(y);
        if (m_nHoverSection != -1)
            m_bSectionDrag = true;
        if (m_bRectMode) {
            if (m_bFiboMode) {
                m_bFibo = false;
                DoChartRepaint();
            }
            // A left edge of -1 means that no band exists yet, and the press then leaves the mode
            // on. With a band present, a press inside it takes its range, and a press outside it
            // takes nothing; both end the mode.
            if (m_rcZoom.left != -1) {
                CRect band = m_rcZoom;
                // A band drawn from (300, 200) to (100, 50) has its edges swapped, and PtInRect
                // would find no point in it. Normalised, it runs from (100, 50) to (300, 200),
                // with the right and bottom edges outside.
                band.NormalizeRect();
                if (band.PtInRect(CPoint(x, y)))
                    TakeRectangleRange(band);
                CancelMouseModes();
                m_bFiboMode = false;
            }
            return;
        }
        // Each horizontal line under the press shows its value and follows
        // the pointer until the button comes up.
        for (int i = 0; i < static_cast<int>(m_chart.HLines.size()); ++i) {
            const PlotHLine& line = m_chart.HLines[static_cast<std::size_t>(i)];
            // A line is caught within three pixels: one drawn at 150 takes presses from 147 to
            // 153.
            if (std::abs(m_chart.YOf(line.section, line.value) - y) > 3)
                continue;
            DrawLineValueMark(m_chart.ValueAt(line.section, y), line.section);
            // If several lines are in reach, each draws its mark but the last one found is the one
            // that is dragged.
            m_nDragToolLine = i;
        }
        // A press on the corner box jumps to the newest point.
        if (m_bCornerHover && !m_bAtRightEnd) {
            OnEdgeFix();
            return;
        }
        // A press that began a section drag, or one on or below the time axis, is not a press in
        // the plot. With m_nDataView at 2 it still counts as one but opens no data window.
        if (!m_bSectionDrag && y < axisY) {
            m_bPressInPlot = true;
            if (m_nDataView != 2)
                OpenDataWindowAt(x, y);
        }
        UpdateXRange(0);
    } catch (...) {
        // Drops the modes, so that a press that failed halfway does not affect the next one.
        CancelMouseModes();
        AddDebugLine(L"OnMouseMoveTChart Failed!");
    }
}

void CQELChartView::OnRightPress(int, int x, int y)
{
    m_bSectionDrag = false;
    m_nHoverSection = -1;
    // While a mode or line tool is active, the right button only cancels it and shows no menu.
    if (m_bRectFirstCorner || m_bRectMode || m_bZoomMode || m_bHLineMode || m_bTrendPress || m_chart.LineToolActive) {
        CancelMouseModes();
        return;
    }
    CMenu menus;
    if (!menus.LoadMenu(IDR_CHARTPOPUPS))
        return;
    int sub = -1;
    // The tests run from the most specific target to the widest: a selected tool line, a
    // horizontal line, the value axis, the plot, then the time axis. Each branch picks a submenu
    // by position, so the order of the popups in the resource must match these numbers. The plot
    // shows its own menu instead.
    if (m_chart.GetProperty(CPlotChart::PropertyPressTarget) == CPlotChart::PressOnToolLine
        && m_chart.SelectedLine >= 0) {
        sub = 4;
    } else if (const int line = m_chart.HLineAt(y); line >= 0) {
        m_nMenuTool = line;
        sub = 2;
    } else if (x > m_chart.ValueAxisX()) {
        // For the axis menus this member tells the axis, 0 for value and 1 for time. For a press
        // in the plot it holds the section under the pointer.
        m_nMenuSection = 0;
        sub = 5;
    } else if (y <= m_chart.TimeAxisY()) {
        m_nMenuSection = m_chart.GetSectionAt(y);
        CPoint screen(x, y);
        m_chart.ClientToScreen(&screen);
        m_chart.DoAction(CPlotChart::ActionReleaseMouse);
        ShowChartContextMenu(screen.x, screen.y, !m_bDrawTitle);
        return;
    } else {
        m_nMenuSection = 1;
        sub = 3;
    }
    // The submenu still belongs to the loaded menu, which must stay alive until the tracking below
    // has ended.
    CMenu* popup = menus.GetSubMenu(sub);
    if (popup == nullptr)
        return;
    if (sub == 5 && m_bOverlay)
        popup->EnableMenuItem(0, MF_BYPOSITION | MF_GRAYED);
    // The control lets go of the mouse before the menu takes it.
    m_chart.DoAction(CPlotChart::ActionReleaseMouse);
    CPoint screen(x, y);
    m_chart.ClientToScreen(&screen);
    // The frame owns the menu, so its commands take the frame's routing to the view and the update
    // handlers of the message map apply.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, GetParentFrame());
}

// Fills the menu from the series popup, copies of the frame's menus and a window menu. Returns
// false when the menu cannot be created or x belongs to no series; the caller must then not show
// it.
bool CQELChartView::BuildViewContextMenu(CMenu& popup, int x)
{
    if (!popup.CreatePopupMenu())
        return false;
    CMenu frameMenu, chartMenus;
    frameMenu.LoadMenu(IDR_CHARTFRAME);
    chartMenus.LoadMenu(IDR_CHARTPOPUPS);
    const auto text = [](UINT id) { return qel::gui::LoadResourceString(id); };
    CMenu window;
    window.CreatePopupMenu();
    const UINT commands[] = {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE};
    const UINT texts[] = {IDS_MENU_WINDOW_RESTORE, IDS_MENU_WINDOW_MOVE, IDS_MENU_WINDOW_SIZE,
                          IDS_MENU_WINDOW_MINIMISE, IDS_MENU_WINDOW_MAXIMISE, 0, IDS_MENU_WINDOW_CLOSE};
    // The two arrays run in parallel and need the same length and order; a zero in commands stands
    // for a separator.
    for (std::size_t i = 0; i < std::size(commands); ++i) {
        if (commands[i] == 0)
            window.AppendMenu(MF_SEPARATOR);
        else
            window.AppendMenu(MF_STRING, commands[i], text(texts[i]));
    }
    // Without a chart, without series or with the chart hidden there is nothing to pick by
    // position, so the series part is left out.
    const bool plain = m_chart.GetSafeHwnd() == nullptr || m_chart.GetSeriesCount() == 0 || !m_chart.IsShown();
    CRect client;
    GetClientRect(&client);
    const int columns = m_chart.GetActiveSeriesCount();
    if (!plain) {
        // Guards the division below, and keeps x inside the client area so that the column found
        // stays within the count.
        if (columns <= 0 || client.Width() <= 0 || x < 0 || x >= client.Width())
            return false;
        // The width is shared equally among the active series. With a width of 900, three series
        // and x at 650, 650 * 3 / 900 gives column 2, the third one.
        m_nMenuSeries = m_chart.GetActiveSeriesIndex(x * columns / client.Width());
        if (CMenu* series = chartMenus.GetSubMenu(1)) {
            for (UINT i = 0; i < series->GetMenuItemCount(); ++i) {
                CString label;
                series->GetMenuString(i, label, MF_BYPOSITION);
                const UINT id = series->GetMenuItemID(static_cast<int>(i));
                // Puts a separator before the second, third and fourth entries, so the first three
                // each stand alone.
                if (i < 4 && i > 0)
                    popup.AppendMenu(MF_SEPARATOR);
                // A nested popup reports -1 as its number and a separator reports 0; neither can
                // be copied as a plain command, so both become separators.
                if (id == static_cast<UINT>(-1) || id == 0)
                    popup.AppendMenu(MF_SEPARATOR);
                else
                    popup.AppendMenu(MF_STRING, id, label);
            }
        }
        popup.AppendMenu(MF_SEPARATOR);
    }
    const UINT titles[] = {IDS_MENU_FILE, IDS_MENU_VIEW, IDS_MENU_CHART};
    // The submenus of frameMenu go when it is destroyed on return, so copies are attached, which
    // the new menu then owns.
    for (int i = 0; i < 3; ++i)
        if (CMenu* sub = frameMenu.GetSubMenu(i))
            popup.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(CopyChartPopup(*sub)), text(titles[i]));
    // Detach gives the window menu to popup; otherwise it would be destroyed at the end of this
    // function while still attached.
    popup.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(window.Detach()), text(IDS_MENU_WINDOW));
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, ID_APP_EXIT_ALL, text(IDS_MENU_EXIT_ALL));
    popup.AppendMenu(MF_STRING, ID_CHART_HIDE_CAPTION, text(IDS_MENU_HIDE_CAPTION));
    // Series 0 cannot be deleted from this menu. In the plain case m_nMenuSeries was not set by
    // this call, so it is not consulted.
    if (!plain && m_nMenuSeries == 0)
        popup.EnableMenuItem(ID_CHART_DELETE_SERIES, MF_BYCOMMAND | MF_GRAYED);
    return true;
}

void CQELChartView::OnRButtonDown(UINT nFlags, CPoint point)
{
    // A chart that has series but is hidden gets no menu at all, neither this one nor the chart's
    // own.
    if (!m_chart.IsShown() && m_chart.GetSeriesCount() > 0)
        return;
    CPoint screen = point;
    ClientToScreen(&screen);
    CMenu popup;
    if (!BuildViewContextMenu(popup, point.x)) {
        // No series under x (none holds points yet): the chart's own menu.
        if (m_chart.GetSafeHwnd() != nullptr && m_chart.GetSeriesCount() > 0 && m_chart.IsShown())
            ShowChartContextMenu(screen.x, screen.y, false);
        return;
    }
    CWnd* owner = GetParentFrame();
    // Tracking returns only once the menu is closed, so the local popup lives long enough. The
    // base class gets the press after that.
    popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, owner != nullptr ? owner : this);
    CView::OnRButtonDown(nFlags, point);
}
