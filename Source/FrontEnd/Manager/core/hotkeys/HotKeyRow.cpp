/*
 * Turns hot key rows into lines of tagged text and back, gives the display texts of their codes,
 * and reads and writes whole files of rows. The tag numbers tie ToText and FromText together, so a
 * new field needs the same tag in both, a start value in Reset and, if it is a text, a place in
 * the list of CanBeSaved. Reading decodes each line into a fresh row, and writing asks CanBeSaved
 * before ToText. A line or row that does not fit is logged and skipped, and the others go on.
 */
#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"

#include "FrontEnd/Manager/core/cache/TaggedText.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Locale.h"
#include "Platform/Gui/Resource.h"

QEL_USE_RESOURCES(HotKeyStrings);

namespace {

constexpr UINT IdsCurrent = 6101, IdsDefault = 2600, IdsOpenPos = 4448;

// "%.4lf" with a point; a value other than 0 is moved 1e-15 up first, so
// that 0.00015 (stored a hair below) is written 0.0002.
void AppendFourDecimals(CString& out, int tag, double value)
{
    // FormatDouble makes the digits and the "%s" below only copies them, so the user's decimal
    // sign cannot get in.
    char buffer[400];
    FormatDouble(buffer, value != 0 ? value + 1e-15 : value, 4, 'f');
    out.AppendFormat(L"%d=%s~", tag, qel::AnsiToWide(buffer).GetString());
}

bool FieldCarries(const CString& text)
{
    return text.GetLength() <= qel::tagged::MaxTaggedValue && text.FindOneOf(L"~\r\n") < 0 && text.Find(L'\0') < 0;
}

void Tell(const HotKeyLog& log, LPCTSTR what, const CString& text)
{
    if (!log)
        return;
    CString line;
    line.Format(L"Hot key file: %s, left out: %s", what, text.Left(80).GetString());
    log(line);
}

CString Number(int value)
{
    CString text;
    text.Format(L"%d", value);
    return text;
}

} // namespace

void CHotKeyRow::Reset()
{
    // Repeat starts at 0 here and is raised to 1 by FromText. DisplayQty starts at -2 because 0 is
    // shown as the quantity "0" and not as the default.
    FormatMark = Algo = false;
    Id = Key = Modifiers = 0;
    Qty = Kind = Action = Mode = Reserved16 = PriceType = Repeat = 0;
    DisplayQty = -2;
    PriceOffset = StopOffset = PriceInc = 0;
    for (CString* text : {&Symbol, &PriceBase, &StopBase, &Dest, &Account, &Tif, &Currency, &Pref, &Name})
        text->Empty();
}

CString CHotKeyRow::ToText()
{
    using namespace qel::tagged;
    CString out;
    // The mark is written as 1 whatever FormatMark holds. It makes an empty symbol stay empty on
    // the next reading, where a row without the mark would get the current symbol.
    AppendInt(out, 24, 1);
    AppendInt(out, 25, Algo ? 1 : 0);
    AppendInt(out, 1, Id);
    AppendInt(out, 2, Key);
    AppendInt(out, 3, Modifiers);
    AppendInt(out, 4, Action);
    AppendInt(out, 5, Qty);
    AppendInt(out, 13, Kind);
    AppendInt(out, 14, Mode);
    AppendInt(out, 9, PriceType);
    AppendFourDecimals(out, 8, PriceOffset);
    AppendFourDecimals(out, 19, StopOffset);
    AppendInt(out, 16, Reserved16);
    AppendInt(out, 17, DisplayQty);
    AppendFourDecimals(out, 20, PriceInc);
    AppendInt(out, 22, Repeat);
    // Changes the row itself, which is why this method is not const and CanBeSaved encodes a copy.
    Symbol.Trim();
    AppendText(out, 6, Symbol);
    AppendText(out, 7, PriceBase);
    AppendText(out, 18, StopBase);
    AppendText(out, 11, Dest);
    AppendText(out, 10, Account);
    AppendText(out, 12, Tif);
    AppendText(out, 23, Currency);
    AppendText(out, 15, Pref);
    AppendText(out, 21, Name);
    return out;
}

bool CHotKeyRow::FromText(LPCTSTR line)
{
    using namespace qel::tagged;
    const bool clean = ForEachField(line, [this](int tag, const CString& value) {
        switch (tag) {
        case 24: FormatMark = ReadInt(value) != 0; break;
        case 25: Algo = ReadInt(value) != 0; break;
        // The cast keeps the low 16 bits, so 65537 would be read as 1; the same holds for the key
        // and the modifiers.
        case 1: Id = static_cast<std::uint16_t>(ReadInt(value)); break;
        case 2: Key = static_cast<std::uint16_t>(ReadInt(value)); break;
        case 3: Modifiers = static_cast<std::uint16_t>(ReadInt(value)); break;
        case 4: Action = ReadInt(value); break;
        case 5: Qty = ReadInt(value); break;
        case 9: PriceType = ReadInt(value); break;
        case 13: Kind = ReadInt(value); break;
        case 14: Mode = ReadInt(value); break;
        case 16: Reserved16 = ReadInt(value); break;
        case 17: DisplayQty = ReadInt(value); break;
        case 22: Repeat = ReadInt(value); break;
        case 8: PriceOffset = ReadDouble(value); break;
        case 19: StopOffset = ReadDouble(value); break;
        case 20: PriceInc = ReadDouble(value); break;
        case 6: Symbol = value; break;
        case 7: PriceBase = value; break;
        case 18: StopBase = value; break;
        case 11: Dest = value; break;
        case 10: Account = value; break;
        case 12: Tif = value; break;
        case 23: Currency = value; break;
        case 15: Pref = value; break;
        case 21: Name = value; break;
        default: break; // a tag of another version
        }
    });
    // Done after the walk, so it also covers a line without tag 22: a missing count, 0 and -3 all
    // become 1.
    if (Repeat < 1)
        Repeat = 1;
    // Trimming comes first, so a symbol of blanks counts as empty. The test waits for the end of
    // the walk because the mark may follow the symbol in the line. It applies to a line cut short
    // by a malformed field as well.
    Symbol.Trim();
    if (Symbol.IsEmpty() && !FormatMark)
        Symbol = LoadResString(IdsCurrent); // an older file's row fires on the window's symbol
    return clean;
}

bool CHotKeyRow::CanBeSaved() const
{
    for (const CString* text : {&Symbol, &PriceBase, &StopBase, &Dest, &Account, &Tif, &Currency, &Pref, &Name})
        if (!FieldCarries(*text))
            return false;
    // The copy keeps ToText from trimming this row's symbol. The limit leaves out the line end, as
    // the check in ReadHotKeyFile does.
    return CHotKeyRow(*this).ToText().GetLength() <= MaxLine;
}

CString GetHotkeyPriceTypeText(int code)
{
    // Indexed by code less one: code 1 takes 2823, code 6 takes 6538 and code 10 takes 3064.
    static constexpr UINT ids[] = {2823, 2824, 2712, 2713, 2714, 6538, 6539, 6540, 6541, 3064};
    if (code < 1 || code > 10)
        return CString();
    return LoadResString(ids[code - 1]);
}

int GetHotkeyPriceTypeCode(const CString& text)
{
    // The first code with this text wins, so the order would decide between codes with equal
    // texts; 10 is tried before 6 to 9.
    static constexpr int order[] = {1, 2, 3, 4, 5, 10, 6, 7, 8, 9};
    for (int code : order)
        if (GetHotkeyPriceTypeText(code) == text)
            return code;
    return 0;
}

bool IsHotkeyCloseSide(int action)
{
    return action == 7 || action == 8 || action == 64 || action == 68;
}

int GetHotkeyQtyPercent(int qty)
{
    switch (qty) {
    case -6: return 25;
    case -7: return 50;
    case -8: return 75;
    case -9: return 90;
    default: return 0;
    }
}

CString GetHotkeyQtyText(int qty)
{
    if (qty >= 1)
        return Number(qty);
    switch (qty) {
    case -1: return LoadResString(IdsOpenPos);
    case -2: return LoadResString(IdsDefault);
    case -3: return LoadResString(IdsCurrent);
    case -4: return L"Half Pos";
    case -5: return L"1/4 Pos";
    case -6: return L"25% of BP Left";
    case -7: return L"50% of BP Left";
    case -8: return L"75% of BP Left";
    case -9: return L"90% of BP Left";
    case -10: return L"3/4 Pos";
    default: return CString();
    }
}

CString GetHotkeyDisplayQtyText(int displayQty)
{
    if (displayQty >= 1)
        return Number(displayQty);
    // The "0" covers 0 itself and codes below -3, where GetHotkeyQtyText gives an empty text.
    switch (displayQty) {
    case -1: return L"Order Qty";
    case -2: return LoadResString(IdsDefault);
    case -3: return LoadResString(IdsCurrent);
    default: return L"0";
    }
}

bool ReadHotKeyFile(LPCTSTR path, HotKeyRows& rows, const HotKeyLog& log)
{
    std::vector<CString> lines;
    if (!ReadUnicodeTextLines(path, lines))
        return false;
    // Cleared only once the file has been read, so a failed read leaves the caller's rows as they
    // were.
    rows.clear();
    for (CString& line : lines) {
        // Trimmed before the tests, so an indented comment is still seen as one and leading blanks
        // do not count towards the length limit.
        line.TrimLeft();
        if (line.IsEmpty() || line[0] == L'*')
            continue;
        if (line.GetLength() > CHotKeyRow::MaxLine) {
            Tell(log, L"a line longer than 1023 characters", line);
            continue;
        }
        // FromText sets only the fields a line names, so each line gets a new row and nothing
        // carries over from the one before.
        auto row = std::make_unique<CHotKeyRow>();
        row->FromText(line); // a malformed field ends the row, which is used all the same
        rows.push_back(std::move(row));
    }
    return true;
}

bool WriteHotKeyFile(LPCTSTR path, const HotKeyRows& rows, const std::vector<CString>& comments, const HotKeyLog& log)
{
    CString text;
    // Comments are written as given. One that does not start with "*" would be read back as a row.
    for (const CString& comment : comments) {
        text += comment;
        text += L'\n';
    }
    for (const auto& row : rows) {
        if (!row->CanBeSaved()) {
            Tell(log, L"a row the file cannot hold", row->Name.IsEmpty() ? row->Symbol : row->Name);
            continue;
        }
        // ToText trims the symbol of the caller's own row, although the list is passed as const.
        text += row->ToText();
        text += L'\n';
    }
    // Rows left out do not make the result false; they are told only through the log.
    return WriteUnicodeTextFile(path, text) != FALSE;
}
