// The Level I form's lists: which accounts, destinations, prices, price
// types and times in force its boxes offer by the station's rights and the
// order-entry settings, as plain computations the frame applies to its
// boxes, and the order of its tab stops.
#pragma once

#include "Platform/Core/String.h"

#include <functional>
#include <utility>
#include <vector>

// The station's rights the lists follow.
struct LevelOneListRights {
    unsigned Features = 0, Features2 = 0;
    int StationByte = 0;      // bit 0x8: "CLO", "MTL" and "GTD"
    bool LoginFlagBit0 = false;
    bool Limited = false;     // the station's risk level is 'L'
    bool SmartSwipe() const { return (Features & 0x20000) != 0; }
    bool MultiLists() const { return (Features2 & 0x1) != 0; }
    bool ServerStops() const { return (Features & 0x100) != 0 && LoginFlagBit0; }
};

// One proprietary destination record as the destination box reads it.
struct LevelOneDestRecord {
    CString Dest;
    wchar_t Instrument = 0;
    char Kind = 0;
    int Region = 0;
    bool Enabled = true;
};

// The destinations for a symbol of `symbolRegion` (-1: regions not in
// use), then the multi-destination list names and "SWIPE" by the rights.
std::vector<CString> LevelOneDestinationChoices(const std::vector<LevelOneDestRecord>& records, int symbolRegion,
                                                const std::vector<CString>& multiLists,
                                                const LevelOneListRights& rights);
// The price words of the price field's list among the enabled ones.
std::vector<CString> LevelOnePriceChoices(const std::vector<CString>& enabled, const LevelOneListRights& rights);
// The price types among the enabled ones ("None" always last).
std::vector<CString> LevelOnePriceTypeChoices(const std::vector<CString>& enabled, const LevelOneListRights& rights);
// The times in force: "DAY" alone when limited, else the allowed ones and
// "GTD" when the station and the enabled list both admit it.
std::vector<CString> LevelOneTifChoices(const std::vector<CString>& allowed, const std::vector<CString>& enabled,
                                        const LevelOneListRights& rights);
// "FUNARI" in front of "None" for a Japanese symbol, out otherwise.
void LevelOneUpdateFunari(std::vector<CString>& types, bool japanese);
// The tab order's controls in order with their tab stop flag: pairs with
// a negative index or flag and indexes the form lacks are skipped.
std::vector<std::pair<int, bool>> LevelOneTabSequence(const int (&table)[30][2],
                                                      const std::function<bool(int index)>& exists);

// What the boxes are filled from: the non-empty names of the cache's
// accounts, sorted, and its destination records.
class CComboBox;
class CGlobal;
class CWnd;
std::vector<CString> LevelOneAccountNames(const CGlobal& global);
std::vector<LevelOneDestRecord> LevelOneDestRecords(const CGlobal& global);
// The texts of a box's list, in order.
std::vector<CString> LevelOneBoxItems(const CComboBox& box);
// The box's dropped list widened to the widest of `texts` in the box's font
// and a scroll bar; it never shrinks.
void WidenLevelOneDropList(CWnd& owner, CComboBox& box, const std::vector<CString>& texts);
