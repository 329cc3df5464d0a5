// What one application message box offers: its buttons, default, check box,
// the answer each way of closing gives, the count-down captions and the text
// Ctrl+C copies. The window that shows it is built from this.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinCtrl.h"

namespace box {
constexpr UINT kCheckAsk = 0x1000000;
constexpr UINT kCheckTell = 0x2000000;
constexpr UINT kCheckShow = 0x4000000;
constexpr UINT kCheckBits = kCheckAsk | kCheckTell | kCheckShow;
constexpr UINT kYesToAll = 0x8000000;
constexpr UINT kNoToAll = 0x10000000;
constexpr UINT kNoCaptionLookup = 0x20000000;
constexpr UINT kNoSound = 0x40000000;
constexpr UINT kHelpButton = 0x4000;
constexpr UINT kSystemBox = 0x1010;
constexpr UINT kTimedOut = 0x80000000;
// The bits the system's box knows; the check boxes and the rest above are the box's own.
constexpr UINT kSystemFlags = 0x00FFFFFF;
constexpr int kHelpId = 300;
constexpr int kReportId = 301;
constexpr int kCheckBoxId = 5555;
constexpr int kCaptionCount = 19;
// A time-out or delay this long or longer counts from 10 seconds.
constexpr int kLongestWait = 1000;
constexpr int kShortenedWait = 10;
constexpr int kIconStaticId = 1000;
constexpr int kMessageId = 1001;
constexpr UINT kRightJustified = 1;
constexpr UINT kDarkStyle = 2;
constexpr UINT kNarrow = 4;
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kStaticClass = 0x0082;
constexpr int kMaxItems = 20;
constexpr int kMaxTitle = 1023;
} // namespace box

// One control of the box: style, rectangle in dialog units, id, class
// (0x0080 button, 0x0082 static) and text.
struct CBoxDialogItem {
    DWORD Style = 0;
    short X = 0, Y = 0, Cx = 0, Cy = 0;
    int Id = 0;
    WORD Class = box::kStaticClass;
    CString Text;
};

// What the layout measures with. OfSystem gives the screen's values and the
// message font; tests put in their own numbers.
struct BoxMetrics {
    int BaseX = 8, BaseY = 16; // dialog base units
    int ScreenWidth = 1024;
    int IconWidth = 32, IconHeight = 32;
    // The width of a one-line caption ("&" marks a mnemonic).
    std::function<int(const CString&)> TextWidth;
    // The extent of the message word-wrapped at maxWidth, tabs expanded, "&" shown.
    std::function<SIZE(const CString&, int maxWidth)> MessageExtent;
    static BoxMetrics OfSystem(HFONT font);
};

// How the box looks, from its type and parameters.
struct BoxLook {
    bool Icon = false;
    bool Dark = false;
    bool Narrow = false;
    bool RightJustified = false;
    bool TimedOut = false;   // a time-out is set: captions leave room for " = 10"
    bool Brush = false;      // a background colour is painted
    bool SystemModal = false;
};

// The in-memory template the platform's dialog manager creates the box from.
struct BoxTemplateMemory {
    CString Title;
    std::vector<CString> Texts;
    std::vector<qel::gui::res::DialogControl> Controls;
    qel::gui::res::Dialog Dialog{};
};

struct BoxButton {
    int CaptionIndex; // -1: a custom caption
    int Id;
    CString Caption;
};

class CBoxDialogTemplate {
public:
    // `captions` are the 19 captions in their table order; `customButtons`
    // ("\n" between captions) replaces the button set when not empty.
    CBoxDialogTemplate(UINT type, const CString (&captions)[box::kCaptionCount], const CString& customButtons,
                       bool hasReport);

    const std::vector<BoxButton>& Buttons() const { return m_buttons; }
    // The report button's caption from the caller (before Lay).
    void SetReportCaption(const CString& caption);
    int DefaultId() const { return m_defaultId; }
    // The caption index of the check box (3, 4 or 5), -1 without one.
    int CheckBoxCaption() const { return m_checkCaption; }
    UINT CheckBit() const { return m_checkBit; }
    // The answer of Escape without an Escape answer, or of the Close item.
    int CloseResult() const { return m_hasCancel ? IDCANCEL : m_okOnly ? IDOK : 8; }
    bool CloseAllowed() const { return m_hasCancel || m_okOnly; }
    // The answer of button `id` with the check box as it is.
    int ResultFor(int id, bool checked) const { return id | static_cast<int>(checked ? m_checkBit : 0u); }

    // Lays the box out for `message`: sizes in pixels, then dialog units.
    void Lay(const CString& message, const BoxMetrics& metrics, const BoxLook& look);
    const std::vector<CBoxDialogItem>& Items() const { return m_items; }
    DWORD Style() const { return m_style; }
    int Cx() const { return m_cx; }
    int Cy() const { return m_cy; }
    // The message's rectangle in pixels (the dark background ends at its bottom).
    const RECT& MessageRect() const { return m_messageRect; }
    const CString& CheckText() const { return m_checkText; }
    // The template with `caption` as title (cut to 1023 characters); null
    // when the memory cannot be had.
    std::unique_ptr<BoxTemplateMemory> BuildTemplate(const CString& caption) const;

    static CString DefaultCaption(int index);
    static int ClampWait(int seconds) { return seconds >= box::kLongestWait ? box::kShortenedWait : seconds; }
    static CString CountDownCaption(const CString& caption, int secondsLeft);
    // The text Ctrl+C puts on the clipboard; `buttons` are the texts of the
    // box's buttons in window order, the check box included.
    static CString CopyText(const CString& caption, const CString& message, const std::vector<CString>& buttons);

private:
    std::vector<BoxButton> m_buttons;
    int m_defaultId = 0;
    int m_checkCaption = -1;
    UINT m_checkBit = 0;
    bool m_hasCancel = false;
    bool m_okOnly = false;
    CString m_checkText;
    std::vector<CBoxDialogItem> m_items;
    DWORD m_style = 0;
    int m_cx = 0, m_cy = 0;
    RECT m_messageRect{};
};
