/*
 * Runs one message box from creation to answer in a message loop of its own. RunAppMessageBox
 * keeps a BoxState on its stack and hands its address to the dialog; BoxProc finds it again
 * through the window and passes timer ticks and commands to handlers, which call Finish once there
 * is an answer. Finish only marks the state done: the loop sees the mark, and the code after it
 * enables the owner, destroys the window and returns the result. Open boxes are also listed in
 * ShownBoxes, the innermost last.
 */
#include "FrontEnd/Manager/framework/AppMessageBoxWindow.h"

#include <algorithm>
#include <vector>

#include "FrontEnd/Manager/framework/MessageBoxAnswers.h"
#include "Platform/Gui/Clipboard.h"
#include "Platform/Gui/WinGdi.h"
#include "Platform/Gui/WinUser.h"

namespace {
constexpr UINT_PTR kTimeoutTimer = 1;
constexpr UINT_PTR kDelayTimer = 2;
constexpr UINT kQueuedAnswer = WM_APP + 0x2800;
constexpr int kLastButtonId = 26;
constexpr COLORREF kDarkFrame = 0x2D2D2D;

std::vector<HWND>& ShownBoxes()
{
    static std::vector<HWND> boxes;
    return boxes;
}

std::function<void(HWND)>& OpenHook()
{
    static std::function<void(HWND)> hook;
    return hook;
}

// Lives on RunAppMessageBox's stack while the window holds a plain pointer to it, so the window
// must be destroyed before that function returns. Layout and Run are borrowed from the caller.
struct BoxState {
    const CBoxDialogTemplate* Layout;
    const BoxRun* Run;
    int TimeLeft = 0;
    int DelayLeft = 0;
    CString DefaultCaption;
    bool Done = false;
    int Result = 0;
    HBRUSH FrameBrush = nullptr;
};

// Null until WM_INITDIALOG has stored the pointer; a dialog gets some messages, such as
// WM_SETFONT, before that.
BoxState* StateOf(HWND hDlg) { return reinterpret_cast<BoxState*>(GetWindowLongPtr(hDlg, DWLP_USER)); }

bool IsButton(HWND hWnd)
{
    wchar_t name[16] = {};
    GetClassName(hWnd, name, 16);
    return CString(name).CompareNoCase(L"Button") == 0;
}

// Every button of the box (ids 1 to 26) on or off, and the Close item with them.
void EnableButtons(HWND hDlg, bool enable)
{
    for (int id = 1; id <= kLastButtonId; ++id)
        if (HWND button = GetDlgItem(hDlg, id); button != nullptr && IsButton(button))
            EnableWindow(button, enable ? TRUE : FALSE);
}

// FALSE asks for the window's own copy of the system menu, so graying Close here touches no other
// window.
void EnableClose(HWND hDlg, bool enable)
{
    if (HMENU menu = GetSystemMenu(hDlg, FALSE))
        EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

// Leaves the window standing, so a handler may call this in the middle of a message;
// RunAppMessageBox's loop ends when it next tests Done.
void Finish(BoxState& state, int result)
{
    state.Result = result;
    state.Done = true;
}

// A button's answer: its id, the check box's bit when ticked; a ticked
// answer with a question key is remembered.
void Answer(HWND hDlg, BoxState& state, int id, UINT extra)
{
    const bool checked = IsDlgButtonChecked(hDlg, box::kCheckBoxId) == BST_CHECKED;
    const int result = state.Layout->ResultFor(id, checked) | static_cast<int>(extra);
    const MessageBoxParams& params = state.Run->Params;
    if (checked && params.AnswerKey != nullptr && params.AnswerKey[0] != 0)
        StoreMessageBoxAnswer(params.CompanyName, MessageBoxAnswerName(params.AnswerKey, params.AnswerNumber),
                              static_cast<UINT>(result));
    Finish(state, result);
}

// A box whose caller gives its place goes there; the others the dialog
// manager has centred over their owner.
void PlaceBox(HWND hDlg, const MessageBoxParams& params)
{
    // 0, 0 means no place was given, while X 0 with Y 200 is a real place at the left edge.
    if (params.X != 0 || params.Y != 0)
        SetWindowPos(hDlg, nullptr, params.X, params.Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void OnInit(HWND hDlg, BoxState& state)
{
    const BoxRun& run = *state.Run;
    for (HWND child = GetWindow(hDlg, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgCtrlID(child) != box::kIconStaticId)
            SendMessage(child, WM_SETFONT, reinterpret_cast<WPARAM>(run.Font), FALSE);
    CheckDlgButton(hDlg, box::kCheckBoxId, BST_UNCHECKED);
    const HWND defaultButton = GetDlgItem(hDlg, state.Layout->DefaultId());
    SendMessage(hDlg, DM_SETDEFID, static_cast<WPARAM>(state.Layout->DefaultId()), 0);
    if (defaultButton != nullptr) {
        SetFocus(defaultButton);
        // Kept before the first tick, because the countdown overwrites the button's text and each
        // new caption is built from the original.
        wchar_t text[128] = {};
        GetWindowText(defaultButton, text, 128);
        state.DefaultCaption = text;
    }
    if (run.Icon != nullptr)
        SendDlgItemMessage(hDlg, box::kIconStaticId, STM_SETICON, reinterpret_cast<WPARAM>(run.Icon), 0);
    if (run.Type & MB_TOPMOST)
        SetWindowPos(hDlg, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    PlaceBox(hDlg, run.Params);
    state.TimeLeft = run.Params.Timeout;
    state.DelayLeft = run.Params.Delay;
    if (state.TimeLeft > 0)
        SetTimer(hDlg, kTimeoutTimer, 1000, nullptr);
    if (state.DelayLeft > 0) {
        SetTimer(hDlg, kDelayTimer, 1000, nullptr);
        EnableButtons(hDlg, false);
        EnableClose(hDlg, false);
    }
    SetForegroundWindow(hDlg);
    // A test's answer closes the box once its loop runs.
    int queued = 0;
    if (qel::gui::TakeQueuedMessageBoxAnswer(queued))
        PostMessage(hDlg, kQueuedAnswer, static_cast<WPARAM>(static_cast<UINT>(queued)), 0);
}

// Both countdowns tick once a second and show the number before lowering it. With TimeLeft 3, the
// first three ticks show 3, 2 and 1 and the fourth answers. The time-out calls Answer directly, so
// a running delay does not hold it back.
void OnTimer(HWND hDlg, BoxState& state, UINT_PTR timer)
{
    if (timer == kTimeoutTimer) {
        if (state.TimeLeft > 0) {
            SetDlgItemText(hDlg, state.Layout->DefaultId(),
                           CBoxDialogTemplate::CountDownCaption(state.DefaultCaption, state.TimeLeft));
            --state.TimeLeft;
            return;
        }
        KillTimer(hDlg, kTimeoutTimer);
        Answer(hDlg, state, state.Layout->DefaultId(), box::kTimedOut);
    } else if (timer == kDelayTimer) {
        if (state.DelayLeft > 0) {
            CString caption;
            caption.Format(L"%s %d", state.Run->Caption.GetString(), state.DelayLeft);
            SetWindowText(hDlg, caption);
            --state.DelayLeft;
            return;
        }
        KillTimer(hDlg, kDelayTimer);
        EnableButtons(hDlg, true);
        // A layout that forbids closing keeps its Close item grayed after the delay too.
        if (state.Layout->CloseAllowed())
            EnableClose(hDlg, true);
        SetWindowText(hDlg, state.Run->Caption);
        RedrawWindow(hDlg, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

void OnCommand(HWND hDlg, BoxState& state, int id)
{
    // The first answer stands: a command that still arrives before the loop ends cannot replace
    // it.
    if (state.Done)
        return;
    // While the delay runs the buttons (and Close) are not there to press
    // yet; Help and Report stay.
    if (state.DelayLeft > 0 && id != box::kReportId && id != box::kHelpId)
        return;
    switch (id) {
    // A Cancel button, Escape and Close all arrive as IDCANCEL. They bypass Answer, so the check
    // box is not read and nothing is remembered.
    case IDCANCEL: Finish(state, state.Layout->CloseResult()); return;
    case 8:
    case box::kHelpId: // there are no help files to open
    case box::kCheckBoxId: return;
    case box::kReportId:
        if (state.Run->Params.ReportFunction != nullptr)
            state.Run->Params.ReportFunction(state.Run->Message, state.Run->Params.ReportData);
        return;
    default: Answer(hDlg, state, id, 0); return;
    }
}

// The dark style: the frame colour everywhere, the background colour from
// the top down to the message's bottom.
void EraseDark(HWND hDlg, HDC dc, const BoxState& state)
{
    RECT client;
    GetClientRect(hDlg, &client);
    FillRect(dc, &client, state.FrameBrush);
    // With a client height of 200 and a message bottom of 140, rows 0 to 139 get the background
    // brush and the rest, behind the buttons, keeps the frame colour.
    RECT top = client;
    top.bottom = state.Layout->MessageRect().bottom;
    FillRect(dc, &top, state.Run->Brush);
}

INT_PTR CALLBACK BoxProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtr(hDlg, DWLP_USER, lParam);
        OnInit(hDlg, *reinterpret_cast<BoxState*>(lParam));
        return FALSE; // the default button has the focus
    }
    BoxState* state = StateOf(hDlg);
    if (state == nullptr)
        return FALSE;
    switch (message) {
    // Taken as it is, without the check box's bit or a remembered answer. The casts through UINT
    // carry a result with its top bit set through the wider WPARAM unchanged.
    case kQueuedAnswer: Finish(*state, static_cast<int>(static_cast<UINT>(wParam))); return TRUE;
    case WM_TIMER: OnTimer(hDlg, *state, wParam); return TRUE;
    case WM_COMMAND: OnCommand(hDlg, *state, LOWORD(wParam)); return TRUE;
    case WM_ERASEBKGND:
        if (state->Run->Brush == nullptr)
            return FALSE;
        EraseDark(hDlg, reinterpret_cast<HDC>(wParam), *state);
        return TRUE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        if (state->Run->Brush == nullptr)
            return FALSE;
        SetTextColor(reinterpret_cast<HDC>(wParam), state->Run->Text);
        SetBkColor(reinterpret_cast<HDC>(wParam), state->Run->Background);
        // For the WM_CTLCOLOR messages a dialog procedure returns the brush itself; it stays the
        // caller's and must outlive the box.
        return reinterpret_cast<INT_PTR>(state->Run->Brush);
    default: return FALSE;
    }
}

bool IsCtrlC(const MSG& msg) { return msg.message == WM_KEYDOWN && msg.wParam == 'C' && GetKeyState(VK_CONTROL) < 0; }
} // namespace

HWND AppMessageBoxWindow()
{
    return ShownBoxes().empty() ? nullptr : ShownBoxes().back();
}

void SetAppMessageBoxOpenHook(std::function<void(HWND box)> hook)
{
    OpenHook() = std::move(hook);
}

void CopyMessageBoxToClipboard(HWND box)
{
    // Reads the texts as they stand on the screen, so a countdown in progress is copied with its
    // number.
    const auto textOf = [](HWND hWnd) {
        const int length = GetWindowTextLength(hWnd);
        std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1);
        GetWindowText(hWnd, text.data(), length + 1);
        return CString(text.data());
    };
    std::vector<CString> buttons;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        if (IsButton(child))
            buttons.push_back(textOf(child));
    const HWND message = GetDlgItem(box, box::kMessageId);
    qel::gui::SetClipboardText(
        CBoxDialogTemplate::CopyText(textOf(box), message != nullptr ? textOf(message) : CString(), buttons), box);
}

int RunAppMessageBox(HWND owner, const CBoxDialogTemplate& layout, const BoxRun& run)
{
    const std::unique_ptr<BoxTemplateMemory> memory = layout.BuildTemplate(run.Caption);
    if (memory == nullptr)
        return IDCANCEL;
    BoxState state{&layout, &run};
    // Stands as the answer when the loop ends without Finish: on WM_QUIT, or when the window is
    // destroyed from elsewhere.
    state.Result = layout.CloseResult();
    if (run.Brush != nullptr)
        state.FrameBrush = CreateSolidBrush(kDarkFrame);
    const HWND hDlg = CreateDialogIndirectParam(nullptr, &memory->Dialog, owner, &BoxProc,
                                                reinterpret_cast<LPARAM>(&state));
    if (hDlg == nullptr) {
        if (state.FrameBrush != nullptr)
            DeleteObject(state.FrameBrush);
        return -1;
    }
    ShownBoxes().push_back(hDlg);
    qel::gui::BeginModalWindow(hDlg);
    // Only a box that disabled the owner enables it again. A second box over the same owner finds
    // it disabled already and leaves that to the outer box.
    const bool disabled = owner != nullptr && IsWindowEnabled(owner);
    if (disabled)
        EnableWindow(owner, FALSE);
    if (OpenHook())
        OpenHook()(hDlg);

    // IsWindow ends the loop when the box is destroyed without an answer, as happens when its
    // owner is destroyed.
    while (!state.Done && IsWindow(hDlg)) {
        MSG msg;
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT) {
            // Posted again so that the loop outside this one gets the quit message too and can
            // end.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (IsCtrlC(msg)) {
            CopyMessageBoxToClipboard(hDlg);
            continue;
        }
        // Caught before the dialog manager turns Escape into IDCANCEL. An EscapeAnswer of 7
        // returns 7 (IDNO); 0 or the default -1 leaves Escape to the dialog.
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE && run.Params.EscapeAnswer > 0) {
            Finish(state, run.Params.EscapeAnswer);
            break;
        }
        if (!IsDialogMessage(hDlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }

    qel::gui::EndModalWindow(hDlg);
    // The owner must be enabled before the box is destroyed; otherwise Windows finds it disabled
    // and may activate another program's window instead.
    if (disabled && IsWindow(owner))
        EnableWindow(owner, TRUE);
    if (IsWindow(hDlg)) {
        if (GetActiveWindow() == hDlg && owner != nullptr)
            SetActiveWindow(owner);
        DestroyWindow(hDlg);
    }
    auto& shown = ShownBoxes();
    shown.erase(std::remove(shown.begin(), shown.end(), hDlg), shown.end());
    if (state.FrameBrush != nullptr)
        DeleteObject(state.FrameBrush);
    qel::gui::RecordMessageBox({run.Message, run.Caption, run.Type, owner, state.Result});
    return state.Result;
}
