// The ladder's hot key buttons: up to twelve buttons under "Cover Pos",
// each bound to a row of the program's hot key table and run as its key
// would be; the choice is kept in the window's section as "HkButtons".
#include "FrontEnd/Manager/trading/ladder/DomeView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/ladder/DomeFrame.h"
#include "FrontEnd/Manager/trading/ladder/DomeIds.h"

#include <cwchar>
#include <iterator>

namespace {

constexpr int LadderButtons = 12;

long TokenValue(const CString& token)
{
    return std::wcstol(token.GetString(), nullptr, 10);
}

} // namespace

void CDomeView::ClearHkButtons()
{
    for (CHkButton& record : m_HkButtonInfo)
        record = CHkButton{};
}

void CDomeView::ParseHkButtons(const CString& text, CHkButton (&records)[24])
{
    for (CHkButton& record : records)
        record = CHkButton{};
    // "~id,back,text," per record: a "~" token arms the next record, the
    // two tokens after it are its colours.
    int filled = 0;
    int expect = 0; // 0 an id, 1 the back colour, 2 the text colour
    CHkButton* current = nullptr;
    int start = 0;
    while (start <= text.GetLength()) {
        int end = text.Find(_T(','), start);
        if (end < 0)
            end = text.GetLength();
        const CString token = text.Mid(start, end - start);
        start = end + 1;
        if (!token.IsEmpty() && token[0] == _T('~')) {
            if (filled >= LadderButtons)
                break;
            current = &records[filled++];
            current->Id = static_cast<UINT>(TokenValue(token.Mid(1)) & 0xFFFF);
            expect = 1;
        } else if (current != nullptr && expect == 1) {
            current->Back = static_cast<COLORREF>(TokenValue(token)) & 0xFFFFFF;
            expect = 2;
        } else if (current != nullptr && expect == 2) {
            current->Text = static_cast<COLORREF>(TokenValue(token)) & 0xFFFFFF;
            expect = 0;
        }
        if (end >= text.GetLength())
            break;
    }
}

CString CDomeView::FormatHkButtons(const CHkButton (&records)[24])
{
    CString text;
    for (int i = 0; i < LadderButtons; ++i)
        text.AppendFormat(_T("~%hd,%ld,%ld,"), static_cast<short>(records[i].Id),
                          static_cast<long>(records[i].Back), static_cast<long>(records[i].Text));
    return text;
}

void CDomeView::LoadHkButtons(const CString& file)
{
    ClearHkButtons();
    if (m_Frame == nullptr || file.IsEmpty())
        return;
    TCHAR buffer[4096] = {};
    ReadProfileValue(m_Frame->SectionName, _T("HkButtons"), _T(""), buffer, 4096, file);
    ParseHkButtons(CString(buffer), m_HkButtonInfo);
}

void CDomeView::SaveHkButtons(const CString& file, const CString& section)
{
    if (file.IsEmpty() || section.IsEmpty())
        return;
    WriteProfileValue(section, _T("HkButtons"), FormatHkButtons(m_HkButtonInfo), file);
}

void CDomeView::LayoutHkButtons()
{
    if (ManagerSource())
        return;
    CWnd* cover = GetDlgItem(IDC_DOME_COVER_POS);
    if (GetSafeHwnd() == nullptr || cover == nullptr)
        return;
    CRect coverRect;
    cover->GetWindowRect(&coverRect);
    ScreenToClient(&coverRect);
    const CHotKeyTable* table = CHotKeyTable::Instance();
    int top = coverRect.bottom + 6;
    for (int i = 0; i < LadderButtons; ++i) {
        CQelButton* button = m_HkButtons[i];
        if (button == nullptr || button->GetSafeHwnd() == nullptr)
            continue;
        const CHkButton& record = m_HkButtonInfo[i];
        if (record.Id == 0) {
            button->SetWindowText(CString());
            button->ShowWindow(SW_HIDE);
            continue;
        }
        CRect rect;
        button->GetWindowRect(&rect);
        const int height = rect.Height();
        // Above the left column's account and destination choosers, which
        // the column of buttons may reach: a shown button is seen and
        // pressed.
        button->SetWindowPos(&CWnd::wndTop, coverRect.left, top, coverRect.Width(), height, SWP_NOACTIVATE);
        top += height + 1;
        button->m_crBkgrnd = record.Back;
        button->m_crText = record.Text;
        const CHotKeyRow* row = table != nullptr ? table->GetRowById(static_cast<int>(record.Id)) : nullptr;
        button->SetWindowText(row != nullptr ? row->Name : CString());
        button->ShowWindow(SW_SHOW);
        button->Invalidate();
    }
}

void CDomeView::OnHotKeyButton(int id)
{
    const CHotKeyTable* table = CHotKeyTable::Instance();
    const CHotKeyRow* row = table != nullptr ? table->GetRowById(id) : nullptr;
    if (row == nullptr)
        return;
    // The table's own rule for its accelerators: Load and Go rows, and
    // rows of the table's mode, send.
    if (row->Mode == 1 || (row->Mode != 2 && row->Mode != 3 && table->Mode == 1))
        id += CHotKeyTable::SecondaryOffset;
    if (table->InPrimaryRange(id))
        OnLoadHotKey(id & 0xFFFF);
    else if (table->InSecondaryRange(id))
        OnSendHotKey(id - CHotKeyTable::SecondaryOffset);
}

bool CDomeView::ManagerSource()
{
    const CGlobal* global = Global();
    return global != nullptr && global->ManagerMode;
}

void CDomeView::OnUpdateHkButtonSetup(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!ManagerSource());
}

void CDomeView::OnHkButtonSetup()
{
    CGlobal* global = Global();
    if (global == nullptr || ManagerSource())
        return;
    CHkButtonBarDlg dialog(this);
    dialog.m_bFixedRows = TRUE;
    std::copy(std::begin(m_HkButtonInfo), std::end(m_HkButtonInfo), std::begin(dialog.m_buttons));
    dialog.m_nameOfId = [](UINT id) { return HotKeyRowName(static_cast<int>(id)); };
    if (global->DoModalDialog(&dialog, true) != IDOK)
        return;
    std::copy(std::begin(dialog.m_buttons), std::end(dialog.m_buttons), std::begin(m_HkButtonInfo));
    LayoutHkButtons();
}
