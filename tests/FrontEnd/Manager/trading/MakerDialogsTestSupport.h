// What the maker dialogs' tests share: presses that answer the boxes they
// show, the enable state after the idle update, list lines, UTF-16 bytes.
#pragma once

#include "../core/app/dialogs/DialogTestSupport.h"

#include <string>
#include <vector>

namespace makerdlg_test {

// UTF-16 little-endian bytes of `text`, with the byte-order mark or not.
inline std::string Utf16(const std::wstring& text, bool mark = true)
{
    std::string bytes = mark ? std::string("\xFF\xFE") : std::string();
    for (wchar_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    return bytes;
}

// The boxes a click showed ("caption|text"), each answered with `answer`.
inline std::vector<std::string> Press(CWnd& dialog, int id, int answer = IDOK)
{
    for (int i = 0; i < 4; ++i)
        qel::gui::QueueMessageBoxAnswer(answer);
    dlgtest::Click(dialog, id);
    qel::gui::ClearMessageBoxAnswers();
    return dlgtest::TakeBoxes();
}

// Whether the control is enabled once the dialog's idle update ran.
inline bool Enabled(CWnd& dialog, int id)
{
    dialog.SendMessage(WM_KICKIDLE, 0, 0);
    return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE;
}

inline std::vector<std::string> Lines(CListBox& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        lines.push_back(dlgtest::Narrow(text));
    }
    return lines;
}

} // namespace makerdlg_test
