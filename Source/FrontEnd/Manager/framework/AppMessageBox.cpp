#include "FrontEnd/Manager/framework/AppMessageBox.h"

#include "FrontEnd/Manager/framework/BoxDialogTemplate.h"
#include "FrontEnd/Manager/framework/MessageBoxAnswers.h"
#include "Platform/Gui/Wnd.h"

namespace {
bool g_suppressed = false;
HWND g_timedBox = nullptr;
int g_timedDefault = IDOK;
bool g_timedOut = false;
void (*g_log)(LPCTSTR) = nullptr;

// Presses the default button of the box a time-out was set for: the box is
// the active window of the thread while it runs.
void CALLBACK PressDefaultButton(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    CWnd* active = CWnd::GetActiveWindow();
    if (active != nullptr && active->GetSafeHwnd() != g_timedBox) {
        g_timedOut = true;
        ::PostMessage(active->GetSafeHwnd(), WM_COMMAND, static_cast<WPARAM>(g_timedDefault), 0);
    }
}

HWND ResolveOwner(CWnd* owner)
{
    HWND ownerWnd = owner != nullptr ? owner->GetSafeHwnd() : nullptr;
    if (ownerWnd == nullptr) {
        CWnd* active = CWnd::GetActiveWindow();
        if (active != nullptr) {
            CWnd* popup = active->GetLastActivePopup();
            ownerWnd = popup != nullptr ? popup->GetSafeHwnd() : active->GetSafeHwnd();
        }
    }
    return ownerWnd;
}

bool HasAnswerKey(const MessageBoxParams& params)
{
    return params.AnswerKey != nullptr && params.AnswerKey[0] != 0;
}
} // namespace

void SuppressAppMessageBoxes(bool suppress)
{
    g_suppressed = suppress;
}

void SetAppMessageBoxLog(void (*log)(LPCTSTR line))
{
    g_log = log;
}

void InitMessageBoxParams(MessageBoxParams& params)
{
    params = MessageBoxParams{};
}

int ShowAppMessageBox(CWnd* owner, LPCTSTR text, LPCTSTR caption, UINT style, MessageBoxParams* callerParams)
{
    if (g_suppressed) {
        // Callers that batch work rely on Cancel here; the box is still told.
        if (g_log != nullptr) {
            CString line;
            line.Format(L"Message box answered Cancel while quiet: %s: %s", caption != nullptr ? caption : L"Error",
                        text != nullptr ? text : L"");
            g_log(line);
        }
        return IDCANCEL;
    }
    const HWND ownerWnd = ResolveOwner(owner);
    if ((style & box::kSystemBox) == box::kSystemBox)
        return MessageBox(ownerWnd, text, caption, style);

    MessageBoxParams params;
    if (callerParams != nullptr)
        params = *callerParams;
    if ((style & box::kCheckBits) != 0 && HasAnswerKey(params)) {
        const UINT remembered = ReadMessageBoxAnswer(params.CompanyName, params.AnswerKey, params.AnswerNumber);
        if ((remembered & box::kCheckBits) != 0)
            return static_cast<int>(remembered);
    }
    params.Timeout = CBoxDialogTemplate::ClampWait(params.Timeout);
    params.Delay = CBoxDialogTemplate::ClampWait(params.Delay);

    CString captions[box::kCaptionCount];
    for (int i = 0; i < box::kCaptionCount; ++i)
        captions[i] = params.UseCustomCaptions && !params.CustomCaptions[i].IsEmpty()
                          ? params.CustomCaptions[i].Left(99)
                          : CBoxDialogTemplate::DefaultCaption(i);
    const CBoxDialogTemplate layout(style, captions, params.CustomButtons, params.ReportFunction != nullptr);

    if ((style & box::kNoSound) == 0)
        MessageBeep(style & 0xF0);

    UINT_PTR timer = 0;
    const HWND outerTimedBox = g_timedBox;
    const int outerDefault = g_timedDefault;
    g_timedOut = false;
    if (params.Timeout > 0) {
        CWnd* before = CWnd::GetActiveWindow();
        g_timedBox = before != nullptr ? before->GetSafeHwnd() : nullptr;
        g_timedDefault = layout.DefaultId();
        timer = SetTimer(nullptr, 0, static_cast<UINT>(params.Timeout) * 1000u, PressDefaultButton);
    }
    int answer = MessageBox(ownerWnd, text, caption != nullptr ? caption : L"Error",
                            style & box::kSystemFlags);
    const bool timedOut = g_timedOut;
    if (timer != 0)
        KillTimer(nullptr, timer);
    g_timedBox = outerTimedBox;
    g_timedDefault = outerDefault;
    if (timedOut)
        answer |= static_cast<int>(box::kTimedOut);
    return answer;
}

int ShowAppMessageBox(CWnd* owner, LPCTSTR text, LPCTSTR caption, UINT style, const AppMessageBoxExtra* extra)
{
    MessageBoxParams params;
    UINT type = style;
    if (extra != nullptr) {
        params.Timeout = extra->TimeoutSeconds;
        if (extra->Foreground) type |= 0x10000;
    }
    return ShowAppMessageBox(owner, text, caption, type, &params);
}
