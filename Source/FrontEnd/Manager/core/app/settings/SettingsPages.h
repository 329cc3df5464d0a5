// The pages of the settings sheet and the keys they carry.
//
// Every key the sheet writes is a row of a page's key table: its section,
// name, value form (flag, integer, double, text, colour), the member of the
// settings object that takes the same value, whether it lives in the global
// file, and the conversion between the member and what the page shows. The
// order-entry pages are value holders over their tables (their dialogs come
// with the order-entry windows): they are filled from the members, kept out
// of the sheet's tree, and written back as they hold.
#pragma once

#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/core/cache/ListExchInfo.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"

#include <memory>

#include <span>
#include <variant>
#include <vector>

class CSettingsHost;

enum class EKeyForm : char { Flag = 'f', Int = 'i', Double = 'd', Text = 't', Colour = 'c' };

// How a page shows a member, where not as the member's own value.
enum class EKeyConv {
    None,
    QtyToClose,   // the quantity without its sign; the unit choice holds the sign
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

// "Equities" (123).
class CGenOesPage : public COeValuePage {
public:
    CGenOesPage() : COeValuePage(SettingsKeys::Equities()) {}
    int CloseUnit = 0, ShownCloseUnit = 0; // 0 shares, 1 percent (the sign of QtyToClose)
    CString PrefillText, ShownPrefillText;
    BOOL AcctByPosChecked = FALSE;
};
// "Hot Keys" (177).
class CHotkeysPage : public COeValuePage {
public:
    CHotkeysPage() : COeValuePage(SettingsKeys::HotKeys()) {}
    // The page changed a hot key in the working copy of the hot key file.
    bool HotKeysChanged = false;
};
class CLevelOnePg : public COeValuePage {
public:
    CLevelOnePg() : COeValuePage(SettingsKeys::LevelOne()) {}
};
class CLevelTwoPg : public COeValuePage {
public:
    CLevelTwoPg() : COeValuePage(SettingsKeys::LevelTwo()) {}
    BOOL RouteTypeChecked = FALSE;
};
// "Futures OE" (169 or 1718).
class CFoePg : public COeValuePage {
public:
    CFoePg() : COeValuePage(SettingsKeys::Futures()) {}
};
class COptionsOePg : public COeValuePage {
public:
    COptionsOePg() : COeValuePage(SettingsKeys::OptionsOe()) {}
};
class CQuickOePage : public COeValuePage {
public:
    CQuickOePage() : COeValuePage(SettingsKeys::QuickOe()) {}
};
class CMessagesPage : public COeValuePage {
public:
    CMessagesPage() : COeValuePage(SettingsKeys::Messages()) {}
};
class CMiscOesPage : public COeValuePage {
public:
    CMiscOesPage() : COeValuePage(SettingsKeys::Misc()) {}
};
class COesKeyboardPg : public COeValuePage {
public:
    COesKeyboardPg() : COeValuePage(SettingsKeys::Keyboard()) {}
};
class COesDestPg : public COeValuePage {
public:
    COesDestPg() : COeValuePage(SettingsKeys::Destinations()) {}
    // Copies of the cache's destination records, owned by the page until OK
    // moves them into the cache.
    std::vector<std::unique_ptr<CPropDestItemEx>> Records;
};
// "Listing Exchanges" (1722): copies of the cache's listing-exchange records.
class COesListingExchPg {
public:
    std::vector<std::unique_ptr<CListExchInfo>> Records;
};
// "Quotes" (1963).
class CGsQuotesPg : public COeValuePage {
public:
    CGsQuotesPg() : COeValuePage(SettingsKeys::Quotes()) {}
    CString VolatilityText, ShownVolatilityText;
};
// "Quick Keys" (344): the increments as the page shows them.
class COesQuickKeysPg {
public:
    CString PriceIncs[4];
    int QtyIncs[4] = {};
};

// The value holders of one run of the sheet.
struct CSettingsValuePages {
    CGsQuotesPg quotes;
    CGenOesPage equities;
    CHotkeysPage hotKeys;
    CLevelOnePg levelOne;
    CLevelTwoPg levelTwo;
    CFoePg futures;
    COptionsOePg options;
    CQuickOePage quickOe;
    COesQuickKeysPg quickKeys;
    COesKeyboardPg keyboard;
    CMessagesPage messages;
    CMiscOesPage misc;
    COesDestPg dests;
    COesListingExchPg listingExch;
};

// The volatility pair as one text and back.
CString VolatilityToText(int volType, double volatility);
void TextToVolatility(const CString& text, int& volType, double& volatility);
