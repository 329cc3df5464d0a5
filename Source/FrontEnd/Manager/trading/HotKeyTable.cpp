/*
 * Reads and writes hot key rows as lines of tagged text and turns the loaded rows into a Windows
 * accelerator table. LoadHotKeys fills Rows through ReadHotKeyFile and FromText; BuildEntries then
 * gives a row one or two entries, whose command is the row's Id or that Id plus SecondaryOffset.
 * Along the way it widens two id ranges, by which InPrimaryRange and InSecondaryRange later tell
 * the two kinds of command apart. Mode and ModeMask must be set before a build, since a finished
 * table does not follow them.
 */
#include "FrontEnd/Manager/trading/HotKeyTable.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/TaggedText.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Locale.h"
#include "Platform/Gui/Resource.h"

#include <algorithm>
#include <utility>

QEL_USE_RESOURCES(KeyNames); // "Current"

namespace {

constexpr UINT IdsCurrent = 6101;

// "%.4lf" with a point; a value other than 0 is moved 1e-15 up first, so
// that 0.00015 (stored a hair below) is written 0.0002.
void AppendFourDecimals(CString& out, int tag, double value)
{
    // The largest double has 309 digits before the point, so it fits with its sign and four
    // decimals.
    char buffer[400];
    FormatDouble(buffer, value != 0 ? value + 1e-15 : value, 4, 'f');
    out.AppendFormat(L"%d=%s~", tag, qel::AnsiToWide(buffer).GetString());
}

// A '~' would end the field early and a line break would end the row, so text holding either could
// not be read back as written.
bool FieldCarries(const CString& text)
{
    return text.GetLength() <= qel::tagged::MaxTaggedValue && text.FindOneOf(L"~\r\n") < 0 && text.Find(L'\0') < 0;
}

void Tell(const std::function<void(const CString&)>& log, LPCTSTR what, const CString& text)
{
    if (!log)
        return;
    CString line;
    line.Format(L"Hot key file: %s, left out: %s", what, text.Left(80).GetString());
    log(line);
}

} // namespace

void CHotKeyRow::Reset()
{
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
    // Written as 1 whatever FormatMark holds, so that a row saved with an empty symbol keeps it
    // empty when read again.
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
    // Trims the member itself, which is why this method is not const.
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
    // Fields may come in any order, and a repeated tag overwrites the earlier value. A tag that is
    // absent leaves its member as it was, so start from a new or Reset row.
    const bool clean = ForEachField(line, [this](int tag, const CString& value) {
        switch (tag) {
        case 24: FormatMark = ReadInt(value) != 0; break;
        case 25: Algo = ReadInt(value) != 0; break;
        // Ids and keys keep 16 bits, the width of an accelerator's fields: 65537 becomes 1.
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
    // A missing, zero or negative count means one.
    if (Repeat < 1)
        Repeat = 1;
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
    // Measures the very text that would be saved, on a copy because ToText trims the symbol.
    return CHotKeyRow(*this).ToText().GetLength() <= MaxLine;
}

bool ReadHotKeyFile(LPCTSTR path, HotKeyRows& rows, const std::function<void(const CString&)>& log)
{
    std::vector<CString> lines;
    if (!ReadUnicodeTextLines(path, lines))
        return false;
    // Cleared only after a successful read, so a failure leaves the caller's rows untouched.
    rows.clear();
    for (CString& line : lines) {
        line.TrimLeft();
        // Lines starting with '*' are comments. They are not kept here, so a caller that wants
        // them in the file again hands them to WriteHotKeyFile.
        if (line.IsEmpty() || line[0] == L'*')
            continue;
        if (line.GetLength() > CHotKeyRow::MaxLine) {
            Tell(log, L"a line longer than 1023 characters", line);
            continue;
        }
        auto row = std::make_unique<CHotKeyRow>();
        row->FromText(line); // a malformed field ends the row, which is used all the same
        // A line within the limit can still fail here, because ToText writes the full set of
        // numeric tags even if the line had only a few.
        if (!row->CanBeSaved()) {
            Tell(log, L"a row that would not be written back as read", line);
            continue;
        }
        rows.push_back(std::move(row));
    }
    return true;
}

bool WriteHotKeyFile(LPCTSTR path, const HotKeyRows& rows, const std::vector<CString>& comments,
                     const std::function<void(const CString&)>& log)
{
    CString text;
    for (const CString& comment : comments) {
        text += comment;
        text += L'\n';
    }
    for (const auto& row : rows) {
        // A row left out does not make the call fail; the result speaks only for writing the file.
        if (!row->CanBeSaved()) {
            Tell(log, L"a row the file cannot hold", row->Name.IsEmpty() ? row->Symbol : row->Name);
            continue;
        }
        text += row->ToText();
        text += L'\n';
    }
    return WriteUnicodeTextFile(path, text) != FALSE;
}

void CHotKeyTable::SetModeMask(int overrideKey)
{
    // The masks are the accelerator flags FSHIFT (4), FCONTROL (8) and FALT (16), because
    // BuildEntries joins them straight into an entry's flags. Any key other than 2 or 3 gives
    // Ctrl, which GetModeFromMask reports as 1.
    ModeMask = overrideKey == 2 ? 4 : overrideKey == 3 ? 16 : 8;
}

int CHotKeyTable::GetModeFromMask() const
{
    switch (ModeMask) {
    case 4: return 2;
    case 8: return 1;
    case 16: return 3;
    default: return -1;
    }
}

void CHotKeyTable::LoadHotKeys(bool skipQuotePriced)
{
    // The old rows go first, so an unreadable file leaves the table empty rather than stale.
    FreeRows();
    HotKeyRows read;
    if (!ReadHotKeyFile(FileName, read, LogLine))
        return;
    for (auto& row : read)
        if (!skipQuotePriced || row->PriceBase.Find(L'(') < 0)
            Rows.push_back(std::move(row));
}

CHotKeyRow* CHotKeyTable::GetRowById(int id) const
{
    // Cut to 16 bits like the stored ids; with duplicate ids the first row wins.
    const auto wanted = static_cast<std::uint16_t>(id);
    for (const auto& row : Rows)
        if (row->Id == wanted)
            return row.get();
    return nullptr;
}

CHotKeyTable::~CHotKeyTable()
{
    if (m_accelerators != nullptr)
        DestroyAcceleratorTable(m_accelerators);
}

namespace {

void Widen(std::uint16_t& low, std::uint16_t& high, std::uint16_t id)
{
    low = std::min(low, id);
    high = std::max(high, id);
}

bool Within(std::uint16_t low, std::uint16_t high, int id)
{
    const auto wanted = static_cast<std::uint16_t>(id);
    return low <= wanted && wanted <= high;
}

} // namespace

void CHotKeyTable::BuildAccelerators(bool enable, bool skipQuotePriced)
{
    // Switching off drops the handle and the entries but keeps Rows, so BuildEntries can call this
    // first and still walk them.
    if (!enable) {
        if (m_accelerators != nullptr)
            DestroyAcceleratorTable(m_accelerators);
        m_accelerators = nullptr;
        m_entries.clear();
        return;
    }
    LoadHotKeys(skipQuotePriced);
    BuildEntries();
}

void CHotKeyTable::BuildEntries()
{
    // A build over an old one replaces it (nothing leaks).
    BuildAccelerators(false, false);
    // With the low end above the high end, a range without entries contains no id.
    PrimaryLow = SecondaryLow = 16000;
    PrimaryHigh = SecondaryHigh = 0;
    const auto add = [this](BYTE flags, WORD key, int command, bool secondary) {
        // A full table refuses the entry, and the loop below then stops, leaving the remaining
        // rows without keys.
        if (static_cast<int>(m_entries.size()) >= MaxAccelEntries)
            return false;
        const auto id = static_cast<std::uint16_t>(command);
        m_entries.push_back(ACCEL{flags, key, id});
        if (secondary)
            Widen(SecondaryLow, SecondaryHigh, id);
        else
            Widen(PrimaryLow, PrimaryHigh, id);
        return true;
    };
    for (const auto& row : Rows) {
        BYTE flags = FVIRTKEY | FNOINVERT;
        if ((row->Modifiers & 1) != 0)
            flags |= FSHIFT;
        if ((row->Modifiers & 2) != 0)
            flags |= FCONTROL;
        if ((row->Modifiers & 4) != 0)
            flags |= FALT;
        const int load = row->Id, go = row->Id + SecondaryOffset;
        bool stored = false;
        // Row mode 1 sends the offset command and modes 2 and 3 the plain Id, whatever the table's
        // Mode; other rows follow the table. The last argument marks commands of the kind the
        // table does not send by default.
        if (row->Mode == 1)
            stored = add(flags, row->Key, go, Mode != 1);
        else if (row->Mode == 2 || row->Mode == 3)
            stored = add(flags, row->Key, load, Mode == 1);
        else
            stored = add(flags, row->Key, Mode == 1 ? go : load, false);
        if (!stored)
            break;
        // The override key adds a second entry with the opposite command. With table mode 2, mask
        // 8 and Id 5 on F2, F2 sends 5 and Ctrl+F2 sends 5 + SecondaryOffset. A row that already
        // uses that modifier gets none, as both entries would be the same key combination.
        const bool overrideKey = row->Kind == 4 && ModeMask != 0 && row->Mode <= 0 && (flags & ModeMask) != ModeMask;
        if (overrideKey && (Mode == 1 || Mode == 2)
            && !add(static_cast<BYTE>(flags | ModeMask), row->Key, Mode == 1 ? load : go, true))
            break;
    }
    if (m_entries.empty())
        return;
    // In mode 1 the offset commands were gathered as primary. Swapping makes the primary range
    // cover the plain Ids and the secondary range the offset ones in every mode.
    if (Mode == 1) {
        std::swap(PrimaryLow, SecondaryLow);
        std::swap(PrimaryHigh, SecondaryHigh);
    }
    m_accelerators = CreateAcceleratorTable(m_entries.data(), static_cast<int>(m_entries.size()));
}

bool CHotKeyTable::InPrimaryRange(int id) const
{
    return Within(PrimaryLow, PrimaryHigh, id);
}

bool CHotKeyTable::InSecondaryRange(int id) const
{
    return Within(SecondaryLow, SecondaryHigh, id);
}
