/*
 * Converts Level 2 settings between comma-separated text and the structures used in memory: lists
 * per key, colour pairs per key, and default prices. In the two map formats a piece that starts
 * with '~' opens a new key, and the pieces up to the next '~' belong to it. The maps own the
 * objects they point to, so both parsers empty the map through its Free function before filling
 * it, and replacing an entry deletes the old object. The default prices go by position instead, so
 * their writer and reader must keep the same field order.
 */
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoValues.h"

#include "FrontEnd/Manager/core/app/text/NumberLists.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Locale.h"

#include <cwctype>

namespace {

// Calls `piece` for every non-empty piece of `text` between commas.
template <class F> void ForEachPiece(const CString& text, F piece)
{
    // Since empty pieces are dropped, "A,,B," yields just A and B, and a callback may read
    // piece[0] without a length test. After the last piece start becomes length + 1, which ends
    // the loop.
    int start = 0;
    const int length = text.GetLength();
    while (start <= length) {
        int comma = text.Find(L',', start);
        if (comma < 0)
            comma = length;
        if (comma > start)
            piece(text.Mid(start, comma - start));
        start = comma + 1;
    }
}

} // namespace

void FreeSymbolMakers(SymbolMakerMap& map)
{
    // GetNextAssoc moves pos on before the list is deleted. The entries hold dangling pointers
    // until RemoveAll, so nothing may read the map in between.
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        CString key;
        CStringList* list = nullptr;
        map.GetNextAssoc(pos, key, list);
        delete list;
    }
    map.RemoveAll();
}

void FreeMakerColors(MakerColorMap& map)
{
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        CString key;
        COLORPAIR* pair = nullptr;
        map.GetNextAssoc(pos, key, pair);
        delete pair;
    }
    map.RemoveAll();
}

namespace {
// The map takes ownership of the list. A key that occurs twice keeps its last list, and the
// earlier one is deleted here because SetAt would only overwrite the pointer.
void StoreList(SymbolMakerMap& map, const CString& key, CStringList* list)
{
    CStringList* old = nullptr;
    if (map.Lookup(key, old))
        delete old;
    map.SetAt(key, list);
}
} // namespace

// True means a plain list without keys, stored under "*". False covers both empty text, which
// leaves the map empty, and keyed text: "~ABC,X,Y,~DEF,Z" gives ABC the list X, Y and DEF the list
// Z.
bool ParseSpecEcns(const CString& value, SymbolMakerMap& map)
{
    FreeSymbolMakers(map);
    CString text = value;
    text.Remove(L' ');
    if (text.IsEmpty())
        return false;
    if (text[0] != L'~') {
        auto* list = new CStringList;
        StringToList(text, *list);
        StoreList(map, L"*", list);
        return true;
    }
    CString key;
    CStringList* list = nullptr;
    ForEachPiece(text, [&](const CString& piece) {
        if (piece[0] == L'~') {
            // A list is stored only once the next key shows that it is complete; the last one has
            // no successor and is stored after the loop.
            if (list != nullptr)
                StoreList(map, key, list);
            key = piece.Mid(1);
            list = new CStringList;
        } else if (list != nullptr) {
            list->AddTail(piece);
        }
    });
    if (list != nullptr)
        StoreList(map, key, list);
    return false;
}

// The closing comma of each entry lets the next '~' start a piece of its own, and the parser drops
// the empty piece at the end. A "*" list is written as "~*,", so reading it back makes
// ParseSpecEcns return false.
CString FormatSpecEcns(const SymbolMakerMap& map)
{
    CString text;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        CString key;
        CStringList* list = nullptr;
        map.GetNextAssoc(pos, key, list);
        CString ids = list != nullptr ? ListToString(*list) : CString();
        ids.Remove(L' ');
        text.AppendFormat(L"~%s,%s,", key.GetString(), ids.GetString());
    }
    return text;
}

void ParseEcnColors(const CString& value, MakerColorMap& map)
{
    FreeMakerColors(map);
    CString key;
    COLORPAIR* pair = nullptr;
    int numbers = 0;
    // Hands pair over to the map without resetting it, so pair must get a new object before the
    // next call.
    const auto store = [&] {
        COLORPAIR* old = nullptr;
        if (map.Lookup(key, old))
            delete old;
        map.SetAt(key, pair);
    };
    ForEachPiece(value, [&](const CString& piece) {
        if (piece[0] == L'~') {
            if (pair != nullptr)
                store();
            key = piece.Mid(1);
            key.Trim();
            pair = new COLORPAIR;
            numbers = 0;
            return;
        }
        if (pair == nullptr)
            return;
        const COLORREF colour = static_cast<COLORREF>(ParseInt(qel::WideToAnsi(piece).GetString()));
        // The first number after a key is the background and any later one the text colour, so
        // "~ABC,255,0" gives Back 255 and Text 0. With more than two numbers the last one wins as
        // Text.
        if (numbers++ == 0)
            pair->Back = colour;
        else
            pair->Text = colour;
    });
    if (pair != nullptr)
        store();
}

CString FormatEcnColors(const MakerColorMap& map)
{
    CString text;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        CString key;
        COLORPAIR* pair = nullptr;
        map.GetNextAssoc(pos, key, pair);
        if (pair != nullptr)
            text.AppendFormat(L"~%s,%ld,%ld,", key.GetString(), static_cast<long>(pair->Back),
                              static_cast<long>(pair->Text));
    }
    return text;
}

CString FormatDefPrices(const CDefPrices& prices)
{
    char buyInc[64] = {}, sellInc[64] = {};
    FormatDouble(buyInc, prices.BuyInc, 6, 'f');
    FormatDouble(sellInc, prices.SellInc, 6, 'f');
    CString text;
    text.Format(L" %s, %s, %s,%s,%s,%d,%d,%d", prices.FlatPrice.Left(15).GetString(),
                prices.BuyPrice.Left(15).GetString(), prices.SellPrice.Left(15).GetString(),
                qel::AnsiToWide(buyInc).GetString(), qel::AnsiToWide(sellInc).GetString(), prices.BuyStp,
                prices.SellStp, prices.PriceAsNum ? 1 : 0);
    return text;
}

// Returns false with prices untouched when there are fewer than eight fields; anything after the
// eighth is ignored.
bool ParseDefPrices(const CString& value, CDefPrices& prices)
{
    CString fields[8];
    int n = 0, start = 0;
    const int length = value.GetLength();
    while (n < 8 && start <= length) {
        int comma = value.Find(L',', start);
        if (comma < 0)
            comma = length;
        // Empty fields are kept here, unlike in ForEachPiece, because a dropped one would shift
        // all those after it.
        fields[n++] = value.Mid(start, comma - start);
        start = comma + 1;
    }
    if (n < 8)
        return false;
    // Trimming also removes the blanks that FormatDefPrices puts before the first three fields.
    for (CString& field : fields)
        field.Trim();
    prices.FlatPrice = fields[0].Left(15);
    prices.BuyPrice = fields[1].Left(15);
    prices.SellPrice = fields[2].Left(15);
    prices.BuyInc = ParseDouble(qel::WideToAnsi(fields[3]).GetString());
    prices.SellInc = ParseDouble(qel::WideToAnsi(fields[4]).GetString());
    prices.BuyStp = ParseInt(qel::WideToAnsi(fields[5]).GetString());
    prices.SellStp = ParseInt(qel::WideToAnsi(fields[6]).GetString());
    prices.PriceAsNum = ParseInt(qel::WideToAnsi(fields[7]).GetString()) != 0;
    return true;
}

// Two dots in a row are refused anywhere in the name, so "a.b" passes and "a..b" does not.
bool IsPlainFilterName(const CString& name)
{
    if (name.IsEmpty() || name.Find(L"..") >= 0 || name.FindOneOf(L"/\\:") >= 0)
        return false;
    for (int i = 0; i < name.GetLength(); ++i)
        if (name[i] < 0x20 || name[i] == 0x7F)
            return false;
    return true;
}

// "255 128 0" becomes RGB(255, 128, 0). Text with fewer than three numbers gives 0, which a caller
// can't tell from black.
COLORREF ParseColorText(const CString& text)
{
    int rgb[3] = {};
    if (ParseIntList(text, L' ', rgb, 3) < 3)
        return 0;
    return RGB(rgb[0], rgb[1], rgb[2]);
}
