// The check boxes of the trader settings pages as tables: each row names
// its control, the permission word and bit it reads, the bits it writes and
// its value for a new trader. Construction, the General page's import, the
// dialog data exchange and the request all read the same rows, so that
// they cannot disagree; a page writes only the bits of its own rows, the
// others keep what the request starts with.
#pragma once

#include "FrontEnd/Messages/StationRows.h"
#include "Platform/Core/String.h"

#include <span>
#include <vector>

class CDataExchange;
class CWnd;

namespace traderlist {

using PermissionWord = unsigned CStationSettingFields::*;

struct CBitBox {
    int Id;
    PermissionWord Word;
    int Bit;              // the bit read (0 the lowest)
    unsigned Written;     // the bits a ticked box sets and an unticked one clears
    int NewTrader;        // 0 or 1
};

// A box reading and writing one bit.
constexpr CBitBox Box(int id, PermissionWord word, int bit, int newTrader = 0)
{
    return {id, word, bit, 1u << bit, newTrader};
}

// The boxes' values from the record, or the new-trader values without one.
std::vector<int> ReadBoxes(std::span<const CBitBox> boxes, const CStationSettingFields* record);
// Sets or clears each box's bits from its value; nothing else changes.
void WriteBoxes(std::span<const CBitBox> boxes, const std::vector<int>& values, CStationSettingFields& request);
// Binds each box to its value.
void ExchangeBoxes(CDataExchange* pDX, std::span<const CBitBox> boxes, std::vector<int>& values);
// The value of the box `id` (-1 when the table has none).
int IndexOf(std::span<const CBitBox> boxes, int id);

// A string-table text, or the given one when the table lacks it.
CString PageText(unsigned id, LPCTSTR literal);
// Enables or disables one control of a page, when it exists.
void EnableControl(CWnd& page, int id, bool on);
// Whether the logged-in user is a Super Manager.
bool UserIsSuper();

} // namespace traderlist
