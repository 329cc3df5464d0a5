#include "FrontEnd/Manager/framework/BoxDialogTemplate.h"

namespace {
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
    m_hasCancel = set == 1 || set == 3 || set == 5 || set == 6 || set == 8 || set == 9;
    m_okOnly = set == 0;
    if (!customButtons.IsEmpty()) {
        int start = 0;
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
    const std::size_t index = number >= 1 && number <= 5 && number < m_buttons.size() ? number : 0;
    m_defaultId = m_buttons[index].Id;

    if (type & box::kCheckAsk) { m_checkCaption = AskAgain; m_checkBit = box::kCheckAsk; }
    else if (type & box::kCheckTell) { m_checkCaption = TellAgain; m_checkBit = box::kCheckTell; }
    else if (type & box::kCheckShow) { m_checkCaption = ShowAgain; m_checkBit = box::kCheckShow; }
}

CString CBoxDialogTemplate::CountDownCaption(const CString& caption, int secondsLeft)
{
    CString text;
    text.Format(L"%s = %d", caption.GetString(), secondsLeft);
    return text;
}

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
