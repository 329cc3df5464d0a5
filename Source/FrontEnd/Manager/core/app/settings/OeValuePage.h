// The value of one order-entry page: the keys of its table and the values
// it holds for them.
//
// Every key the sheet writes is a row of a page's key table: its section,
// name, value form (flag, integer, double, text, colour), the member of the
// settings object that takes the same value, whether it lives in the global
// file, and the conversion between the member and what the page shows.
#pragma once

#include "FrontEnd/Manager/core/app/settings/Settings.h"

#include <span>
#include <variant>
#include <vector>

class CSettingsHost;

enum class EKeyForm : char { Flag = 'f', Int = 'i', Double = 'd', Text = 't', Colour = 'c' };

// How a page shows a member, where not as the member's own value.
enum class EKeyConv {
    None,
    QtyToClose,   // the quantity without its sign; the unit (0 "%", 1 "shares") holds the sign
    QtyIsClose,   // the prefill choice's text
    CheckedSel,   // a selection behind a check box (-1: unchecked)
    OoeRouteType, // the route selection, -1 unless ClickUseDest is set
    TakeJoin,     // a selection; the member is set for selection 1
    HotKeyMode,   // the hot key table's mode value (no member)
    HotKeyModeNo, // the hot key table's mode number (no member)
    IntText,      // a number as text, "%d"
    Threshold,    // a number as text with thousands separators
    VolType,      // the volatility text, read back into type ...
    Volatility,   // ... and value
};

using CKeyMember = std::variant<std::monostate, bool CSettings::*, int CSettings::*, double CSettings::*,
    CString CSettings::*, COLORREF CSettings::*>;

struct CSettingsKey {
    LPCTSTR Section;
    LPCTSTR Key;
    EKeyForm Form;
    CKeyMember Member;
    EKeyConv Conv = EKeyConv::None;
    bool Global = false;
};

// What the station and the login allow the order-entry pages to offer.
struct COeStationChoices {
    bool Closing = false;       // Features3 bit 18: "MKT CLO", "CLO"
    bool Region = false;        // RegionFlags bit 3: "MTL", "GTD", with closing "CLO"
    bool Stops = false;         // Features5 bit 7: "STP", "STP LMT"
    bool ServerStops = false;   // Features bit 8 and the login's server stops: "S-STP", "S-STP LMT"
    bool TrailingStops = false; // Features bit 16: "T-STP"
    bool Opening = false;       // Features4 bit 29: "OPG"
    bool GoodTill = false;      // Features bit 5: "GTC", "GTX"
    bool Norcastle = false;     // the brand: no "EXT"
    bool SideExtended = false;  // Features bit 19
    bool SidePlusMinus = false; // Features5 bit 20
    wchar_t RiskLevel = 0;      // the station's risk level ('L': day orders only)
};

// A page value: flags, integers and colours as int.
using CKeyValue = std::variant<int, double, CString>;

// The keys of one order-entry page and the values it holds for them.
class COeValuePage {
public:
    explicit COeValuePage(std::span<const CSettingsKey> keys) : Keys(keys), Values(keys.size()) {}
    virtual ~COeValuePage() = default;

    std::span<const CSettingsKey> Keys;
    std::vector<CKeyValue> Values;
    // The values when the sheet opened.
    std::vector<CKeyValue> Shown;

    // The value of a key of the page (a table row that is not there is a
    // programming error: the first row stands in).
    CKeyValue& Value(LPCTSTR section, LPCTSTR key);
    const CKeyValue& Value(LPCTSTR section, LPCTSTR key) const;
    const CKeyValue& ShownValue(LPCTSTR section, LPCTSTR key) const;
    int Int(LPCTSTR section, LPCTSTR key) const;
    double Double(LPCTSTR section, LPCTSTR key) const;
    CString Text(LPCTSTR section, LPCTSTR key) const;

private:
    std::size_t IndexOf(LPCTSTR section, LPCTSTR key) const;
};

// The key tables, in the order the sheet writes them.
namespace SettingsKeys {
std::span<const CSettingsKey> Equities();
std::span<const CSettingsKey> HotKeys();
std::span<const CSettingsKey> LevelOne();
std::span<const CSettingsKey> LevelTwo();
std::span<const CSettingsKey> Futures();
std::span<const CSettingsKey> OptionsOe();
std::span<const CSettingsKey> QuickOe();
std::span<const CSettingsKey> Messages();
std::span<const CSettingsKey> Misc();
std::span<const CSettingsKey> Keyboard();
std::span<const CSettingsKey> Destinations();
std::span<const CSettingsKey> Quotes();
} // namespace SettingsKeys
