/*
 * Shows the program's message boxes and returns the button pressed. ShowAppMessageBox tries the
 * ways out in order: Cancel while boxes are suppressed, the system's own box when the style asks
 * for it, then an answer remembered earlier. Otherwise it gathers captions, icon, colours and font
 * into a layout and a run description and hands both to RunAppMessageBox. AskAboutWindow wraps
 * this for questions about a window that may be destroyed while the box is open. The suppression
 * flag and log hook are shared by the whole program.
 */
#include "FrontEnd/Manager/framework/AppMessageBox.h"

#include <cstdint>

#include "FrontEnd/Manager/framework/AppMessageBoxWindow.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/SystemDrawing.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinGdi.h"
#include "Platform/Gui/WinUser.h"

#include "FrontEnd/Manager/framework/BoxDialogTemplate.h"
#include "FrontEnd/Manager/framework/MessageBoxAnswers.h"
#include "Platform/Gui/Wnd.h"

namespace {
bool g_suppressed = false;
void (*g_log)(LPCTSTR) = nullptr;

// Without a usable owner the active window's last active popup is taken, so that the box belongs
// to the dialog in front and not to the window beneath it. The result is null when no window is
// active.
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

constexpr int kMaxText = 65535;
// All bits set is not an RGB colour, so it can mean "not given" while 0 stays usable as black.
constexpr COLORREF kNoColour = static_cast<COLORREF>(-1);

// A text, or below 0x10000 the id of a string of `module` (null: the
// program's), empty when there is none.
CString TextOf(LPCTSTR textOrId, HINSTANCE module = nullptr)
{
    const auto value = reinterpret_cast<std::uintptr_t>(textOrId);
    if (value == 0)
        return CString();
    // A value that fits in 16 bits is a MAKEINTRESOURCE id, not an address, and must not be read
    // as text.
    if (value < 0x10000) {
        CString text;
        if (module == nullptr) {
            text.LoadString(static_cast<UINT>(value));
        } else {
            LPTSTR found = nullptr;
            // With a buffer size of 0 LoadString stores a pointer to the resource itself instead
            // of copying. That text need not end in a null, so the string is built from the
            // returned length.
            const int length = ::LoadString(module, static_cast<UINT>(value), reinterpret_cast<LPTSTR>(&found), 0);
            if (length > 0 && found != nullptr)
                text = CString(found, length);
        }
        return text;
    }
    return CString(textOrId);
}

// The id wins; the text is used when there is no id or its string is missing or empty.
CString TextOrId(UINT id, const CString& text)
{
    CString loaded;
    if (id != 0 && loaded.LoadString(id) && !loaded.IsEmpty())
        return loaded;
    return text;
}

// The caption of table index `index`: the caller's own, else the string
// table's under its id, else the built-in text.
CString CaptionOf(int index, UINT style, const MessageBoxParams& params)
{
    // Indexed by caption index, so the order must match that of
    // CBoxDialogTemplate::DefaultCaption, not the order of the ids.
    static const UINT ids[box::kCaptionCount] = {9005, 9002, 9009, 9010, 9011, 9012, 9006, 9003, 9017, 9008,
                                                 9014, 9001, 9016, 9004, 9018, 9019, 9015, 9007, 9013};
    // With custom captions the string table is left out altogether: one left empty falls back to
    // the built-in text. Own and loaded captions are cut to 99 characters.
    if (params.UseCustomCaptions)
        return !params.CustomCaptions[index].IsEmpty() ? params.CustomCaptions[index].Left(99)
                                                       : CBoxDialogTemplate::DefaultCaption(index);
    if ((style & box::kNoCaptionLookup) == 0) {
        CString loaded;
        if (loaded.LoadString(ids[index]) && !loaded.IsEmpty())
            return loaded.Left(99);
    }
    return CBoxDialogTemplate::DefaultCaption(index);
}

// The caller's icon by id or name, else the system icon of the icon bits.
HICON IconOf(UINT style, const MessageBoxParams& params)
{
    const HINSTANCE module = params.IconModule != nullptr ? params.IconModule : AfxGetResourceHandle();
    if (params.IconId != 0)
        return LoadIcon(module, MAKEINTRESOURCE(params.IconId));
    if (!params.IconName.IsEmpty())
        return LoadIcon(module, params.IconName);
    // These bits hold one value, not separate flags: 0x30 is the exclamation icon and not hand
    // plus question. It lands in the default, as does any value above 0x40.
    switch (style & 0xF0) {
    case 0: return nullptr;
    case 0x10: return LoadIcon(nullptr, IDI_HAND);
    case 0x20: return LoadIcon(nullptr, IDI_QUESTION);
    case 0x40: return LoadIcon(nullptr, IDI_ASTERISK);
    default: return LoadIcon(nullptr, IDI_EXCLAMATION);
    }
}
} // namespace

void SuppressAppMessageBoxes(bool suppress)
{
    g_suppressed = suppress;
}

bool AppMessageBoxesSuppressed()
{
    return g_suppressed;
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
    const HINSTANCE strings = callerParams != nullptr ? callerParams->StringsModule : nullptr;
    // Tested before anything else, so a quiet run opens no window of any kind, the system box
    // included, and does not look up a remembered answer.
    if (g_suppressed) {
        // Callers that batch work rely on Cancel here; the box is still told.
        if (g_log != nullptr) {
            CString line;
            const CString shownCaption = caption != nullptr ? TextOf(caption, strings) : CString(L"Error");
            line.Format(L"Message box answered Cancel while quiet: %s: %s", shownCaption.GetString(),
                        TextOf(text, strings).GetString());
            g_log(line);
        }
        return IDCANCEL;
    }
    const HWND ownerWnd = ResolveOwner(owner);
    // Compared with the whole constant, so every bit of it must be set. Of the caller's
    // parameters, this path uses only StringsModule.
    if ((style & box::kSystemBox) == box::kSystemBox) {
        const CString systemCaption = TextOf(caption, strings);
        return MessageBox(ownerWnd, TextOf(text, strings), caption != nullptr ? systemCaption.GetString() : nullptr,
                          style);
    }

    MessageBoxParams params;
    // Works on a copy, so the clamped times below do not show up in the caller's structure.
    if (callerParams != nullptr)
        params = *callerParams;
    // An answer is looked up only when the box offers a check option and has a key to find it
    // under.
    if ((style & box::kCheckBits) != 0 && HasAnswerKey(params)) {
        const UINT remembered = ReadMessageBoxAnswer(params.CompanyName, params.AnswerKey, params.AnswerNumber);
        if ((remembered & box::kCheckBits) != 0)
            return static_cast<int>(remembered);
    }
    params.Timeout = CBoxDialogTemplate::ClampWait(params.Timeout);
    params.Delay = CBoxDialogTemplate::ClampWait(params.Delay);

    CString captions[box::kCaptionCount];
    for (int i = 0; i < box::kCaptionCount; ++i)
        captions[i] = CaptionOf(i, style, params);
    const CString customButtons = TextOrId(params.CustomButtonsId, params.CustomButtons);
    CBoxDialogTemplate layout(style, captions, customButtons, params.ReportFunction != nullptr);
    if (params.ReportFunction != nullptr) {
        const CString report = TextOrId(params.ReportCaptionId, params.ReportCaption).Left(99);
        // An empty report caption leaves the layout's own in place.
        if (!report.IsEmpty())
            layout.SetReportCaption(report);
    }

    BoxRun run;
    run.Message = TextOf(text, strings).Left(kMaxText);
    run.Caption = caption != nullptr ? TextOf(caption, strings).Left(kMaxText) : CString(L"Error");
    run.Type = style;
    run.Params = params;
    run.Icon = IconOf(style, params);
    const bool dark = (params.Options & box::kDarkStyle) != 0;
    // A text colour counts only together with the dark style or a background colour. Dark without
    // colours keeps the defaults that BoxRun starts with.
    if (dark || params.BackgroundColour != kNoColour) {
        run.Background = params.BackgroundColour != kNoColour ? params.BackgroundColour : run.Background;
        run.Text = params.TextColour != kNoColour ? params.TextColour : run.Text;
    }
    NONCLIENTMETRICS metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    // Made before Lay, which measures with it, and kept until the box has closed.
    run.Font = CreateFontIndirect(&metrics.lfMessageFont);

    BoxLook look;
    look.Icon = run.Icon != nullptr;
    look.Dark = dark;
    look.Narrow = (params.Options & box::kNarrow) != 0;
    look.RightJustified = (params.Options & box::kRightJustified) != 0;
    // Reads the clamped value, so the clamping has to come first.
    look.TimedOut = params.Timeout > 0;
    look.Brush = dark || params.BackgroundColour != kNoColour;
    look.SystemModal = (style & MB_SYSTEMMODAL) != 0;
    layout.Lay(run.Message, BoxMetrics::OfSystem(run.Font), look);
    if (look.Brush)
        run.Brush = CreateSolidBrush(run.Background);

    if ((style & box::kNoSound) == 0)
        MessageBeep(style & 0xF0);
    const int answer = RunAppMessageBox(ownerWnd, layout, run);
    // Brush and font were created here and are deleted only after the run has returned. The icon
    // is not destroyed, because LoadIcon gives a shared one.
    if (run.Brush != nullptr)
        DeleteObject(run.Brush);
    DeleteObject(run.Font);
    return answer;
}

int ShowAppMessageBox(CWnd* owner, LPCTSTR text, LPCTSTR caption, UINT style, const AppMessageBoxExtra* extra)
{
    MessageBoxParams params;
    UINT type = style;
    if (extra != nullptr) {
        params.Timeout = extra->TimeoutSeconds;
        // 0x10000 is MB_SETFOREGROUND.
        if (extra->Foreground) type |= 0x10000;
    }
    // The address of a non-const MessageBoxParams selects the overload above, so this does not
    // call itself.
    return ShowAppMessageBox(owner, text, caption, type, &params);
}

// ------------------------------------------------------- a window's question

CWindowWatch::CWindowWatch(const CWnd* window)
    : m_window(window), m_hwnd(window != nullptr ? window->GetSafeHwnd() : nullptr)
{
}

// The stored pointer is only compared, never followed, so the test works after the object has been
// deleted.
bool CWindowWatch::Alive() const
{
    // The handle alone could be reused; the object it maps to must be ours.
    return m_window != nullptr && m_hwnd != nullptr && ::IsWindow(m_hwnd)
           && CWnd::FromHandlePermanent(m_hwnd) == m_window;
}

int AskAboutWindow(CWnd* window, LPCTSTR text, LPCTSTR caption, UINT style)
{
    // Taken before the box opens, because the handle cannot be read from the window once it is
    // gone.
    const CWindowWatch watch(window);
    const int answer = ShowAppMessageBox(window, text, caption, style);
    // A window that died meanwhile turns any answer into IDNO, so the caller must do nothing to
    // the window on No. A null window has nothing to lose and keeps its answer.
    return window == nullptr || watch.Alive() ? answer : IDNO;
}
