/*
 * Holds a time and sales window's settings in memory and moves them to and from one section of a
 * profile file. Fixed tables give the default colours, the column properties and the key of each
 * single colour, and both loading and saving walk the same key table. Small text converters build
 * the colour defaults and the code list in the form the section stores. Six of the flags travel
 * together as the bits of one number, while the columns are read separately, into a vector that
 * the settings object does not keep.
 */
#include "FrontEnd/Manager/market/timesales/TasSettings.h"

#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace tas {

// Indexed by ColourIndex, so the entries must stay in that enum's order. The last two, the neutral
// tick colours, repeat the values of Uptick and Downtick.
const COLORREF DefaultColours[ColourCount] = {
    RGB(24, 24, 24),   RGB(255, 72, 72),  RGB(255, 72, 72),   RGB(64, 255, 64), RGB(64, 255, 64),
    RGB(230, 230, 230), RGB(88, 184, 254), RGB(230, 230, 230), RGB(64, 255, 64), RGB(255, 72, 72),
    RGB(255, 169, 83), RGB(45, 45, 45),   RGB(64, 255, 64),   RGB(255, 72, 72),
};

namespace {
struct ColumnRow {
    UINT header; // the string table's text
    UINT align;
    int width;
};
// Indexed by column id, so a row's place here is its id. By default ids 1 to 4 are 60 wide and the
// others have width 0.
const ColumnRow Columns[ColumnCount] = {
    {2619, DT_LEFT, 0},   {2679, DT_LEFT, 60},  {2781, DT_RIGHT, 60}, {2843, DT_RIGHT, 60}, {6025, DT_CENTER, 60},
    {6028, DT_LEFT, 0},   {7333, DT_RIGHT, 0},  {7334, DT_RIGHT, 0},  {2609, DT_CENTER, 0}, {5716, DT_LEFT, 0},
    {5717, DT_RIGHT, 0},  {5718, DT_LEFT, 0},   {5719, DT_RIGHT, 0},
};

// The single colours' keys, by colour index (the pairs come after).
struct ColourKey {
    const wchar_t* key;
    int index;
};
// Load and Save both loop over this table, so a single colour added here is read and written
// alike. The four tick colours are absent because they are stored two to a key.
const ColourKey ColourKeys[] = {
    {L"SkinBackColor", Background},   {L"SkinAtBidColor", AtBid},   {L"SkinBelowBidColor", BelowBid},
    {L"SkinAtAskColor", AtAsk},       {L"SkinOverAskColor", OverAsk}, {L"SkinMidMktColor", MidMarket},
    {L"SkinBBOColor", BestBidOffer},  {L"SkinOtherColor", Text},    {L"SkinIrregTradeColor", Irregular},
    {L"SkinGridColor", GridLine},
};

// Separates the numbers with spaces, unlike PairText with its commas: the default background gives
// "24 24 24".
CString ColourDefault(COLORREF c)
{
    CString text;
    text.Format(_T("%d %d %d"), GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

// Puts both colours into one text of six numbers, the first colour's three leading: the default
// tick colours give "64,255,64,255,72,72".
CString PairText(COLORREF a, COLORREF b)
{
    CString text;
    text.Format(_T("%d,%d,%d,%d,%d,%d"), GetRValue(a), GetGValue(a), GetBValue(a), GetRValue(b), GetGValue(b),
                GetBValue(b));
    return text;
}
} // namespace

// An id outside 0 to 12 gives an empty text here, DT_RIGHT in ColumnAlignment and 0 in
// DefaultColumnWidth, so the table is not read out of bounds.
CString ColumnHeader(int id)
{
    return id >= 0 && id < ColumnCount ? LoadResString(Columns[id].header) : CString();
}

UINT ColumnAlignment(int id)
{
    return id >= 0 && id < ColumnCount ? Columns[id].align : DT_RIGHT;
}

int DefaultColumnWidth(int id)
{
    return id >= 0 && id < ColumnCount ? Columns[id].width : 0;
}

// "12,,x,7" gives 12, 0, 7: the empty piece is dropped, while a piece without leading digits is
// kept as 0.
std::vector<int> ParseCodeList(const CString& text)
{
    std::vector<int> codes;
    const std::wstring& s = text.Std();
    std::size_t start = 0;
    while (start < s.size()) {
        std::size_t comma = s.find(L',', start);
        if (comma == std::wstring::npos)
            comma = s.size();
        if (comma > start) {
            const std::wstring piece = s.substr(start, comma - start);
            codes.push_back(static_cast<int>(std::wcstol(piece.c_str(), nullptr, 10)));
        }
        // For a last piece without a comma this becomes size + 1, which ends the loop.
        start = comma + 1;
    }
    return codes;
}

// Each code is followed by a comma, the last one too; ParseCodeList makes no piece of that
// trailing comma, so the list reads back unchanged. An empty list gives an empty text.
CString CodeListText(const std::vector<int>& codes)
{
    CString text;
    for (int code : codes)
        text.AppendFormat(_T("%d,"), code);
    return text;
}

// `to` is a gap counted before the removal, so it may equal the column count, meaning the end.
// Positions out of range leave the order as it is.
void MoveColumn(std::vector<CQelColumn>& columns, int from, int to)
{
    const int n = static_cast<int>(columns.size());
    if (from < 0 || from >= n || to < 0 || to > n || from == to)
        return;
    const CQelColumn moved = columns[static_cast<std::size_t>(from)];
    columns.erase(columns.begin() + from);
    // Taking the column out shifts those to its right down by one. Moving A from 0 to 3 in A B C D
    // leaves B C D, and inserting at 2 gives B C A D.
    const int at = to <= from ? to : to - 1;
    columns.insert(columns.begin() + std::min(at, static_cast<int>(columns.size())), moved);
}

} // namespace tas

CTasSettings::CTasSettings()
{
    std::copy(std::begin(tas::DefaultColours), std::end(tas::DefaultColours), Colours.begin());
}

// SetBits is the inverse and must use the same values: UseLastTick with MultipleSymbols gives 1 +
// 8 = 9. Higher bits are not kept, so 73 set and read back is 9 as well.
int CTasSettings::Bits() const
{
    return (UseLastTick ? 1 : 0) | (FilterBySize ? 2 : 0) | (FilterIrregular ? 4 : 0) | (MultipleSymbols ? 8 : 0)
           | (NewestAtBottom ? 16 : 0) | (FilterMixedLots ? 32 : 0);
}

void CTasSettings::SetBits(int bits)
{
    UseLastTick = (bits & 1) != 0;
    FilterBySize = (bits & 2) != 0;
    FilterIrregular = (bits & 4) != 0;
    MultipleSymbols = (bits & 8) != 0;
    NewestAtBottom = (bits & 16) != 0;
    FilterMixedLots = (bits & 32) != 0;
}

void CTasSettings::Load(LPCTSTR section, LPCTSTR file)
{
    auto flag = [&](LPCTSTR key, int def) { return GetPrivateProfileInt(section, key, def, file) != 0; };
    auto number = [&](LPCTSTR key, int def) { return static_cast<int>(GetPrivateProfileInt(section, key, def, file)); };
    ShowHeader = flag(_T("ShowHeader"), 1);
    ShowScroll = flag(_T("ShowScroll"), 1);
    UseExceptions = flag(_T("UseExceptions"), 0);
    Mode = number(_T("Mode"), 2);
    Market = number(_T("Market"), 0);
    FilterSize = number(_T("FilterSize"), 0);
    LinkSym = number(_T("LinkSym"), 0);
    GridLines = flag(_T("GridLines"), 0);
    UseLastTickForSnapshot = flag(_T("UseLastTickForSnapshot"), 1);
    TCHAR buffer[256] = {};
    for (const tas::ColourKey& key : tas::ColourKeys)
        Colours[static_cast<std::size_t>(key.index)] = GetPrivateProfileColor(
            section, key.key, tas::ColourDefault(tas::DefaultColours[key.index]), buffer, 256, file);
    // Both pairs pass through these two variables. The tick pair has to be read first, since its
    // result forms the default text of the neutral pair, which is built before the second call
    // overwrites them.
    COLORREF up = 0, down = 0;
    GetPrivateProfileColorPair(section, _T("SkinTickColors"),
                               tas::PairText(tas::DefaultColours[tas::Uptick], tas::DefaultColours[tas::Downtick]),
                               buffer, 256, file, up, down);
    Colours[tas::Uptick] = up;
    Colours[tas::Downtick] = down;
    // Without neutral colours of their own they are the tick colours.
    GetPrivateProfileColorPair(section, _T("SkinNeutralTickColors"), tas::PairText(up, down), buffer, 256, file, up,
                               down);
    Colours[tas::UpNeutral] = up;
    Colours[tas::DownNeutral] = down;
    TCHAR markets[256] = {};
    ReadProfileValue(section, _T("MarketList"), _T(""), markets, 256, file);
    MarketList = markets;
    // Read whole, however long: the pieces are taken apart without a buffer.
    ExceptionList = tas::ParseCodeList(GetPrivateProfileString(section, _T("ExceptionList"), _T(""), file));
    // Replaces all six bit flags at once; without the key the number is 0 and each of them becomes
    // false.
    SetBits(number(_T("TasSettings"), 0));
}

void CTasSettings::Save(LPCTSTR section, LPCTSTR file) const
{
    WriteProfileInt(section, _T("ShowHeader"), ShowHeader ? 1 : 0, file);
    WriteProfileInt(section, _T("ShowScroll"), ShowScroll ? 1 : 0, file);
    WriteProfileInt(section, _T("UseExceptions"), UseExceptions ? 1 : 0, file);
    WriteProfileInt(section, _T("Mode"), Mode, file);
    WriteProfileInt(section, _T("Market"), Market, file);
    WriteProfileInt(section, _T("FilterSize"), FilterSize, file);
    WriteProfileInt(section, _T("LinkSym"), LinkSym, file);
    for (const tas::ColourKey& key : tas::ColourKeys)
        WritePrivateProfileColor(section, key.key, Colours[static_cast<std::size_t>(key.index)], file);
    WritePrivateProfileColorPair(section, _T("SkinTickColors"), Colours[tas::Uptick], Colours[tas::Downtick], file);
    // Written even when the neutral colours were taken over from the tick colours. From then on
    // they have a key of their own, and a change to SkinTickColors alone no longer carries over to
    // them.
    WritePrivateProfileColorPair(section, _T("SkinNeutralTickColors"), Colours[tas::UpNeutral],
                                 Colours[tas::DownNeutral], file);
    WriteProfileValue(section, _T("MarketList"), MarketList, file);
    WriteProfileInt(section, _T("GridLines"), GridLines ? 1 : 0, file);
    WriteProfileInt(section, _T("UseLastTickForSnapshot"), UseLastTickForSnapshot ? 1 : 0, file);
    WriteProfileValue(section, _T("ExceptionList"), tas::CodeListText(ExceptionList), file);
    WriteProfileInt(section, _T("TasSettings"), Bits(), file);
}

std::vector<CQelColumn> CTasSettings::LoadColumns(LPCTSTR section, LPCTSTR file)
{
    std::vector<CQelColumn> columns(tas::ColumnCount);
    // Starts with column i at position i and its default width, before the stored ids and widths
    // are applied, so that missing keys leave a complete set of 13.
    for (int i = 0; i < tas::ColumnCount; ++i)
        columns[static_cast<std::size_t>(i)].Set(i, tas::DefaultColumnWidth(i));
    ReadProfileColumnIds(section, _T("Columns"), _T(""), file, columns.data(), tas::ColumnCount);
    ReadProfileColumnWidths(section, _T("ColWidths"), file, columns.data(), tas::ColumnCount);
    return columns;
}
