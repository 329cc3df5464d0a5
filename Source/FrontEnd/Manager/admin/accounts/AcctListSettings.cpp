// The Account List's keys of section AcctMaint: the column order and
// widths, the sort, the topmost flag, the look and the status colours.
#include "FrontEnd/Manager/admin/accounts/AcctListFrame.h"
#include "FrontEnd/Manager/admin/accounts/AcctListView.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Profile.h"

#include <cwchar>

namespace acctlist {

// Column numbers from left to right, each of 0 to 51 once; only 38 is out of sequence, standing
// fourth. The text has 145 characters (94 digits and 51 spaces) and must fit the 512-character
// buffer in LoadSettings.
const TCHAR DefaultColumnOrder[] = _T("0 1 2 38 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 ")
                                   _T("28 29 30 31 32 33 34 35 36 37 39 40 41 42 43 44 45 46 47 48 49 50 51");

// Reads up to three decimal numbers as red, green and blue. Parts that are missing or unreadable
// stay 0, so "255 96" gives RGB(255, 96, 0) and an empty text gives black.
COLORREF ParseColour(const CString& text)
{
    int parts[3] = {0, 0, 0};
    const wchar_t* at = text.GetString();
    for (int& part : parts) {
        wchar_t* end = nullptr;
        const long value = std::wcstol(at, &end, 10);
        if (end == at)
            break;
        // Keeps the low byte only, so a number above 255 wraps and is not capped: 300 becomes 44.
        part = static_cast<int>(value) & 0xFF;
        at = end;
    }
    return RGB(parts[0], parts[1], parts[2]);
}

// Always returns ColumnCount entries. A text with anything but numbers is dropped as a whole and
// gives the plain order 0, 1, 2 and so on, not DefaultColumnOrder.
std::array<int, ColumnCount> ParseColumnOrder(const CString& text)
{
    std::array<int, ColumnCount> order{};
    for (int i = 0; i < ColumnCount; ++i)
        order[static_cast<std::size_t>(i)] = i;
    bool allNumbers = true;
    const std::vector<int> read = qel::profile::ParseList(text, ColumnCount, &allNumbers);
    if (!allNumbers)
        return order;
    // A position's number is kept only when it names a column not yet
    // placed, so that the list control always gets a permutation.
    const std::vector<int> repaired = qel::profile::RepairColumnOrder(read, ColumnCount);
    for (int i = 0; i < ColumnCount; ++i)
        order[static_cast<std::size_t>(i)] = repaired[static_cast<std::size_t>(i)];
    return order;
}

} // namespace acctlist

namespace {

// Ties a key to a colour through a pointer to member. LoadSettings and SaveSettings both walk the
// table below, so a colour added there is read and written without further code.
struct ColourKey {
    LPCTSTR Key;
    COLORREF AcctStatusColours::*Member;
    LPCTSTR Default;
};
constexpr ColourKey ColourKeys[] = {
    {_T("AcctEnabledColorBg"), &AcctStatusColours::EnabledBg, _T("0 255 0")},
    {_T("AcctDisabledColorBg"), &AcctStatusColours::DisabledBg, _T("255 0 0")},
    {_T("AcctDisabledDelColorBg"), &AcctStatusColours::DisabledDelBg, _T("255 0 0")},
    {_T("AcctCloseCxlColorBg"), &AcctStatusColours::CloseCxlBg, _T("255 255 0")},
    {_T("AcctEnabledColorTxt"), &AcctStatusColours::EnabledTxt, _T("0 0 0")},
    {_T("AcctDisabledColorTxt"), &AcctStatusColours::DisabledTxt, _T("255 255 255")},
    {_T("AcctDisabledDelColorTxt"), &AcctStatusColours::DisabledDelTxt, _T("255 255 255")},
    {_T("AcctCloseCxlColorTxt"), &AcctStatusColours::CloseCxlTxt, _T("0 0 0")},
};

void WriteInt(LPCTSTR key, int value, const CString& ini)
{
    CString text;
    text.Format(_T("%d"), value);
    WritePrivateProfileString(CAcctListView::Section, key, text, ini);
}

} // namespace

// Needs the window and its header to exist, since it sets their font and sort mark.
void CAcctListView::LoadSettings()
{
    if (m_global == nullptr)
        return;
    const CString& ini = m_global->LastStateIni;
    const LPCTSTR section = Section;

    LOGFONT font{};
    bool haveFont = false;
    {
        CClientDC dc(this);
        // The key is looked up first, so a font is read only when one was stored; otherwise the
        // program's font is used.
        haveFont = GetPrivateProfileString(section, _T("SkinFont"), _T(""), ini).GetLength() > 0
                   && ReadProfileFont(section, ini, font, dc.GetSafeHdc(), _T(""));
    }
    if (!haveFont && m_global->Font != nullptr && m_global->Font->GetSafeHandle() != nullptr)
        haveFont = m_global->Font->GetLogFont(&font) != 0;
    if (haveFont && ListFont.CreateFontIndirect(&font)) {
        Header.DeleteFont();
        // The window uses the font without owning it, so ListFont has to live as long as the
        // window shows it.
        SetFont(&ListFont);
    }

    // Set beforehand, so that a column the stored list does not reach keeps -1 and can be told
    // from a hidden one, whose width is 0.
    Widths.fill(-1);
    ReadProfileIntArray(section, _T("ColumnWidth"), ini, Widths.data(), acctlist::ColumnCount + 1);
    TCHAR order[512] = {};
    ReadProfileValue(section, _T("ColumnOrder"), acctlist::DefaultColumnOrder, order, 512, ini);
    Order = acctlist::ParseColumnOrder(order);

    if (m_frame != nullptr)
        m_frame->Topmost = GetPrivateProfileInt(section, _T("Topmost"), 0, ini) != 0;
    SortColumn = static_cast<int>(GetPrivateProfileInt(section, _T("SortColumn"), 0, ini));
    // A stored number that is no column falls back to the first column before the header and the
    // sort use it.
    if (SortColumn < 0 || SortColumn >= acctlist::ColumnCount)
        SortColumn = 0;
    Ascending = GetPrivateProfileInt(section, _T("Ascending"), 1, ini) != 0;
    HiliteByAcctStatus = GetPrivateProfileInt(section, _T("HiliteByAcctStatus"), 0, ini) != 0;
    SkinTheme = static_cast<int>(GetPrivateProfileInt(section, _T("SkinTheme"), 100, ini));
    SkinGridLines = GetPrivateProfileInt(section, _T("SkinGridLines"), 1, ini) != 0;
    ShowAccountQuickSearch = GetPrivateProfileInt(section, _T("ShowAccountQuickSearch"), 1, ini) != 0;
    for (const ColourKey& key : ColourKeys) {
        TCHAR text[256] = {};
        GetPrivateProfileString(section, key.Key, key.Default, text, 255, ini);
        Colours.*key.Member = acctlist::ParseColour(text);
    }
    Header.SetSortCol(SortColumn);
    Header.SetSortUp(Ascending);
}

// Order and widths are taken from the live control, so this must run before the window is
// destroyed; without a window nothing is written and the stored keys stay.
void CAcctListView::SaveSettings()
{
    if (m_global == nullptr || GetSafeHwnd() == nullptr)
        return;
    const CString& ini = m_global->LastStateIni;
    CListCtrl& list = GetListCtrl();
    int order[acctlist::ColumnCount + 1] = {};
    // The order is written only when the header holds all data columns and the filler. A list that
    // is only partly built leaves the stored order alone.
    if (Header.GetSafeHwnd() != nullptr && Header.GetItemCount() == acctlist::ColumnCount + 1
        && list.GetColumnOrderArray(order, acctlist::ColumnCount + 1)) {
        qel::profile::WriteList(Section, _T("ColumnOrder"), ini,
                                std::vector<int>(order, order + acctlist::ColumnCount));
    }
    // Widths go by column number, not by position on screen, so moving a column does not change
    // their order in the file. A hidden column is stored as 0.
    std::vector<int> widths;
    for (int column = 0; column < acctlist::ColumnCount; ++column)
        widths.push_back(list.GetColumnWidth(column));
    qel::profile::WriteList(Section, _T("ColumnWidth"), ini, widths);
    WriteInt(_T("SortColumn"), SortColumn, ini);
    WriteInt(_T("Ascending"), Ascending ? 1 : 0, ini);
    WriteInt(_T("Topmost"), m_frame != nullptr && m_frame->Topmost ? 1 : 0, ini);
    // ColorToText has to produce the form that ParseColour reads back.
    for (const ColourKey& key : ColourKeys)
        WritePrivateProfileString(Section, key.Key, ColorToText(Colours.*key.Member), ini);
}

// OnSettings calls this as soon as the dialog is confirmed. SaveSettings does not write these four
// keys, and the status colours are written only there. It uses members alone, so it needs no
// window.
void CAcctListView::SaveLookSettings()
{
    if (m_global == nullptr)
        return;
    const CString& ini = m_global->LastStateIni;
    WriteInt(_T("SkinTheme"), SkinTheme, ini);
    WriteInt(_T("SkinGridLines"), SkinGridLines ? 1 : 0, ini);
    WriteInt(_T("HiliteByAcctStatus"), HiliteByAcctStatus ? 1 : 0, ini);
    WriteInt(_T("ShowAccountQuickSearch"), ShowAccountQuickSearch ? 1 : 0, ini);
}
