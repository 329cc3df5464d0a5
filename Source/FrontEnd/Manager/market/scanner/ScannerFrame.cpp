/*
 * Connects one scanner window to the quote server and to its view. Subscribe blanks the rows,
 * registers the window for pushed hits and sends a request; it runs at the start, on a refresh and
 * after a station configuration message. Pushed hits and replies go to the view's rows at once but
 * only set Changed, and OnBlinkTimer then draws once for however many came in. View can be null,
 * so the methods that use it test it first. The save methods and menu commands work on the view's
 * settings and grid.
 */
#include "FrontEnd/Manager/market/scanner/ScannerFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/market/scanner/ScannerView.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Messages/ScannerMsgs.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinApp.h"

QEL_USE_RESOURCES(Scanner);

namespace {
const UtilityShape ScannerShape{.Kind = scannerids::Kind,
                                 .SectionPrefix = _T("Scanner"),
                                 .MenuId = scannerids::MenuId,
                                 .Width = scannerids::DefaultWidth,
                                 .Height = scannerids::DefaultHeight,
                                 .FixedSection = false};
} // namespace

IMPLEMENT_DYNCREATE(CScannerFrame, CUtilityFrame)

BEGIN_MESSAGE_MAP(CScannerFrame, CUtilityFrame)
    ON_COMMAND(scannerids::ColumnHeaderCommand, &CScannerFrame::OnColumnHeader)
    ON_UPDATE_COMMAND_UI(scannerids::ColumnHeaderCommand, &CScannerFrame::OnUpdateColumnHeader)
    ON_COMMAND(scannerids::ScrollBarsCommand, &CScannerFrame::OnScrollBars)
    ON_UPDATE_COMMAND_UI(scannerids::ScrollBarsCommand, &CScannerFrame::OnUpdateScrollBars)
END_MESSAGE_MAP()

CScannerFrame::CScannerFrame() : CUtilityFrame(ScannerShape) { TickMask = 1; }

CScannerFrame::~CScannerFrame() { TickMask = 0; }

void CScannerFrame::RegisterForUpdates()
{
    UpdateTitle();
    Subscribe();
    // Runs the first idle step now instead of waiting for the message queue to run empty.
    if (CWinApp* app = AfxGetApp())
        app->OnIdle(0);
}

// Depends on the multiple symbols filter, so it has to run again whenever that setting may have
// changed, as EditSettings does.
void CScannerFrame::UpdateTitle()
{
    if (GetActiveDocument() == nullptr)
        return;
    const CGlobal* global = CGlobal::Instance();
    const bool multiple = View != nullptr && View->Settings.Filter.MultiSym;
    const CString pid = global != nullptr ? global->CmdLine.m_strPid : CString();
    SetWindowTitle(pid + _T(" - ") + LoadResString(multiple ? 4790 : 4789));
}

void CScannerFrame::Subscribe()
{
    CGlobal* global = CGlobal::Instance();
    // Replied hits are appended to the rows already there, so without this a second subscription
    // would list old hits beside the same ones replied again. It happens even when there is no
    // global object to subscribe through.
    if (View != nullptr)
        View->ResetRows();
    if (global == nullptr)
        return;
    // Registered before the request goes out, so that pushed hits already have a destination when
    // the server acts on it.
    if (global->RegTable)
        global->RegTable->AddDest(scannerids::Object, static_cast<int>(MsgTypes::ScannerMsg), GetFrameId());
    CScannerRqstMsg request;
    request.Object = CStringA(scannerids::Object);
    request.Registering = 1;
    // The same frame id is given as the destination above; it is what leads the reply back to this
    // window.
    request.SourceThreadId = GetFrameId();
    global->SendToQuoteServer(&request, scannerids::Object, GetFrameId(), true);
}

void CScannerFrame::RefreshData() { Subscribe(); }

void CScannerFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM)
{
    if (msg == nullptr)
        return;
    // Set for every message, also one that adds no row; the cost is at most one extra display
    // pass.
    Changed = true;
    if (msg->MsgType == static_cast<int>(MsgTypes::StationConfigMsg))
        Subscribe();
    else if (msg->MsgType == static_cast<int>(MsgTypes::ScannerMsg) && View != nullptr)
        View->OnScannerMsg(*static_cast<CScannerMsg*>(msg));
}

void CScannerFrame::OnReplyMsg(CBaseMsg* reply)
{
    if (reply == nullptr)
        return;
    Changed = true;
    // MsgType is the only proof of the object's class, so it must be compared before the cast.
    if (reply->MsgType == static_cast<int>(MsgTypes::ScannerRplyMsg) && View != nullptr)
        View->AddReplyRows(*static_cast<CScannerRplyMsg*>(reply));
}

void CScannerFrame::OnBlinkTimer()
{
    if (!Changed)
        return;
    // Cleared before the pass, so that a message handled while the rows are being refreshed sets
    // it again and gets the next tick.
    Changed = false;
    if (View != nullptr)
        View->RefreshRows();
}

// The texts are made again first, because UpdateWindow paints at once and would otherwise show the
// old ones.
void CScannerFrame::OnSettingsChanged(void*, LPARAM)
{
    if (View == nullptr)
        return;
    View->ReformatRows();
    View->Invalidate();
    View->UpdateWindow();
    // Scrolls back to the top left, but only if there is a row below the header and at least one
    // column.
    if (View->Grid.GetRowCount() > 1 && View->Grid.GetColumnCount() > 0)
        View->Grid.EnsureVisible(0, 0);
}

void CScannerFrame::SaveWindowKeys()
{
    if (View != nullptr)
        View->WriteSettings(false);
}

// The view writes the template here, and only for the window whose section is "Scanner-1"; for
// other windows the call does nothing.
void CScannerFrame::SaveContentKeys()
{
    if (View != nullptr)
        View->WriteSettings(true);
}

void CScannerFrame::OnColumnHeader()
{
    if (View == nullptr)
        return;
    // Only the setting is flipped here; ApplyHeaderRow brings the grid in line with it.
    View->Settings.ShowHeader = !View->Settings.ShowHeader;
    View->ApplyHeaderRow();
}

void CScannerFrame::OnUpdateColumnHeader(CCmdUI* pCmdUI) { pCmdUI->SetCheck(View != nullptr && View->Settings.ShowHeader); }

void CScannerFrame::OnScrollBars()
{
    if (View == nullptr)
        return;
    View->Settings.ShowScroll = !View->Settings.ShowScroll;
    View->Grid.SetShowScrollBars(View->Settings.ShowScroll ? TRUE : FALSE);
    View->Grid.Invalidate();
    View->Grid.ResetScrollBars();
}

void CScannerFrame::OnUpdateScrollBars(CCmdUI* pCmdUI) { pCmdUI->SetCheck(View != nullptr && View->Settings.ShowScroll); }

// Handles the one action it knows and returns false for all others, which tells the caller that
// nothing was done.
bool CScannerFrame::RunWindowAction(int action)
{
    if (action != scannerids::FocusToOeAction)
        return false;
    SwitchToFocusWindow();
    return true;
}

// Ties the window kind to its frame and view classes.
void InstallScannerWindow()
{
    SetWindowKindClasses(scannerids::Kind, RUNTIME_CLASS(CScannerFrame), RUNTIME_CLASS(CScannerView));
}
