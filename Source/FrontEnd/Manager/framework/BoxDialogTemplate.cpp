/*
 * Turns a message-box type word, captions and a message into an in-memory dialog template. The
 * constructor picks the buttons, the default button and the check box; Lay measures the texts
 * through BoxMetrics, places everything in pixels and stores the result in dialog units;
 * BuildTemplate then copies those items into a resource structure. Lay must therefore run before
 * BuildTemplate, and again after a caption changes, because the items hold their own copies of the
 * texts.
 */
#include "FrontEnd/Manager/framework/BoxDialogTemplate.h"

#include <algorithm>
#include <new>

#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/WinGdi.h"
#include "Platform/Gui/WinUser.h"

namespace {
// The values index the caption array given to the constructor and the table in DefaultCaption, so
// a new entry has to go into the same place in each.
enum Caption {
    Abort, Cancel, Continue, AskAgain, TellAgain, ShowAgain, Help, Ignore, IgnoreAll, No, NoToAll, Ok, Report,
    Retry, Skip, SkipAll, TryAgain, Yes, YesToAll
};

constexpr int kYesToAllId = 19;
constexpr int kNoToAllId = 20;
constexpr int kFirstCustomId = 23;
constexpr int kMaxCustomButtons = 4;
const wchar_t kDashes[] = L"---------------------------";

struct SetButton {
    int caption;
    int id;
};

// The low four bits choose the set, in the order the buttons appear. The "to all" flags matter
// only for sets 3 and 4: set 3 with both gives Yes, Yes to All, No, No to All, Cancel. Set 0 and
// the numbers without a case give a lone OK, so the result is never empty.
std::vector<SetButton> SetOf(UINT type)
{
    const bool yesToAll = (type & box::kYesToAll) != 0;
    const bool noToAll = (type & box::kNoToAll) != 0;
    auto yesNo = [&](bool cancel) {
        std::vector<SetButton> set{{Yes, IDYES}};
        if (yesToAll) set.push_back({YesToAll, kYesToAllId});
        set.push_back({No, IDNO});
        if (noToAll) set.push_back({NoToAll, kNoToAllId});
        if (cancel) set.push_back({Cancel, IDCANCEL});
        return set;
    };
    switch (type & 0xF) {
    case 1: return {{Ok, IDOK}, {Cancel, IDCANCEL}};
    case 2: return {{Abort, IDABORT}, {Retry, IDRETRY}, {Ignore, IDIGNORE}};
    case 3: return yesNo(true);
    case 4: return yesNo(false);
    case 5: return {{Retry, IDRETRY}, {Cancel, IDCANCEL}};
    case 6: return {{Cancel, IDCANCEL}, {TryAgain, IDTRYAGAIN}, {Continue, IDCONTINUE}};
    case 7: return {{Continue, IDCONTINUE}, {Abort, IDABORT}};
    case 8: return {{Skip, 14}, {SkipAll, 15}, {Cancel, IDCANCEL}};
    case 9: return {{Ignore, IDIGNORE}, {IgnoreAll, 16}, {Cancel, IDCANCEL}};
    default: return {{Ok, IDOK}};
    }
}
} // namespace

CString CBoxDialogTemplate::DefaultCaption(int index)
{
    static const wchar_t* const texts[box::kCaptionCount] = {
        L"&Abort", L"Cancel", L"&Continue", L"Don't ask me again", L"Don't tell me again", L"Don't show again",
        L"&Help", L"&Ignore", L"I&gnore All", L"&No", L"N&o to All", L"OK", L"Re&port", L"&Retry", L"&Skip",
        L"S&kip All", L"&Try Again", L"&Yes", L"Y&es to All"};
    return index >= 0 && index < box::kCaptionCount ? CString(texts[index]) : CString();
}

CBoxDialogTemplate::CBoxDialogTemplate(UINT type, const CString (&captions)[box::kCaptionCount],
                                       const CString& customButtons, bool hasReport)
{
    const UINT set = type & 0xF;
    // These are exactly the sets for which SetOf adds IDCANCEL; keep the two in step.
    m_hasCancel = set == 1 || set == 3 || set == 5 || set == 6 || set == 8 || set == 9;
    m_okOnly = set == 0;
    if (!customButtons.IsEmpty()) {
        int start = 0;
        // Custom captions are separated by line feeds and numbered from 23: "Buy\nSell" gives 23
        // and 24. The `<=` lets a trailing line feed add a button with an empty caption. Whatever
        // follows the fourth caption is dropped.
        while (static_cast<int>(m_buttons.size()) < kMaxCustomButtons && start <= customButtons.GetLength()) {
            int end = customButtons.Find(L'\n', start);
            if (end < 0) end = customButtons.GetLength();
            m_buttons.push_back({-1, kFirstCustomId + static_cast<int>(m_buttons.size()),
                                 customButtons.Mid(start, end - start)});
            start = end + 1;
        }
    } else {
        for (const SetButton& b : SetOf(type))
            m_buttons.push_back({b.caption, b.id, captions[b.caption]});
    }
    if (type & box::kHelpButton) m_buttons.push_back({Help, box::kHelpId, captions[Help]});
    if (hasReport) m_buttons.push_back({Report, box::kReportId, captions[Report]});

    // 0x100 names the second button ... 0x500 the sixth; a number past the
    // last button falls back to the first.
    const UINT number = (type & 0xF00) >> 8;
    // Help and Report are already in the list, so they count as positions too. With two buttons,
    // 0x100 picks index 1, while 0x200 gives 2, which is not below the size, and so index 0. The
    // list has at least one button here, so index 0 exists.
    const std::size_t index = number >= 1 && number <= 5 && number < m_buttons.size() ? number : 0;
    m_defaultId = m_buttons[index].Id;

    // Only one check box is possible: with several flags set, ask wins over tell, and tell over
    // show.
    if (type & box::kCheckAsk) { m_checkCaption = AskAgain; m_checkBit = box::kCheckAsk; }
    else if (type & box::kCheckTell) { m_checkCaption = TellAgain; m_checkBit = box::kCheckTell; }
    else if (type & box::kCheckShow) { m_checkCaption = ShowAgain; m_checkBit = box::kCheckShow; }
    if (m_checkCaption >= 0) m_checkText = captions[m_checkCaption];
}

// Finds the button by its id and does nothing when the box has no report button. Call it before
// Lay, which measures the caption and copies it.
void CBoxDialogTemplate::SetReportCaption(const CString& caption)
{
    for (BoxButton& b : m_buttons)
        if (b.Id == box::kReportId)
            b.Caption = caption;
}

CString CBoxDialogTemplate::CountDownCaption(const CString& caption, int secondsLeft)
{
    CString text;
    text.Format(L"%s = %d", caption.GetString(), secondsLeft);
    return text;
}

// Caption, message and button row stand between dashed lines, with CR LF line ends as clipboard
// text expects. The ampersands go after the cut to 198 characters, so they count towards that
// limit.
CString CBoxDialogTemplate::CopyText(const CString& caption, const CString& message,
                                     const std::vector<CString>& buttons)
{
    const CString line = CString(kDashes) + L"\r\n";
    CString text = line + caption.Left(999) + L"\r\n" + line + message.Left(3999) + L"\r\n" + line;
    for (const CString& button : buttons) {
        CString plain = button.Left(198);
        plain.Remove(L'&');
        text += plain + L"   ";
    }
    return text + L"\r\n" + line;
}

namespace {
constexpr DWORD kMessageStyle = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
constexpr DWORD kIconStyle = WS_CHILD | WS_VISIBLE | SS_ICON;
constexpr DWORD kButtonStyle = 0x50010000;
constexpr DWORD kDefaultButtonStyle = 0x50010001;
constexpr DWORD kCheckBoxStyle = 0x50010003;
constexpr DWORD kBoxStyle = 0x90C80880; // popup, visible, caption, system menu, modal frame, centred
} // namespace

void CBoxDialogTemplate::Lay(const CString& message, const BoxMetrics& metrics, const BoxLook& look)
{
    const int bx = metrics.BaseX;
    const int by = metrics.BaseY;
    // Sizes start in dialog units and are scaled to pixels: with base units of 8 by 16 a button is
    // at least 76 by 24, or 88 by 26 in the dark look.
    int buttonW = MulDiv(38, bx, 4);
    int buttonH = MulDiv(12, by, 8);
    const int checkH = MulDiv(10, by, 8);
    const int countDownRoom = MulDiv(13, bx, 4);
    if (look.Dark) {
        buttonW += MulDiv(6, bx, 4);
        buttonH += MulDiv(1, by, 8);
    }
    // The caption gets 20 pixels of padding. In a timed box each width also grows by 13 units,
    // which leaves room for the seconds CountDownCaption appends.
    const auto widthOf = [&](const CString& caption) {
        return std::max(buttonW, metrics.TextWidth(caption) + 20) + (look.TimedOut ? countDownRoom : 0);
    };

    // Narrow takes precedence over dark. On a screen 1920 pixels wide the limits are 640, 950 and
    // 1040, less the icon's width and 16 when there is an icon.
    int maxWidth = look.Narrow ? metrics.ScreenWidth / 3
                   : look.Dark ? metrics.ScreenWidth / 2 - 10
                               : metrics.ScreenWidth / 2 + 80;
    if (look.Icon)
        maxWidth -= metrics.IconWidth + 16;
    const SIZE text = metrics.MessageExtent(message, maxWidth);
    RECT msg{16, look.Dark ? 32 : 16, text.cx + 28, text.cy + (look.Dark ? 61 : 29)};
    int clientW = msg.right + (look.Dark ? 16 : 0);
    const int clientH = std::max(static_cast<int>(text.cy) + 16, 70);

    m_items.clear();
    RECT icon{};
    if (look.Icon) {
        const int margin = look.Dark ? 24 : 8;
        // Both edges move by the same amount, so the message keeps its measured width and only
        // makes room for the icon on its left.
        msg.right += margin + metrics.IconWidth;
        msg.left += metrics.IconWidth + margin;
        clientW = msg.right + margin;
        icon = RECT{margin, margin, metrics.IconWidth + margin + 2, metrics.IconHeight + margin + 2};
        // In the dark look a message taller than one line starts level with the icon; a single
        // line keeps its lower position.
        if (look.Dark && text.cy > metrics.MessageExtent(L"X", maxWidth).cy) {
            const LONG height = msg.bottom - msg.top;
            msg.top = icon.top;
            msg.bottom = msg.top + height;
        }
    }

    std::vector<int> widths;
    int total = 0;
    for (const BoxButton& b : m_buttons) {
        widths.push_back(widthOf(b.Caption));
        total += widths.back();
    }
    total += 6 * (static_cast<int>(widths.size()) - 1);
    // The row goes below whichever reaches lower, message or icon. Without an icon its rectangle
    // is all zero and the message decides.
    const int rowTop = std::max(msg.bottom, icon.bottom) + (look.Icon || look.Brush ? 14 : 5);
    const int rowBottom = rowTop + buttonH;
    const int checkW = m_checkCaption >= 0 ? widthOf(m_checkText) + checkH : 0;

    int dialogW = std::max({clientW, total + 32, checkW + 16});
    // `total` includes the 6-pixel gaps between buttons. Two 76-pixel buttons take 158, so in a
    // 300-pixel dialog the row starts at 126 when right-aligned and at 71 when centred.
    int x = look.RightJustified || look.Dark ? dialogW - total - 16 : (dialogW - total) / 2;
    struct PixelItem {
        CBoxDialogItem item;
        RECT r;
    };
    // The dialog manager creates controls in template order, which is also the tab order, so the
    // buttons are reached from left to right and the check box last.
    std::vector<PixelItem> placed;
    if (look.Icon)
        placed.push_back({{kIconStyle, 0, 0, 0, 0, box::kIconStaticId, box::kStaticClass, CString()}, icon});
    placed.push_back({{kMessageStyle, 0, 0, 0, 0, box::kMessageId, box::kStaticClass, message}, msg});
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        const bool isDefault = m_buttons[i].Id == m_defaultId;
        placed.push_back({{isDefault ? kDefaultButtonStyle : kButtonStyle, 0, 0, 0, 0, m_buttons[i].Id,
                           box::kButtonClass, m_buttons[i].Caption},
                          RECT{x, rowTop, x + widths[i], rowBottom}});
        x += widths[i] + 6;
    }
    // Takes back the gap the loop added after the last button.
    const int rowRight = x - 6;
    int dialogH = clientH;
    if (m_checkCaption >= 0) {
        const int top = rowBottom + 12;
        placed.push_back({{kCheckBoxStyle, 0, 0, 0, 0, box::kCheckBoxId, box::kButtonClass, m_checkText},
                          RECT{17, top, 17 + checkW, top + checkH}});
        dialogH = top + checkH + 8;
        dialogW = std::max(dialogW, checkW + 17);
    }
    // A short text needs this: 16 pixels high, without icon or brush in the plain look, it gives a
    // client height of 70, but the 24-pixel row runs from 50 to 74, so the height becomes 90.
    if (rowBottom >= dialogH)
        dialogH = rowBottom + 16;
    dialogW = std::max(dialogW, rowRight + 16);

    // Pixels go back to dialog units, four to the base width and eight to the base height. The
    // division drops the remainder: at a base of 8, both 76 and 77 pixels become 38 units.
    const auto unitsX = [bx](LONG px) { return static_cast<short>(px * 4 / bx); };
    const auto unitsY = [by](LONG px) { return static_cast<short>(px * 8 / by); };
    for (PixelItem& p : placed) {
        p.item.X = unitsX(p.r.left);
        p.item.Y = unitsY(p.r.top);
        p.item.Cx = unitsX(p.r.right - p.r.left);
        p.item.Cy = unitsY(p.r.bottom - p.r.top);
        m_items.push_back(std::move(p.item));
    }
    // Stays in pixels, unlike the items and the dialog size.
    m_messageRect = msg;
    m_style = kBoxStyle | (look.SystemModal ? static_cast<DWORD>(DS_SYSMODAL) : 0u);
    m_cx = unitsX(dialogW);
    m_cy = unitsY(dialogH);
}

// The returned object owns the title, the texts and the control array that its Dialog points into,
// so it has to outlive every use of the template. Running out of memory gives null.
std::unique_ptr<BoxTemplateMemory> CBoxDialogTemplate::BuildTemplate(const CString& caption) const
{
    try {
        auto memory = std::make_unique<BoxTemplateMemory>();
        memory->Title = caption.Left(box::kMaxTitle);
        // Each control keeps a raw pointer to its text; reserving first stops the vector from
        // moving the strings while the loop adds more.
        memory->Texts.reserve(m_items.size());
        for (const CBoxDialogItem& item : m_items) {
            memory->Texts.push_back(item.Text);
            memory->Controls.push_back({item.Class == box::kButtonClass ? L"BUTTON" : L"STATIC",
                                        {0, memory->Texts.back().GetString()}, item.Id, item.Style, 0, item.X,
                                        item.Y, item.Cx, item.Cy});
        }
        // The pointer to the controls is taken only now, since the array may move while it grows.
        memory->Dialog = qel::gui::res::Dialog{{0, nullptr}, m_style, 0, 0, 0, static_cast<short>(m_cx),
                                               static_cast<short>(m_cy), memory->Title.GetString(), {0, nullptr},
                                               nullptr, 0, 0, 0, 0, nullptr, memory->Controls.data(),
                                               static_cast<int>(memory->Controls.size())};
        return memory;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The measuring functions keep only the font handle, so the font must stay alive as long as the
// returned metrics are used to measure.
BoxMetrics BoxMetrics::OfSystem(HFONT font)
{
    BoxMetrics metrics;
    // The box's template names no font, so the dialog manager lays it out in
    // the base units of its default font: measuring in the same units keeps
    // the pixel sizes the layout chose.
    const SIZE base = qel::gui::GetFontDialogBaseUnits(reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    // The fallback also keeps Lay from dividing by zero.
    metrics.BaseX = base.cx > 0 ? base.cx : 8;
    metrics.BaseY = base.cy > 0 ? base.cy : 16;
    metrics.ScreenWidth = GetSystemMetrics(SM_CXSCREEN);
    metrics.IconWidth = GetSystemMetrics(SM_CXICON);
    metrics.IconHeight = GetSystemMetrics(SM_CYICON);
    const auto measure = [font](const CString& text, RECT r, UINT format) {
        HDC dc = CreateCompatibleDC(nullptr);
        HFONT old = SelectObject(dc, font);
        // DT_CALCRECT draws nothing and only adjusts the rectangle, which is a copy private to
        // this call.
        DrawText(dc, text.GetString(), text.GetLength(), &r, format | DT_CALCRECT);
        // The old font goes back first, because a font should not stay selected in a context being
        // deleted.
        SelectObject(dc, old);
        DeleteDC(dc);
        return SIZE{r.right - r.left, r.bottom - r.top};
    };
    metrics.TextWidth = [measure](const CString& text) {
        // Without DT_NOPREFIX an ampersand marks the access key and adds no width, as on the
        // button itself.
        return static_cast<int>(measure(text, RECT{0, 0, 0, 0}, DT_SINGLELINE).cx);
    };
    metrics.MessageExtent = [measure](const CString& text, int maxWidth) {
        // DT_NOPREFIX matches the SS_NOPREFIX style of the message control, where ampersands are
        // shown as they are.
        return measure(text, RECT{0, 0, maxWidth, 0}, DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    };
    return metrics;
}
