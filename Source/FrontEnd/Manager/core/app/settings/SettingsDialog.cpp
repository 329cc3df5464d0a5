// CSettings::ShowSettingsDialog: the settings sheet filled from the members,
// run, and after OK written back into the members and the files in one
// profile batch, then announced to every window.
#include "FrontEnd/Manager/core/app/settings/GsGeneralPg.h"
#include "FrontEnd/Manager/core/app/settings/GsNotifPg.h"
#include "FrontEnd/Manager/core/app/mainframe/MainTitle.h"
#include "FrontEnd/Manager/core/app/settings/MgrPages.h"
#include "FrontEnd/Manager/core/app/settings/OeSettingsSheet.h"
#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/core/app/settings/SettingsDialogIds.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPages.h"
#include "FrontEnd/Manager/core/app/settings/SettingsStrings.h"
#include "FrontEnd/Manager/core/app/station/StationCfg.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/UserLocale.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Locale.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <type_traits>

// Moves settings values from CSettings into page objects, lets a modal sheet edit them, and after
// OK sends them to the ini files and back into the members. The keyed pages go through
// CSettingsExchange, whose Fill and Save walk a page's key table; the general, notification and
// basket pages are copied field by field by plain Fill and Save functions. One CKeyWriter serves
// the whole save and remembers its first failure, which is reported near the end. Order matters in
// the save: old values are kept aside before a page overwrites them, and the comparison afterwards
// decides which recalculation, reopened window or restart message follows. Cancel leaves the
// members as they were, because the pages hold copies.
QEL_USE_RESOURCES(SettingsDialog);
QEL_USE_RESOURCES(SettingsStrings); // the texts of the keys and of a failed write

namespace {

// The leading ".\" ties both names to the current directory; the Windows profile functions look
// for a bare file name in the Windows directory instead.
constexpr LPCTSTR GlobalIni = _T(".\\$QelGlobal.ini");
constexpr LPCTSTR ValuesIni = _T(".\\$QelValues.ini");

// The value forms of the sheet's keys; remembers every file it wrote, in
// order, so that a failed write can name its file.
class CKeyWriter {
public:
    explicit CKeyWriter(CString lastIni) : m_lastIni(std::move(lastIni)) {}
    const CString& LastIni() const { return m_lastIni; }

    // Any non-zero value is stored as 1, so a BOOL of -1 and one of 1 leave the same text in the
    // file.
    void Flag(LPCTSTR section, LPCTSTR key, int value, LPCTSTR file = nullptr)
    {
        Int(section, key, value != 0 ? 1 : 0, file);
    }
    void Int(LPCTSTR section, LPCTSTR key, int value, LPCTSTR file = nullptr)
    {
        // Note turns a null file into the last ini and records the name before the write; Check
        // gets the raw argument and resolves null in the same way, so the file written and the
        // file blamed agree.
        Check(WritePrivateProfileIntGui(section, key, value, Note(file)), file);
    }
    void Double(LPCTSTR section, LPCTSTR key, double value, LPCTSTR file = nullptr)
    {
        Check(WritePrivateProfileDouble(section, key, value, Note(file)), file);
    }
    void Colour(LPCTSTR section, LPCTSTR key, COLORREF value, LPCTSTR file = nullptr)
    {
        Check(WritePrivateProfileColor(section, key, value, Note(file)), file);
    }
    void Text(LPCTSTR section, LPCTSTR key, const CString& value, LPCTSTR file = nullptr)
    {
        Check(WriteProfileValue(section, key, value, Note(file)), file);
    }
    // Writes out every file noted; the first that could not be written, or empty.
    CString Flush() const
    {
        // A write that failed during the save takes precedence over a failure to flush, so the
        // caller has one name to show.
        if (!m_failed.IsEmpty())
            return m_failed;
        for (const CString& file : m_files)
            if (!qel::FlushProfile(file))
                return file;
        return CString();
    }

private:
    void Check(bool written, LPCTSTR file)
    {
        // The first failure is kept; a later one does not replace its file name.
        if (!written && m_failed.IsEmpty())
            m_failed = file ? CString(file) : m_lastIni;
    }
    // Registers the file once, in order of first use, and returns the path to write to. The
    // returned pointer is the caller's own or the buffer of m_lastIni, not that of the local name,
    // which is gone after the return.
    LPCTSTR Note(LPCTSTR file)
    {
        const CString name = file ? CString(file) : m_lastIni;
        if (std::find(m_files.begin(), m_files.end(), name) == m_files.end())
            m_files.push_back(name);
        return file ? file : m_lastIni.GetString();
    }
    CString m_lastIni;
    std::vector<CString> m_files;
    CString m_failed;
};

int TextInt(const CString& text) { return ParseInt(qel::WideToAnsi(text).GetString()); }

// A member's value as a page value, and a page value into a member.
CKeyValue ReadMember(const CSettings& s, const CKeyMember& member)
{
    // The lambda is instantiated for each alternative of the key's member variant, and the
    // constexpr branches keep a dereference from being compiled where there is no member pointer.
    return std::visit(
        [&](auto m) -> CKeyValue {
            using M = decltype(m);
            // A key without a member reads as int 0; Fill can replace that with a value from
            // another source.
            if constexpr (std::is_same_v<M, std::monostate>)
                return 0;
            else if constexpr (std::is_same_v<M, bool CSettings::*>)
                return s.*m ? 1 : 0;
            else if constexpr (std::is_same_v<M, COLORREF CSettings::*>)
                return static_cast<int>(s.*m);
            else
                return s.*m;
        },
        member);
}

// Reads a page value as a number whatever form the page left it in. A double is cut towards zero:
// 2.9 gives 2 and -2.9 gives -2.
int AsInt(const CKeyValue& v)
{
    if (const int* i = std::get_if<int>(&v))
        return *i;
    if (const double* d = std::get_if<double>(&v))
        return static_cast<int>(*d);
    // Text is the alternative left after int and double; std::get would throw on any other.
    return TextInt(std::get<CString>(v));
}
// An int widens without loss; text is parsed by ParseDouble and not in the user's number form, so
// a page that lets the user type a localised number has to convert it first.
double AsDouble(const CKeyValue& v)
{
    if (const double* d = std::get_if<double>(&v))
        return *d;
    if (const int* i = std::get_if<int>(&v))
        return *i;
    return ParseDouble(qel::WideToAnsi(std::get<CString>(v)).GetString());
}
CString AsText(const CKeyValue& v)
{
    if (const CString* t = std::get_if<CString>(&v))
        return *t;
    // Numbers pass through AsInt, so the text is plain digits with no grouping: 1200 gives "1200".
    CString text;
    text.Format(_T("%d"), AsInt(v));
    return text;
}

// The reverse of ReadMember, with the type of the member deciding the conversion. A key without a
// member matches no branch, so its value reaches the file and nothing else.
void WriteMember(CSettings& s, const CKeyMember& member, const CKeyValue& value)
{
    std::visit(
        [&](auto m) {
            using M = decltype(m);
            if constexpr (std::is_same_v<M, bool CSettings::*>)
                s.*m = AsInt(value) != 0;
            else if constexpr (std::is_same_v<M, int CSettings::*>)
                s.*m = AsInt(value);
            else if constexpr (std::is_same_v<M, COLORREF CSettings::*>)
                s.*m = static_cast<COLORREF>(AsInt(value));
            else if constexpr (std::is_same_v<M, double CSettings::*>)
                s.*m = AsDouble(value);
            else if constexpr (std::is_same_v<M, CString CSettings::*>)
                s.*m = AsText(value);
        },
        member);
}

// The key's Form decides how the value is stored, independent of the type the page holds: text
// "25" under an Int form is written as the number 25.
void WriteForm(CKeyWriter& w, const CSettingsKey& k, const CKeyValue& value)
{
    // Null stands for the writer's last ini, so a key that is not global follows the file the
    // writer was constructed with.
    const LPCTSTR file = k.Global ? GlobalIni : nullptr;
    switch (k.Form) {
    case EKeyForm::Flag: w.Flag(k.Section, k.Key, AsInt(value), file); break;
    case EKeyForm::Int: w.Int(k.Section, k.Key, AsInt(value), file); break;
    case EKeyForm::Double: w.Double(k.Section, k.Key, AsDouble(value), file); break;
    case EKeyForm::Colour: w.Colour(k.Section, k.Key, static_cast<COLORREF>(AsInt(value)), file); break;
    case EKeyForm::Text: w.Text(k.Section, k.Key, AsText(value), file); break;
    }
}

// A typed number in the user's form, 0 when it is none.
double UserNumber(const CString& text) { return LeadingUserNumber(text); }

// "%.12lg" in the user's form.
CString UserIncrement(double value)
{
    char buffer[40];
    FormatDouble(buffer, value, 12);
    CString text = qel::AnsiToWide(buffer);
    // The buffer has a decimal point, which becomes the user's own sign: 0.05 is shown as "0,05"
    // where the comma is the decimal sign. The save reads the text back with UserNumber, which
    // expects the same form.
    text.Replace(_T("."), UserNumberFormat().Decimal);
    return text;
}

CString Loaded(UINT id) { return LoadResString(id); }

// Collects what the order-type pages may offer, from the station's feature bits and a few host
// switches. Both the price-type and basket pages are given its result, so they offer the same
// choices.
COeStationChoices StationChoices(const CSettingsHost& host)
{
    static const CStationCfg none;
    // Without a station the bits come from a default-constructed one, which spares a null test on
    // each line below.
    const CStationCfg& station = host.Station() ? *host.Station() : none;
    COeStationChoices a;
    a.Closing = (station.Features3 & 0x40000) != 0;
    a.Region = (station.RegionFlags & 8) != 0;
    a.Stops = (station.Features5 & 0x80) != 0;
    // Server stops need two consents: the station's feature bit and the bit from the login.
    a.ServerStops = (station.Features & 0x100) != 0 && host.LoginFlagsBit0();
    a.TrailingStops = (station.Features & 0x10000) != 0;
    a.Opening = (station.Features4 & 0x20000000) != 0;
    a.GoodTill = (station.Features & 0x20) != 0;
    a.Norcastle = host.Norcastle();
    a.SideExtended = (station.Features & 0x80000) != 0;
    a.SidePlusMinus = (station.Features5 & 0x100000) != 0;
    a.RiskLevel = station.GetStationLiteMode();
    return a;
}

} // namespace

// ------------------------------------------------------------ value pages
std::size_t COeValuePage::IndexOf(LPCTSTR section, LPCTSTR key) const
{
    // Names are compared without regard to case, as Windows does for profile sections and keys. A
    // pair that is not in Keys yields index 0, the first key's slot, so callers must pass a pair
    // that the page really has.
    for (std::size_t i = 0; i < Keys.size(); ++i)
        if (CString(Keys[i].Section).CompareNoCase(section) == 0 && CString(Keys[i].Key).CompareNoCase(key) == 0)
            return i;
    return 0;
}
// Values runs parallel to Keys, so the index found in one addresses the other; neither may be
// reordered alone.
CKeyValue& COeValuePage::Value(LPCTSTR section, LPCTSTR key) { return Values[IndexOf(section, key)]; }
const CKeyValue& COeValuePage::Value(LPCTSTR section, LPCTSTR key) const { return Values[IndexOf(section, key)]; }
const CKeyValue& COeValuePage::ShownValue(LPCTSTR section, LPCTSTR key) const
{
    // Shown is the snapshot Fill takes. Before a fill it is empty, and the current value stands in
    // for it.
    return Shown.empty() ? Value(section, key) : Shown[IndexOf(section, key)];
}
int COeValuePage::Int(LPCTSTR section, LPCTSTR key) const { return AsInt(Value(section, key)); }
double COeValuePage::Double(LPCTSTR section, LPCTSTR key) const { return AsDouble(Value(section, key)); }
CString COeValuePage::Text(LPCTSTR section, LPCTSTR key) const { return AsText(Value(section, key)); }

CString VolatilityToText(int volType, double volatility)
{
    if (volType == 0)
        return Loaded(SettingsDialogIds::ServerVolatility);
    if (volType == 1)
        return Loaded(SettingsDialogIds::ImpliedVolatility);
    // The setting is a fraction and the page shows percent: 0.25 appears as 25.
    return DoubleToString(volatility * 100, false);
}

// The reverse of VolatilityToText. The two special choices are recognised by their resource text,
// so the text must have been loaded from the same string and language as the one compared here.
void TextToVolatility(const CString& text, int& volType, double& volatility)
{
    if (text == Loaded(SettingsDialogIds::ServerVolatility)) {
        volType = 0;
        volatility = 0;
    } else if (text == Loaded(SettingsDialogIds::ImpliedVolatility)) {
        volType = 1;
        volatility = 0;
    } else {
        // A typed number is marked by type -1, whatever type it had before. "25" gives 0.25, and
        // text that is no number gives 0.
        volType = -1;
        volatility = UserNumber(text) / 100;
    }
}

// ------------------------------------------------------------ the dialog
namespace {

// What the operation holds from the fill to the clean-up.
struct CSettingsPages : CSettingsValuePages {
    CMgrGeneralPg manager;
    CMgrHilitePg hilite;
    CGsGeneralPg general;
    CGsNotifPg notif;
    // The code as first shown. The edit changes the page's own copy, so this one is needed after
    // OK to tell whether the user altered it.
    CString shownCountryCode;
};

} // namespace

// The fill and the save of the value pages, with their conversions.
class CSettingsExchange {
public:
    // Keeps references, so the settings and the host must outlive the exchange.
    CSettingsExchange(CSettings& s, CSettingsHost& host) : m_s(s), m_host(host) {}

    // Loads the page from the members key by key; a conversion either replaces the value or also
    // sets a separate field of the page. Values must already have an entry for each key, because
    // the loop assigns by index and does not grow it.
    void Fill(COeValuePage& page)
    {
        for (std::size_t i = 0; i < page.Keys.size(); ++i) {
            const CSettingsKey& k = page.Keys[i];
            CKeyValue value = ReadMember(m_s, k.Member);
            switch (k.Conv) {
            case EKeyConv::QtyToClose: break; // signed: CGenOesPage::InitValues splits it
            case EKeyConv::QtyIsClose:
                // The page edits this flag as one of two texts, so the text is set beside the
                // value. The cast leaves pages of another type alone.
                if (auto* eq = dynamic_cast<CGenOesPage*>(&page))
                    eq->PrefillText = eq->ShownPrefillText =
                        Loaded(m_s.QtyIsClose ? SettingsDialogIds::QtyIfClosing : SettingsDialogIds::QtyIfIncreasing);
                break;
            case EKeyConv::CheckedSel:
                // A negative selection means that the box beside it is unchecked. Two page types
                // share this conversion, hence the two casts; Save writes -1 for an unchecked box,
                // which closes the circle.
                if (auto* eq = dynamic_cast<CGenOesPage*>(&page))
                    eq->AcctByPosChecked = AsInt(value) >= 0;
                if (auto* l2 = dynamic_cast<CLevelTwoPg*>(&page))
                    l2->RouteTypeChecked = AsInt(value) >= 0;
                break;
            case EKeyConv::HotKeyMode:
            case EKeyConv::HotKeyModeNo: {
                int mode = 0, number = 0;
                // These modes belong to the host, not to a settings member. The call returns both,
                // and the key takes the one it stands for.
                m_host.GetHotKeyModes(mode, number);
                value = k.Conv == EKeyConv::HotKeyMode ? mode : number;
                break;
            }
            case EKeyConv::IntText: value = AsText(value); break;
            // Shown as formatted text taken straight from the member; Save has to strip the
            // separators again before it can parse it.
            case EKeyConv::Threshold: value = FormatQty(static_cast<int>(m_s.VolThreshold), true, false); break;
            case EKeyConv::VolType:
                if (auto* q = dynamic_cast<CGsQuotesPg*>(&page))
                    q->VolatilityText = q->ShownVolatilityText = VolatilityToText(m_s.VolType, m_s.Volatility);
                break;
            default: break;
            }
            page.Values[i] = value;
        }
        // Taken after the conversions, so a later comparison sets the edited value against what
        // the user actually saw.
        page.Shown = page.Values;
    }

    // Every key of the page, each followed by its copy into the member.
    void Save(const COeValuePage& page, CKeyWriter& w)
    {
        // Two keys, the type and the number, come from one text. It is parsed before the loop so
        // that their order in the table does not matter; a page other than the quotes page writes
        // the members' present values.
        int volType = m_s.VolType;
        double volatility = m_s.Volatility;
        if (auto* q = dynamic_cast<const CGsQuotesPg*>(&page))
            TextToVolatility(q->VolatilityText, volType, volatility);
        for (std::size_t i = 0; i < page.Keys.size(); ++i) {
            const CSettingsKey& k = page.Keys[i];
            CKeyValue file = page.Values[i];
            // From here the two can part: file goes to the ini and member into CSettings. They
            // stay equal unless the conversion sets them apart.
            CKeyValue member = file;
            switch (k.Conv) {
            case EKeyConv::QtyToClose: {
                const auto* eq = dynamic_cast<const CGenOesPage*>(&page);
                // The unit is stored in the sign: 100 shares becomes -100, and 100 in the other
                // unit stays 100. Taking the absolute value first keeps a value that is already
                // negative from flipping.
                const int qty = std::abs(AsInt(file));
                file = member = eq && eq->CloseUnit == CGenOesPage::UnitShares ? -qty : qty;
                break;
            }
            case EKeyConv::QtyIsClose: {
                const auto* eq = dynamic_cast<const CGenOesPage*>(&page);
                // Any text other than the "if closing" one counts as 0.
                file = member = eq && eq->PrefillText == Loaded(SettingsDialogIds::QtyIfClosing) ? 1 : 0;
                break;
            }
            case EKeyConv::CheckedSel: {
                bool checked = true;
                if (auto* eq = dynamic_cast<const CGenOesPage*>(&page))
                    checked = eq->AcctByPosChecked != FALSE;
                if (auto* l2 = dynamic_cast<const CLevelTwoPg*>(&page))
                    checked = l2->RouteTypeChecked != FALSE;
                // Unchecking discards the selection in favour of -1. A page of neither type keeps
                // checked at true, and so its value is unchanged.
                file = member = checked ? AsInt(file) : -1;
                break;
            }
            case EKeyConv::OoeRouteType:
                // The route type counts only while ClickUseDest is on; otherwise -1 is stored. The
                // lookup goes to the same page, so both keys must be in its table.
                file = member = page.Int(_T("OES-Ooe"), _T("ClickUseDest")) ? AsInt(file) : -1;
                break;
            // The file keeps the full choice while the member holds just whether it is 1: a choice
            // of 2 is written as 2 and gives 0 in the member.
            case EKeyConv::TakeJoin: member = AsInt(file) == 1 ? 1 : 0; break;
            // The two modes are gathered here and handed to the host together once the page is
            // saved.
            case EKeyConv::HotKeyMode: m_hotKeyMode = AsInt(file); break;
            case EKeyConv::HotKeyModeNo: m_hotKeyModeNo = AsInt(file); break;
            case EKeyConv::IntText: file = member = TextInt(AsText(file)); break;
            case EKeyConv::Threshold: {
                CString text = AsText(file);
                // Undoes the grouping in either style before parsing: "1,500", or "1.500" where
                // the point is the user's thousands sign, both give 1500.
                text.Replace(UserNumberFormat().Thousands, _T(""));
                text.Remove(_T(','));
                text.Trim();
                // Set directly, since WriteMember has no branch for an unsigned int member. The
                // file then gets the number read back from the member, not the formatted text.
                m_s.VolThreshold = static_cast<UINT>(TextInt(text));
                file = static_cast<int>(m_s.VolThreshold);
                break;
            }
            case EKeyConv::VolType: file = member = volType; break;
            case EKeyConv::Volatility: file = member = volatility; break;
            default: break;
            }
            // The ini form and the member are updated in the same pass, so code that runs after
            // the page's Save sees the new values in CSettings.
            WriteForm(w, k, file);
            WriteMember(m_s, k.Member, member);
        }
    }

    // Meaningful once Save has run on the page that carries the hot-key mode keys; until then both
    // are 0.
    int m_hotKeyMode = 0, m_hotKeyModeNo = 0;

private:
    CSettings& m_s;
    CSettingsHost& m_host;
};

namespace {

void FillGeneral(const CSettings& s, CSettingsHost& host, CGsGeneralPg& g)
{
    // The setting counts from 1 and the radio group from 0: setting 1 selects button 0.
    // SaveGeneral adds the 1 back.
    g.m_nUnrealPrice = s.UnrealPrice - 1;
    g.m_nUnrealPrePost = s.UnrealPrePost;
    g.m_nUnrealPost = s.UnrealPost;
    g.m_nUnrealOpt = s.UnrealOpt;
    g.m_bSymAutoComplete = s.SymAutoComplete;
    g.m_bSymOnLeft = s.SymOnLeft;
    g.m_bBringToFront = s.BringToFront;
    g.m_bMainWndCtrl = s.MainWndCtrl;
    g.m_bSnapPos = s.SnapPos;
    g.m_nClickDrag = s.ClickDrag;
    g.m_nOeWnd = s.OeWnd;
    g.m_nRowHilite = s.RowHilite;
    g.m_bExitConfirm = s.ExitConfirm;
    g.m_strAvgPricePrec.Format(_T("%d"), s.AvgPricePrec);
    g.m_bUnrealNoQuote = s.UnrealNoQuote;
    g.m_bNoOutsideLast = s.NoOutsideLast;
    g.m_bRealTime = FALSE;
    g.m_nOppDailyPnl = s.OppDailyPnl;
    g.m_bSaveExitLayout = s.SaveExitLayout;
    g.m_bDecimals = s.Decimals;
    g.m_bAutoExit = s.AutoExit;
    const CTime now = CTime::GetCurrentTime();
    // Only the time of day comes from the setting; the date is today's, which gives the page a
    // complete CTime to show.
    g.m_timeExit = CTime(now.GetYear(), now.GetMonth(), now.GetDay(), s.ExitTime.GetHour(), s.ExitTime.GetMinute(),
        s.ExitTime.GetSecond());
    g.m_bClassicMode = s.ClassicMode != 0;
    g.m_nLanguage = s.Language;
    // The code that takes effect at the next start: the file's.
    g.m_strCountryCode = GetPrivateProfileString(_T("General"), _T("CountryCode"), s.CountryCode, GlobalIni);
    g.m_strDelimiter = s.Delimiter;
    g.m_clrActive = s.ActiveColor;
    g.m_clrInactive = s.InactiveColor;
    // These switches and the hot key below are held by the host, so they are asked for there and
    // not read from the members.
    g.m_bMultiInstance = host.MultiSwitch();
    g.m_bListOe = host.ListOeSwitch();
    host.GetToggleFilterHotKey(g.m_wToggleHKCode, g.m_wToggleHKModifier);
}

void FillNotif(const CSettings& s, CGsNotifPg& n)
{
    n.m_bMailSound = s.MailSound, n.m_bMailPopup = s.MailPopup, n.m_bMailBeep = s.MailBeep;
    n.m_strMailWav = s.MsgWavFile;
    n.m_bTradeSound = s.TradeSound, n.m_bTradePopup = s.TradePopup, n.m_bTradeBeep = s.TradeBeep;
    n.m_strTradeWav = s.TradeWavFile;
    n.m_bRejectSound = s.RejectSound, n.m_bRejectBox = s.RejectBox, n.m_bRejectBeep = s.RejectBeep;
    n.m_strRejectWav = s.RejectWavFile;
    n.m_bDeskSound = s.DeskSound, n.m_bDeskBox = s.DeskBox, n.m_bDeskBeep = s.DeskBeep;
    n.m_strDeskWav = s.DeskWavFile;
    n.m_bAcctStatusSound = s.AcctStatusSound, n.m_bAcctStatusBox = s.AcctStatusBox, n.m_bAcctStatusBeep = s.AcctStatusBeep;
    n.m_strAcctStatusWav = s.AcctStatusWavFile;
    n.m_bAlertBox = s.AlertBox, n.m_bPriceChangeBox = s.PriceChangeBox;
    // The stored sound setting and the radio index are different numberings; SaveNotif converts
    // back with SoundsFromRadio.
    n.m_nMarketOpen = CGsNotifPg::RadioFromSounds(s.MarketOpenSounds);
    n.m_nMarketClose = CGsNotifPg::RadioFromSounds(s.MarketCloseSounds);
    n.m_strMarketOpenWav = s.MarketOpenWavFile;
    n.m_strMarketCloseWav = s.MarketCloseWavFile;
}

// Each argument assigns the member and passes on the assigned value, so the file receives what the
// member holds after any narrowing.
void SaveNotif(CSettings& s, const CGsNotifPg& n, CKeyWriter& w)
{
    // Some of the box flags live in "OES-Misc" while their sound and beep partners are in
    // "General". A key moved to the other section would no longer be found under its old place in
    // existing files.
    const LPCTSTR G = _T("General"), M = _T("OES-Misc");
    w.Flag(G, _T("MailSound"), s.MailSound = n.m_bMailSound);
    w.Flag(G, _T("MailPopup"), s.MailPopup = n.m_bMailPopup);
    w.Flag(G, _T("MailBeep"), s.MailBeep = n.m_bMailBeep);
    w.Text(G, _T("MsgWavFile"), s.MsgWavFile = n.m_strMailWav);
    w.Flag(G, _T("TradeSound"), s.TradeSound = n.m_bTradeSound);
    w.Flag(G, _T("TradePopup"), s.TradePopup = n.m_bTradePopup);
    w.Flag(G, _T("TradeBeep"), s.TradeBeep = n.m_bTradeBeep);
    w.Text(G, _T("TradeWavFile"), s.TradeWavFile = n.m_strTradeWav);
    w.Flag(G, _T("RejectSound"), s.RejectSound = n.m_bRejectSound);
    w.Flag(M, _T("RejectBox"), s.RejectBox = n.m_bRejectBox);
    w.Flag(G, _T("RejectBeep"), s.RejectBeep = n.m_bRejectBeep);
    w.Text(G, _T("RejectWavFile"), s.RejectWavFile = n.m_strRejectWav);
    w.Flag(M, _T("AlertBox"), s.AlertBox = n.m_bAlertBox);
    w.Flag(M, _T("PriceChangeBox"), s.PriceChangeBox = n.m_bPriceChangeBox);
    w.Flag(G, _T("AcctStatusSound"), s.AcctStatusSound = n.m_bAcctStatusSound);
    w.Flag(M, _T("AcctStatusBox"), s.AcctStatusBox = n.m_bAcctStatusBox);
    w.Flag(G, _T("AcctStatusBeep"), s.AcctStatusBeep = n.m_bAcctStatusBeep);
    w.Text(G, _T("AcctStatusWavFile"), s.AcctStatusWavFile = n.m_strAcctStatusWav);
    w.Int(G, _T("MarketOpenSounds"), s.MarketOpenSounds = CGsNotifPg::SoundsFromRadio(n.m_nMarketOpen));
    w.Int(G, _T("MarketCloseSounds"), s.MarketCloseSounds = CGsNotifPg::SoundsFromRadio(n.m_nMarketClose));
    w.Text(G, _T("MarketOpenWavFile"), s.MarketOpenWavFile = n.m_strMarketOpenWav);
    w.Text(G, _T("MarketCloseWavFile"), s.MarketCloseWavFile = n.m_strMarketCloseWav);
}

// Kept apart from SaveNotif although both read the same page: the desk keys are written in a later
// step of the save.
void SaveDesk(CSettings& s, const CGsNotifPg& n, CKeyWriter& w)
{
    const LPCTSTR G = _T("General");
    w.Flag(G, _T("DeskSound"), s.DeskSound = n.m_bDeskSound);
    w.Flag(G, _T("DeskBox"), s.DeskBox = n.m_bDeskBox);
    w.Flag(G, _T("DeskBeep"), s.DeskBeep = n.m_bDeskBeep);
    w.Text(G, _T("DeskWavFile"), s.DeskWavFile = n.m_strDeskWav);
}

// Some members are deliberately not assigned here: the caller still needs the old mode and
// language to see whether they changed, and sets them itself.
void SaveGeneral(CSettings& s, const CGsGeneralPg& g, CKeyWriter& w)
{
    const LPCTSTR G = _T("General"), D = _T("Dravon");
    // Back from the radio index to the setting, which counts from 1: button 0 is stored as 1.
    w.Int(G, _T("UnrealPrice"), s.UnrealPrice = g.m_nUnrealPrice + 1);
    w.Int(G, _T("UnrealPrePost"), s.UnrealPrePost = g.m_nUnrealPrePost);
    w.Int(G, _T("UnrealPost"), s.UnrealPost = g.m_nUnrealPost);
    w.Int(G, _T("UnrealOpt"), s.UnrealOpt = g.m_nUnrealOpt);
    w.Flag(G, _T("SymAutoComplete"), s.SymAutoComplete = g.m_bSymAutoComplete);
    w.Flag(G, _T("SymOnLeft"), s.SymOnLeft = g.m_bSymOnLeft);
    w.Flag(G, _T("BringToFront"), s.BringToFront = g.m_bBringToFront);
    w.Flag(G, _T("MainWndCtrl"), s.MainWndCtrl = g.m_bMainWndCtrl);
    w.Flag(G, _T("SnapPos"), s.SnapPos = g.m_bSnapPos);
    w.Int(G, _T("ClickDrag"), s.ClickDrag = g.m_nClickDrag);
    w.Int(G, _T("OeWnd"), s.OeWnd = g.m_nOeWnd);
    w.Int(G, _T("RowHilite"), s.RowHilite = g.m_nRowHilite);
    w.Flag(G, _T("ExitConfirm"), s.ExitConfirm = g.m_bExitConfirm);
    // Goes to the file alone; ShowSettingsDialog sets the member right after this call.
    w.Int(G, _T("AvgPricePrec"), TextInt(g.m_strAvgPricePrec));
    w.Flag(G, _T("UnrealNoQuote"), s.UnrealNoQuote = g.m_bUnrealNoQuote);
    w.Flag(G, _T("NoOutsideLast"), s.NoOutsideLast = g.m_bNoOutsideLast);
    w.Flag(_T("PositionSummary-0"), _T("RealTime"), g.m_bRealTime);
    w.Int(G, _T("OppDailyPnl"), s.OppDailyPnl = g.m_nOppDailyPnl);
    w.Flag(G, _T("SaveExitLayout"), s.SaveExitLayout = g.m_bSaveExitLayout);
    w.Flag(D, _T("Decimals"), s.Decimals = g.m_bDecimals);
    w.Flag(G, _T("AutoExit"), s.AutoExit = g.m_bAutoExit);
    const CStringA exit = TimeToTimeString(g.m_timeExit.GetTime());
    w.Text(G, _T("ExitTime"), qel::AnsiToWide(exit.GetString()));
    // The member is parsed from the same text that was written, so the running program holds the
    // time that the text expresses.
    s.ExitTime = CTime(TimeStringToTime(exit.GetString()));
    // Written without touching the ClassicMode member. Assigning it here would make the caller's
    // comparison find no change and drop its restart message.
    w.Flag(G, _T("ClassicMode"), g.m_bClassicMode, GlobalIni);
    w.Int(G, _T("Language"), g.m_nLanguage, GlobalIni);
    w.Text(G, _T("CountryCode"), g.m_strCountryCode, GlobalIni);
    w.Text(G, _T("Delimiter"), s.Delimiter = g.m_strDelimiter, GlobalIni);
}

void FillBasket(const CSettings& s, CSettingsHost& host, CBasketPg& b)
{
    b.Sym = s.BasketSym, b.Side = s.BasketSide, b.Acct = s.BasketAcct, b.Dest = s.BasketDest;
    b.Price = s.BasketPrice, b.Tif = s.BasketTif, b.Mult = s.BasketMult, b.Delta = s.BasketDelta;
    b.Round = s.BasketRound, b.PriceType = s.BasketPriceType, b.StopPrice = s.BasketStopPrice, b.Qty = s.BasketQty;
    b.QuoteBaskets = s.QuoteBaskets;
    b.Allowed = StationChoices(host);
    // The order is plain, LR, Shift, LR with Shift; the array in ShowSettingsDialog uses the same
    // one.
    const double increments[4] = {s.PriceInc, s.PriceIncLR, s.PriceIncShift, s.PriceIncLRShift};
    std::copy(std::begin(increments), std::end(increments), std::begin(b.PriceIncs));
    // Without a cache both name lists stay as they are and the page has no accounts or
    // destinations to offer.
    if (CBaseCache* cache = host.Cache()) {
        for (POSITION pos = cache->m_mapAccounts.GetStartPosition(); pos != nullptr;) {
            CString name;
            CAcctItem* account = nullptr;
            cache->m_mapAccounts.GetNextAssoc(pos, name, account);
            b.AccountNames.push_back(name);
        }
        // GetNext moves pos on as it returns the record, so the loop has no step of its own. Null
        // records and those of type 'A' are left out.
        for (POSITION pos = cache->m_listPropDest.GetHeadPosition(); pos != nullptr;)
            if (const CPropDestItemEx* record = cache->m_listPropDest.GetNext(pos); record != nullptr && record->Type != 'A')
                b.DestinationNames.push_back(qel::AnsiToWide(record->Dest.GetString()));
    }
}

// Section "OES-Basket", in its order, and the members.
void SaveBasket(CSettings& s, const CBasketPg& b, CKeyWriter& w)
{
    const LPCTSTR B = _T("OES-Basket");
    w.Text(B, _T("Sym"), s.BasketSym = b.Sym);
    w.Text(B, _T("Side"), s.BasketSide = b.Side);
    w.Text(B, _T("Acct"), s.BasketAcct = b.Acct);
    w.Text(B, _T("Dest"), s.BasketDest = b.Dest);
    w.Text(B, _T("Price"), s.BasketPrice = b.Price);
    w.Text(B, _T("Tif"), s.BasketTif = b.Tif);
    w.Text(B, _T("Mult"), s.BasketMult = b.Mult);
    w.Text(B, _T("Delta"), s.BasketDelta = b.Delta);
    w.Text(B, _T("Round"), s.BasketRound = b.Round);
    // Reduced to true or false first, so the file gets 1 or 0 even if the page holds another
    // non-zero BOOL.
    s.QuoteBaskets = b.QuoteBaskets != FALSE;
    w.Int(B, _T("QuoteBaskets"), s.QuoteBaskets ? 1 : 0);
    w.Text(B, _T("PriceType"), s.BasketPriceType = b.PriceType);
    w.Text(B, _T("StopPrice"), s.BasketStopPrice = b.StopPrice);
    w.Text(B, _T("Qty"), s.BasketQty = b.Qty);
}

} // namespace

// Fills the pages, runs the sheet and, after OK and an optional question, saves in numbered steps.
// Up to that question any return leaves settings and files unchanged, apart from removing the
// temporary hot-key file; beyond it the save runs through to the end.
void CSettings::ShowSettingsDialog()
{
    CSettingsHost& host = Hosted();
    CString caption;
    caption.Format(Loaded(SettingsDialogIds::SheetCaption), host.ProductTitle().GetString());
    COeSettingsSheet sheet(caption);
    // The sheet is handed the addresses of these pages, and the save reads them after the sheet
    // has closed, so they have to live for the whole function.
    CSettingsPages p;
    sheet.m_pValuePages = &p;
    sheet.SetEmptyPageText(Loaded(SettingsDialogIds::EmptyPage));

    const bool multi = host.MultiSwitch();
    // With several instances each title label has a section of its own. The same name is used
    // again for the colours and the starting layout, so they are written where they were read.
    const CString valuesSection = multi && !TitleLabel.IsEmpty() ? TitleLabel : CString(_T("General"));
    p.general.m_strLayoutPath = GetPrivateProfileString(valuesSection, _T("StartingLayout"), _T(""), ValuesIni).Left(512);
    // An empty path means no starting layout, choice 0; a path selects choice 1. The save writes
    // an empty path for any choice but 1, which reads back as 0 next time.
    p.general.m_nStartChoice = p.general.m_strLayoutPath.IsEmpty() ? 0 : 1;

    p.manager.m_strProductTitle = p.hilite.m_strProductTitle = host.ProductTitle();
    p.manager.m_bOptionsPermission = host.OptionsPermission();
    host.FillManagerPages(p.manager, p.hilite);
    sheet.AddPage(&p.manager);
    sheet.AddPage(&p.hilite);

    CSettingsExchange x(*this, host);
    p.priceTypes.Allowed = StationChoices(host);
    p.dests.Allowed = p.priceTypes.Allowed;
    x.Fill(p.equities);
    // Must follow Fill: it splits the signed closing quantity into number and unit, and so needs
    // the loaded value.
    p.equities.InitValues();
    // Without a station these three fields keep the page's own defaults.
    if (const CStationCfg* station = host.Station()) {
        p.equities.TrailingStops = (station->Features & 0x10000) != 0;
        p.equities.RiskLevel = station->GetStationLiteMode();
        p.equities.ServerStops = (station->Features & 0x100) != 0 && host.LoginFlagsBit0();
    }
    const double priceIncs[4] = {PriceInc, PriceIncLR, PriceIncShift, PriceIncLRShift};
    std::copy(std::begin(priceIncs), std::end(priceIncs), std::begin(p.equities.PriceIncs));
    x.Fill(p.hotKeys);
    p.hotKeys.ManagerMode = host.ManagerFlag();
    // Read from the file and not from a member; a missing key counts as on.
    p.hotKeys.EscKeyCxl = GetPrivateProfileInt(_T("OES-Misc"), _T("EscKeyCxl"), 1, LastIni()) != 0;
    p.hotKeys.TraderId = host.TraderId();
    p.hotKeys.Host = &host;
    p.hotKeys.PriceIncs[0] = PriceInc;
    p.hotKeys.PriceIncs[1] = PriceIncLR;
    x.Fill(p.levelOne);
    p.levelOne.Settings = p.levelTwo.Settings = this;
    p.levelOne.Host = p.levelTwo.Host = &host;
    p.levelOne.LoadTabOrder();
    x.Fill(p.levelTwo);
    p.levelTwo.LoadRoutes();
    p.levelTwo.LoadTabOrder();
    // Asked once and kept, so that filling, adding and saving these pages all follow the same
    // answer. A page saved without having been filled would put its defaults over the user's
    // settings.
    const bool futures = host.FuturesPermission(), options = host.OptionsPermission();
    if (futures) {
        x.Fill(p.futures);
        // Has to come after the fill, since it records the quantity as loaded.
        p.futures.SaveOriginalQty();
    }
    if (options) {
        x.Fill(p.options);
        p.options.Settings = this;
        p.options.Host = &host;
        p.options.RiskLevel = p.priceTypes.Allowed.RiskLevel;
        p.options.ServerStops = p.priceTypes.Allowed.ServerStops;
        std::copy(std::begin(priceIncs), std::end(priceIncs), std::begin(p.options.PriceIncs));
        p.options.LoadRoutes();
    }
    x.Fill(p.quickOe);
    x.Fill(p.messages);
    p.messages.PriceInc = PriceInc;
    {
        // Copied into the page so that edits stay there; the save replaces the member lists in
        // this same order of price, type and time in force.
        const CStringList* lists[3] = {&PriceList, &TypeList, &TifList};
        for (int i = 0; i < 3; ++i)
            for (POSITION pos = lists[i]->GetHeadPosition(); pos != nullptr;)
                p.priceTypes.Lists[i].push_back(lists[i]->GetNext(pos));
    }
    x.Fill(p.misc);
    p.misc.Norcastle = host.Norcastle();
    p.misc.Host = &host;
    p.misc.AutoLocateFeature = host.Station() != nullptr && (host.Station()->Features5 & 0x2000) != 0;
    // The tables are edited as copies as well, and copied back only after OK.
    CopyListMap(SwipeLists, p.misc.Tables.SwipeLists);
    CopyListMap(MultiLists, p.misc.Tables.MultiLists);
    CopyListMap(OptMultiLists, p.misc.Tables.OptMultiLists);
    x.Fill(p.keyboard);
    x.Fill(p.dests);
    if (CBaseCache* cache = host.Cache()) {
        for (POSITION pos = cache->m_listPropDest.GetHeadPosition(); pos != nullptr;)
            if (const CPropDestItemEx* record = cache->m_listPropDest.GetNext(pos)) {
                // The page owns its own copy of each record, so Cancel leaves the cache alone.
                // Records of type 'A' are copied too, because the save rebuilds the cache's whole
                // list from these; they are merely kept out of the pick lists below.
                p.dests.Records.push_back(std::make_unique<CPropDestItemEx>(*record));
                if (record->Type != 'A')
                    p.listingExch.Destinations.emplace_back(qel::AnsiToWide(record->Dest.GetString()),
                        record->InstrumentType());
                if (record->InstrumentType() == L'B' && record->Type != 'A')
                    p.misc.LocateDestinations.push_back(qel::AnsiToWide(record->Dest.GetString()));
            }
        for (POSITION pos = cache->m_mapListExchInfo.GetStartPosition(); pos != nullptr;) {
            CString key;
            CListExchInfo* record = nullptr;
            cache->m_mapListExchInfo.GetNextAssoc(pos, key, record);
            if (record != nullptr)
                p.listingExch.Records.push_back(std::make_unique<CListExchInfo>(*record));
        }
        for (POSITION pos = cache->m_mapAccounts.GetStartPosition(); pos != nullptr;) {
            CString name;
            CAcctItem* account = nullptr;
            cache->m_mapAccounts.GetNextAssoc(pos, name, account);
            // The cast through unsigned char stops sign extension: a char of 0xE9 becomes 0x00E9
            // and not 0xFFE9.
            if (account != nullptr && !name.IsEmpty())
                p.dests.Accounts.emplace_back(name, static_cast<wchar_t>(static_cast<unsigned char>(account->Instrument)));
        }
    }
    x.Fill(p.quotes);
    if (CBaseCache* cache = host.Cache()) {
        // "Configure..." edits a copy of the local rates.
        p.quotes.InterestRateDialog = true;
        for (POSITION pos = cache->m_mapIntRates.GetStartPosition(); pos != nullptr;) {
            CString key;
            double rate = 0;
            cache->m_mapIntRates.GetNextAssoc(pos, key, rate);
            p.quotes.LocalRates[key] = rate;
        }
    }
    FillBasket(*this, host, p.basket);
    for (int i = 0; i < 4; ++i) {
        // Held as text in the user's number form, unlike the quantities, and parsed again on save.
        p.quickKeys.PriceIncs[i] = UserIncrement(PriceIncs[i]);
        p.quickKeys.QtyIncs[i] = QtyIncs[i];
    }
    FillGeneral(*this, host, p.general);
    // Taken from the page after FillGeneral, so it is the file's code, which can differ from the
    // one in the CountryCode member.
    p.shownCountryCode = p.general.m_strCountryCode;
    FillNotif(*this, p.notif);
    // The pages in the tree's order.
    sheet.AddPage(&p.general);
    sheet.AddPage(&p.quotes);
    sheet.AddPage(&p.notif);
    sheet.AddPage(&p.equities);
    sheet.AddPage(&p.hotKeys);
    sheet.AddPage(&p.listingExch);
    sheet.AddPage(&p.dests);
    sheet.AddPage(&p.priceTypes);
    sheet.AddPage(&p.levelOne);
    sheet.AddPage(&p.levelTwo);
    if (futures)
        sheet.AddPage(&p.futures);
    if (options)
        sheet.AddPage(&p.options);
    p.quickOe.Settings = this;
    p.quickOe.Host = &host;
    sheet.AddPage(&p.quickOe);
    // If the page is left out, its fields are still written on save with the values filled in
    // above.
    if (host.ListOeSwitch())
        sheet.AddPage(&p.quickKeys);
    sheet.AddPage(&p.keyboard);
    sheet.AddPage(&p.messages);
    sheet.AddPage(&p.misc);
    // Manager runs in manager mode: there the basket values pass through
    // unchanged and are written back all the same.
    if (!host.ManagerFlag())
        sheet.AddPage(&p.basket);

    // Each way out of the function after this point has to call it, or the temporary hot-key file
    // stays behind. The result is ignored, since the file need not exist.
    const auto cleanUp = [] { DeleteFile(CHotkeysPage::TempFileName); };
    if (host.DoModalSheet(sheet) != IDOK) {
        cleanUp();
        return;
    }

    // 1. The propagation question.
    bool propagate = false;
    // Asked before the first write so that Cancel here can still abandon the whole dialog. The
    // flag is the one just edited on the page, not the stored one.
    if (p.equities.Int(_T("OES-General"), _T("Propagate"))) {
        const CString text = DescribeOeDefaultChanges(p.equities, p.futures);
        // An empty description means that no default changed, so there is nothing to ask.
        if (!text.IsEmpty()) {
            const int answer = host.AppMessageBox(text, Loaded(SettingsDialogIds::PropagationCaption),
                MB_YESNOCANCEL | MB_ICONQUESTION);
            if (answer == IDCANCEL) {
                cleanUp();
                return;
            }
            propagate = answer == IDYES;
        }
    }

    // Opened once no cancel is possible any more; it stays open through all the steps below and is
    // committed after the files are flushed.
    qel::CProfileBatch batch;
    CKeyWriter w(LastIni());

    // 2. The order-entry pages.
    x.Save(p.equities, w);
    x.Save(p.hotKeys, w);
    // Needs the hot-key page's Save first, which is what fills the two modes.
    host.SetHotKeyModes(x.m_hotKeyMode, x.m_hotKeyModeNo);
    bool hotKeysLost = false;
    // The hot-key file is committed only if the page was opened. A failure is remembered and
    // reported with the other write errors, so the rest is still saved.
    if (p.hotKeys.Visited)
        hotKeysLost = !CommitHotKeyFile();
    x.Save(p.levelOne, w);
    p.levelOne.SaveTabOrder();
    // Kept before the page's Save overwrites the member; the comparison below then reopens the
    // windows only when the setting really changed, and after routes and tab order are stored.
    const bool l2AtTop = LevelTwoL2AtTop;
    x.Save(p.levelTwo, w);
    p.levelTwo.SaveRoutes();
    p.levelTwo.SaveTabOrder();
    if (LevelTwoL2AtTop != l2AtTop)
        host.ReopenLevelTwoWindows();
    if (futures)
        x.Save(p.futures, w);
    if (options) {
        x.Save(p.options, w);
        p.options.SaveRoutes();
    }
    x.Save(p.quickOe, w);
    if (p.quickOe.Shown)
        p.quickOe.SaveDestMap();
    {
        CStringList* lists[3] = {&PriceList, &TypeList, &TifList};
        for (int i = 0; i < 3; ++i) {
            // The list is replaced as a whole, so entries removed or reordered on the page are
            // carried over too.
            lists[i]->RemoveAll();
            for (const CString& entry : p.priceTypes.Lists[i])
                lists[i]->AddTail(entry);
        }
    }
    SaveOrderEntryLists();
    {
        CString prices, quantities;
        for (int i = 0; i < 4; ++i) {
            PriceIncs[i] = UserNumber(p.quickKeys.PriceIncs[i]);
            QtyIncs[i] = p.quickKeys.QtyIncs[i];
            char buffer[40];
            // The file gets a decimal point whatever the user's form, because the comma separates
            // the entries: 0.01 and 0.05 are joined as "0.01,0.05". With a decimal comma the list
            // could not be split again.
            FormatDouble(buffer, PriceIncs[i], 12);
            prices += (i ? _T(",") : _T("")) + qel::AnsiToWide(buffer);
            CString qty;
            qty.Format(_T("%s%d"), i ? _T(",") : _T(""), QtyIncs[i]);
            quantities += qty;
        }
        w.Text(_T("OES-QuickKeys"), _T("PriceIncs"), prices, GlobalIni);
        w.Text(_T("OES-QuickKeys"), _T("QtyIncs"), quantities, GlobalIni);
    }
    x.Save(p.messages, w);
    // The old tolerance, taken before the page's Save replaces it; the result is used much later,
    // when the account items are recalculated.
    const int posDeltaTol = PosDeltaTol;
    x.Save(p.misc, w);
    const bool deltaTolChanged = PosDeltaTol != posDeltaTol;
    // The members must hold the edited tables before the calls below, which store them and build
    // the swipe destination maps.
    CopyListMap(p.misc.Tables.SwipeLists, SwipeLists);
    CopyListMap(p.misc.Tables.MultiLists, MultiLists);
    CopyListMap(p.misc.Tables.OptMultiLists, OptMultiLists);
    SaveSwipeLists();
    BuildSwipeDestMaps();
    SaveMultiLists();
    SaveBasket(*this, p.basket, w);
    x.Save(p.keyboard, w);
    x.Save(p.dests, w);
    if (CBaseCache* cache = host.Cache()) {
        cache->ClearDestinations();
        // The cleared cache list takes over the records themselves: release gives up the page's
        // ownership, so the page does not delete them.
        for (auto& record : p.dests.Records)
            cache->m_listPropDest.AddTail(record.release());
        // Drops the null pointers that release left behind.
        p.dests.Records.clear();
        SaveDestInfo();
        cache->ClearListingExchanges();
        for (const auto& record : p.listingExch.Records) {
            // The first entry of a key wins.
            CListExchInfo* existing = nullptr;
            // Checked before the copy is made, so a duplicate key neither replaces the first entry
            // nor leaves an unused record allocated.
            if (cache->m_mapListExchInfo.Lookup(record->Key(), existing))
                continue;
            // Unlike the destinations these are copied: the page keeps its own records and the map
            // receives separate ones.
            auto* copy = new CListExchInfo(*record);
            cache->m_mapListExchInfo.SetAt(copy->Key(), copy);
        }
        SaveListExchInfo();
    }

    // 3. Notifications.
    SaveNotif(*this, p.notif, w);

    // 4. Quotes.
    const int greekModel = GreekModel, binomSteps = BinomSteps;
    x.Save(p.quotes, w);
    if (CBaseCache* cache = host.Cache()) {
        // The rates are replaced as a whole, and only after an edit, so that a removed key
        // disappears and an untouched table stays as it is.
        if (p.quotes.LocalRatesChanged) {
            cache->m_mapIntRates.RemoveAll();
            for (const auto& [key, rate] : p.quotes.LocalRates)
                cache->m_mapIntRates.SetAt(key, rate);
        }
        host.RefreshInterestRates();
        SaveIntRates();
    }
    // The volatility is compared by its text, which covers a change of kind, such as server to
    // implied, as well as a new number.
    if (GreekModel != greekModel || BinomSteps != binomSteps || p.quotes.VolatilityText != p.quotes.ShownVolatilityText)
        host.RecalcOptionValues();

    // 5. General.
    const int unreal[] = {UnrealPrice, UnrealPrePost, UnrealPost, UnrealOpt, OppDailyPnl};
    SaveGeneral(*this, p.general, w);
    AvgPricePrec = TextInt(p.general.m_strAvgPricePrec);
    RealTime = false;
    // Comes after SaveGeneral because the exit switch and exit time have just been given their new
    // values there.
    host.RearmAutoShutdown();
    const int classic = p.general.m_bClassicMode ? 1 : 0;
    // The member still holds the old mode, as SaveGeneral wrote only the file. It is set after the
    // message, so saving again without a change does not repeat it.
    if (classic != ClassicMode) {
        host.PlainMessageBox(Loaded(SettingsDialogIds::RestartForMode));
        ClassicMode = classic;
    }
    if (p.general.m_nLanguage != Language) {
        host.PlainMessageBox(Loaded(SettingsDialogIds::RestartForLanguage));
        Language = p.general.m_nLanguage;
    }
    // Compared with the code shown at the start. The CountryCode member is left as it is, in
    // keeping with the message that the change applies to the next run.
    if (p.general.m_strCountryCode != p.shownCountryCode)
        host.AppMessageBox(Loaded(SettingsDialogIds::CountryCodeNextRun), host.ProductTitle(), MB_OK | MB_ICONINFORMATION);

    // 6. Account items.
    const int unrealNow[] = {UnrealPrice, UnrealPrePost, UnrealPost, UnrealOpt, OppDailyPnl};
    // Either cause is enough for the recalculation; the argument tells the host whether the
    // tolerance was among them.
    if (deltaTolChanged || !std::equal(std::begin(unreal), std::end(unreal), std::begin(unrealNow)))
        host.RecalcAccountItems(deltaTolChanged);

    // 7. Desk orders, the toggle-filter hot key, the title bar.
    SaveDesk(*this, p.notif, w);
    w.Int(_T("Dravon"), _T("ToggleHKCode"), p.general.m_wToggleHKCode);
    w.Int(_T("Dravon"), _T("ToggleHKModifier"), p.general.m_wToggleHKModifier);
    host.SetToggleFilterHotKey(p.general.m_wToggleHKCode, p.general.m_wToggleHKModifier);
    if (multi) {
        // The colours are stored, and the members changed, only with several instances; otherwise
        // whatever the page holds for them is dropped.
        w.Colour(valuesSection, _T("ActiveColor"), ActiveColor = p.general.m_clrActive, ValuesIni);
        w.Colour(valuesSection, _T("InactiveColor"), InactiveColor = p.general.m_clrInactive, ValuesIni);
        host.SetMainWindowTitle(MainTitleText(host.TraderId(), host.LayoutFile()));
    }

    // 8. Accelerators, the main view, captions, the starting layout.
    host.BuildBaseAccelerators();
    host.ApplyManagerPages(p.manager, p.hilite);
    if (multi)
        host.RepaintAllCaptions();
    // Any choice but 1 writes an empty path, which clears an earlier starting layout even if the
    // page still holds its text.
    w.Text(valuesSection, _T("StartingLayout"), p.general.m_nStartChoice == 1 ? p.general.m_strLayoutPath : CString(),
        ValuesIni);

    // Every file is written before the windows hear of it; a file that
    // cannot be written is named once.
    if (const CString failed = w.Flush(); !failed.IsEmpty()) {
        CString text;
        text.Format(Loaded(SettingsIds::CannotWrite), failed.GetString());
        host.ShowError(text);
    }
    // The hot-key file does not pass through the key writer, so Flush cannot know of its failure
    // and it gets a message of its own.
    if (hotKeysLost) {
        CString text;
        text.Format(Loaded(SettingsIds::CannotWrite), CHotkeysPage::FileName);
        host.ShowError(text);
    }
    batch.Commit();
    // Comes after the commit, so that a window that reloads its settings finds the new state. The
    // mask of changed defaults is passed only after a Yes; No, or no question at all, sends an
    // empty one.
    host.BroadcastSettingsChanged(propagate ? GetOeDefaultChangeMask(p.equities, p.futures) : CString());

    // 9. Clean-up.
    cleanUp();
}
