/*
 * Keeps the hot key rows and turns them into a Windows accelerator table. BuildAccelerators drives
 * a build: it loads the rows, and BuildEntries turns each into one or two keys, widens the range
 * of ids for each command family and has MakeHandle create the handle. TranslateFor then uses the
 * handle of the program's table to turn a key message into a command. The receiver of that command
 * can tell load from load-and-go with the two range tests and find the row with GetRowById.
 */
#include "FrontEnd/Manager/core/hotkeys/HotKeyTable.h"

#include <algorithm>
#include <utility>

void CHotKeyTable::SetModeMask(int overrideKey)
{
    // These are the ACCEL flag values: 4 is FSHIFT, 8 FCONTROL and 16 FALT, so BuildEntries can OR
    // the mask straight into a key's flags.
    ModeMask = overrideKey == 2 ? 4 : overrideKey == 3 ? 16 : 8;
}

int CHotKeyTable::GetModeMaskNumber() const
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
    // The old rows go before the file is read, so a failed read leaves the table without rows. Row
    // pointers taken from GetRowById must not be kept across a load.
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
    // Rows carry 16-bit ids, so anything above the low word is dropped before the comparison:
    // 65636 (0x10064) finds the row with Id 100.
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

// A range is only the lowest and highest id added, not a set. Ids 100 and 105 give 100..105, and
// 103 then tests as inside although no key sends it.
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
    if (!enable) {
        m_entries.clear();
        MakeHandle();
        return;
    }
    LoadHotKeys(skipQuotePriced);
    BuildEntries();
}

void CHotKeyTable::SetBaseAccelerators(const std::vector<ACCEL>& entries)
{
    // The copy is kept apart from m_entries, so a rebuild or a switch-off of the rows' keys does
    // not lose the base keys.
    m_baseEntries = entries;
    MakeHandle();
}

bool CHotKeyTable::TranslateFor(HWND target, MSG* msg)
{
    constexpr LPARAM RepeatBit = 0x40000000;
    const CHotKeyTable* table = Instance();
    // Bit 30 of lParam is set when the key was already down, so holding a key sends its command
    // once instead of on each repeat.
    if (target == nullptr || msg == nullptr || msg->message < WM_KEYDOWN || msg->message > WM_UNICHAR
        || (msg->lParam & RepeatBit) != 0 || table == nullptr || table->Accelerators() == nullptr)
        return false;
    return TranslateAccelerator(target, table->Accelerators(), msg) != 0;
}

void CHotKeyTable::MakeHandle()
{
    if (m_accelerators != nullptr)
        DestroyAcceleratorTable(m_accelerators);
    // Cleared at once because the creation below is skipped for an empty list, and the member
    // would otherwise still name the destroyed handle.
    m_accelerators = nullptr;
    std::vector<ACCEL> all = m_baseEntries;
    all.insert(all.end(), m_entries.begin(), m_entries.end());
    if (!all.empty())
        m_accelerators = CreateAcceleratorTable(all.data(), static_cast<int>(all.size()));
}

void CHotKeyTable::BuildEntries()
{
    // A build over an old one replaces it: the old handle destroyed and
    // every entry gone, whatever the caller did before.
    BuildAccelerators(false, false);
    PrimaryLow = SecondaryLow = 16000;
    PrimaryHigh = SecondaryHigh = 0;
    const auto add = [this](BYTE flags, WORD key, int command, bool secondary) {
        // A refused key leaves the ranges alone, so they cover only commands that have an entry.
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
    CString keyless;
    // Collects the refused rows into one comma-separated line, naming a row by its Id when it has
    // no name.
    const auto leftOut = [&keyless](const CHotKeyRow& row, LPCTSTR what) {
        CString name = row.Name;
        if (name.IsEmpty())
            name.Format(L"%u", static_cast<unsigned>(row.Id));
        keyless.AppendFormat(L"%s%s%s", keyless.IsEmpty() ? L"" : L", ", name.GetString(), what);
    };
    for (const auto& row : Rows) {
        BYTE flags = FVIRTKEY | FNOINVERT;
        if ((row->Modifiers & 1) != 0)
            flags |= FSHIFT;
        if ((row->Modifiers & 2) != 0)
            flags |= FCONTROL;
        if ((row->Modifiers & 4) != 0)
            flags |= FALT;
        // Row Id 100 loads with command 100 and loads and goes with 2100.
        const int load = row->Id, go = row->Id + SecondaryOffset;
        bool stored = false;
        // Row Mode 1 fixes the key to load-and-go, and 2 or 3 to load; any other row follows the
        // table's Mode. The last argument says whether the command belongs to the family that is
        // not the table's default, which is load-and-go when Mode is 1 and load otherwise.
        if (row->Mode == 1)
            stored = add(flags, row->Key, go, Mode != 1);
        else if (row->Mode == 2 || row->Mode == 3)
            stored = add(flags, row->Key, load, Mode == 1);
        else
            stored = add(flags, row->Key, Mode == 1 ? go : load, false);
        if (!stored) {
            leftOut(*row, L"");
            continue;
        }
        // The second key is skipped when the row's own key already holds the mask's modifier,
        // since both entries would then be the same key with different commands.
        const bool overrideKey = row->Kind == 4 && ModeMask != 0 && row->Mode <= 0 && (flags & ModeMask) != ModeMask;
        if (overrideKey && (Mode == 1 || Mode == 2)
            && !add(static_cast<BYTE>(flags | ModeMask), row->Key, Mode == 1 ? load : go, true))
            leftOut(*row, L" (its override key)");
    }
    if (!keyless.IsEmpty() && LogLine)
        LogLine(L"Hot keys: the accelerator table is full, left without keys: " + keyless);
    if (m_entries.empty())
        return;
    // With Mode 1 the default family is load-and-go, so it was gathered in the primary pair. A row
    // with Id 100 and Mode 0 gave primary 2100 and, by its override key, secondary 100; the swap
    // makes primary the load range again, as InPrimaryRange promises.
    if (Mode == 1) {
        std::swap(PrimaryLow, SecondaryLow);
        std::swap(PrimaryHigh, SecondaryHigh);
    }
    MakeHandle();
}

bool CHotKeyTable::InPrimaryRange(int id) const
{
    return Within(PrimaryLow, PrimaryHigh, id);
}

bool CHotKeyTable::InSecondaryRange(int id) const
{
    return Within(SecondaryLow, SecondaryHigh, id);
}
