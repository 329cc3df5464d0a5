// The account sheet's twelve value records: one per page, loaded from the
// account at construction (or the defaults of a new account), read by the
// request builder and written again by the General page's import. Each
// record's flag bits and numbers are rows of a table (word, bit, member;
// member, account field), so that loading and building read the same rows.
//
// The pages hold these records; the page classes bind their controls to
// them. Nothing here touches a window.
#pragma once

#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "FrontEnd/Messages/RiskMsgs.h"
#include "Platform/Core/String.h"

#include <array>
#include <memory>
#include <vector>

namespace qel::acctsheet {

// The four flag words of an account or a request: Flags to Flags4.
using FlagWords = std::array<int, 4>;
FlagWords WordsOf(const CAcctItem& account);

// ----------------------------------------------------------------- codes
// 'N' 0, 'M' 1, 'C' 2, 'D' 3, 'L' 4 (any other code 0); and back, 'N' for
// any other position.
int ActionCodeToIndex(char code);
char ActionIndexToCode(int index);
// The fees page's unit letters 'C', 'D', 'E', 'Y', 'N' (positions 0-4); -1
// for a letter outside the table, 0 for a position outside it.
int UnitLetterToIndex(char letter);
char UnitIndexToLetter(int index);
// "Account type:" names: 'A' to 'P' are the sixteen names (entries 1-16
// of the list, entry 0 empty). The entry of a code (0 for none or another
// code) and the code of an entry (0 for the empty entry or none).
extern const TCHAR* const AccountTypeNames[16];
int AcctType2ToEntry(char code);
char AcctType2OfEntry(int entry);
// "OATS type:": positions 0-7 are 'A', 'C', 'E', 'I', 'O', 'P', 'U', 'X';
// -1 for another code, 0 for another position.
int OatsCodeToIndex(char code);
char OatsIndexToCode(int index);
// "Dept type:": "A" "Agency", "DMA", "SA", "T", "O"; the name of a code
// (empty when none) and the code of a name (empty when none).
CString DeptTypeName(const CString& code);
CString DeptTypeCode(const CString& name);
// Status positions 0-3: the position of an account (3 for disabled with
// bit 0x8 of Flags3), and the status a position sends.
int StatusIndexOf(int acctStatus, int flags3);
int StatusOfIndex(int index);
// The options risk level 0-6 of Flags4's six low bits (the highest set),
// and the bits of a level (the n lowest).
int RiskLevelOf(int flags4);
int RiskLevelBits(int level);
// "Allow simultaneous Buy/Sell orders:" position 0-4 of the words, and the
// open/close "Level:" 0-2.
int SimultaneousIndexOf(const FlagWords& words);
int OpenCloseIndexOf(const FlagWords& words);
// The instrument code of a list text up to its first "/" ("Equity/Options"
// 'E'); 0 for an unknown text.
char InstrumentCodeOfText(const CString& text);
// The list text of an instrument ("Equity/Options" for 'E').
CString InstrumentListText(char code);

// ----------------------------------------------------------------- rows
// A flag bit a check box governs: word 0-3 (Flags to Flags4) and the bit.
template <class R> struct BitRow {
    int Word;
    unsigned Bit;
    BOOL R::*Member;
};
template <class R> void LoadBits(R& record, const std::vector<BitRow<R>>& rows, const FlagWords& words)
{
    for (const BitRow<R>& row : rows)
        record.*row.Member = (static_cast<unsigned>(words[row.Word]) & row.Bit) != 0 ? TRUE : FALSE;
}
template <class R> void WriteBits(const R& record, const std::vector<BitRow<R>>& rows, FlagWords& words)
{
    for (const BitRow<R>& row : rows) {
        auto w = static_cast<unsigned>(words[row.Word]);
        w = record.*row.Member ? (w | row.Bit) : (w & ~row.Bit);
        words[row.Word] = static_cast<int>(w);
    }
}
// The box of a flag bit among boxes kept beside their rows (null when no
// row has the bit).
template <class R, size_t N>
BOOL* FindBox(std::array<BOOL, N>& boxes, const std::vector<BitRow<R>>& rows, int word, unsigned bit)
{
    for (size_t i = 0; i < N && i < rows.size(); ++i)
        if (rows[i].Word == word && rows[i].Bit == bit)
            return &boxes[i];
    return nullptr;
}
// A number a page keeps as the account field of the same type.
template <class R, class T> struct FieldRow {
    T R::*Member;
    T CAcctSettingFields::*Field;
};
template <class R, class T> void LoadFields(R& record, const std::vector<FieldRow<R, T>>& rows, const CAcctSettingFields& a)
{
    for (const auto& row : rows)
        record.*row.Member = a.*row.Field;
}
template <class R, class T> void WriteFields(const R& record, const std::vector<FieldRow<R, T>>& rows, CAcctSettingFields& m)
{
    for (const auto& row : rows)
        m.*row.Field = record.*row.Member;
}

// --------------------------------------------------------------- records
struct CAlGeneralValues {
    CString Name, GroupId, ClearId, Description, BoAcct, FdId, CqgPairAcct, BoGroupId, Notes;
    CString DeptType = _T("A");   // the code, shown by its name
    CString BaseCurrency = _T("USD");
    CString Instrument = InstrumentListText('E');
    std::array<CString, 5> User;
    int Status = 0;               // position 0-3
    BOOL RealPl = FALSE, FwdDeskCxl = FALSE, DoubleOats = FALSE, OatsGiveup = FALSE, CqgPairing = FALSE;
    char Type = 0, AcctType2 = 0, OatsType = 0, Class = 0, Origin = 0;
    static const std::vector<BitRow<CAlGeneralValues>>& Bits();
    void Load(const CAcctItem* account);
    // Loads another account's values but keeps the name and empties the
    // B.O. account and FDID (the import).
    void Import(const CAcctItem& source);
};

struct CAlFeesValues {
    struct Group {
        int UseSchedule = 1;      // radio: 0 "Use schedule:", 1 "Use schedule below:"
        CString Schedule;
        double Rate = 0, Min = 0, Max = 0, Addition = 0;
        int UnitIndex = -1;       // -1: none chosen
        char Unit = 0;            // the letter sent; kept when none is chosen
    };
    Group Equity, Options;
    BOOL PassThru = FALSE, BillNoBill = FALSE, Slp = FALSE;
    static const std::vector<BitRow<CAlFeesValues>>& Bits();
    void Load(const CAcctItem* account);
};

struct CAlRiskValues {
    BOOL CarryOver = FALSE, HardToBorrow = FALSE;
    int ShortSale = -1, LongSale = -1;
    std::array<BOOL, 33> Box{};   // the check boxes in the order of Bits()
    static const std::vector<BitRow<CAlRiskValues>>& Bits();
    // Without an account: both lists on "Strict with splitting" (3) and only
    // "Allow loading of opening position" checked.
    void Load(const CAcctItem* account);
    // The box of a flag bit (null when no box has it).
    BOOL* BoxOf(int word, unsigned bit);
    // The defaults record "%d,%d,%d,%d,%d,%d,%d": the boxes' Flags, Flags2
    // and Flags3 bits, carry over, short sale, long sale, hard to borrow.
    CString DefaultsText() const;
    // Reads a defaults record: the three words start at 0 (so an empty text
    // clears every box); the four values keep theirs when the text does
    // not reach them.
    void ReadDefaults(const CString& text);
};

struct CAlRisk2Values {
    double NetLiq = 0, MaintExcess = 0, Equity = 0, ExchSurplus = 0, SMA = 0, CashAvailable = 0;
    double DayBuyPower = 0, NightBuyPower = 0, DayMulti = 0, NightMulti = 0, DayFloatBp = 0, NightFloatBp = 0;
    double MarginTierThreshold = 0;
    int GetBuyPower = 0, MarginSource = 0;
    std::array<BOOL, 23> Box{};
    std::vector<std::unique_ptr<CMarginTierItem>> BuyTiers, SellTiers;
    static const std::vector<BitRow<CAlRisk2Values>>& Bits();
    static const std::vector<FieldRow<CAlRisk2Values, double>>& Doubles();
    void Load(const CAcctItem* account);
    BOOL* BoxOf(int word, unsigned bit) { return FindBox(Box, Bits(), word, bit); }
    // The defaults: key Risk2Defaults (the words without the margin source
    // and the tier switch, the numbers, the two positions) and the tier
    // lists' text forms, each tier followed by "|".
    CString DefaultsText() const;
    void ReadDefaults(const CString& text);
    static CString TiersText(const std::vector<std::unique_ptr<CMarginTierItem>>& tiers);
    static void ReadTiers(const CString& text, std::vector<std::unique_ptr<CMarginTierItem>>& tiers);
};

struct CAlRisk3Values {
    struct Limit {
        BOOL On = FALSE;
        double Value = 0;
    };
    Limit MaxOpenOrders, MaxOpenQty, MinSymPrice, MaxSymPrice, MinAvgDailyVol;
    std::array<int, 3> LmpThreshold{}, LmpPercent{}, LmpAction{};
    double MaxLoss = 0, MaxLossEnable = 0, MinBal = 0;
    int LossUnit = 0, MaxLossAction = 0, MinBalAction = 0, Source1944 = 0, Source1954 = 0;
    std::array<BOOL, 10> Box{};
    static const std::vector<BitRow<CAlRisk3Values>>& Bits();
    // The loaded limits; with `setBoxes` each box follows its value (above 0).
    void LoadLimits(const CAcctSettingFields& a, bool setBoxes);
    void Load(const CAcctItem* account);
    BOOL* BoxOf(int word, unsigned bit) { return FindBox(Box, Bits(), word, bit); }
    // The defaults record Risk3Defaults: 28 numbers (the four flag words as
    // the page carries them, the limits' boxes and values, the tiers, the
    // actions, the amounts). Reading starts the words at 0; the other
    // values keep theirs where the text does not reach them.
    CString DefaultsText() const;
    void ReadDefaults(const CString& text);
};

struct CAlRiskItemsValues {   // the symbol and contract pages' lists
    BOOL NoRisk = FALSE;
    std::vector<std::unique_ptr<CRiskItem>> Items;
};
struct CAlSymbolValues : CAlRiskItemsValues {
    void Load(const CAcctItem*) {}
};
struct CAlContractValues : CAlRiskItemsValues {
    BOOL PositionLimit = FALSE, OrderSizeLimit = FALSE;
    static const std::vector<BitRow<CAlContractValues>>& Bits();
    void Load(const CAcctItem* account);
};

struct CAlOptionsRiskValues {
    int MaxPos = 0, MaxQty = 0;
    double MaxDollar = 0, AwayValue = 0;
    int AwayUnit = 0, RiskLevel = 0, Simultaneous = 0, OpenClose = 0;
    BOOL SellToOpen = FALSE, OpenCloseSelection = TRUE, UseOpenOrders = FALSE, Unbundling = TRUE, Rule15s = FALSE;
    static const std::vector<BitRow<CAlOptionsRiskValues>>& Bits();
    void Load(const CAcctItem* account);
};

struct CAlFuturesRiskValues {
    double CreditNetLiq = 0, MaxLoss = 0, MinBal = 0;
    int LmpPercent = 0, LmpThreshold = 0;   // whole numbers, as sent
    int LossUnit = 0, MaxLossAction = 0, MinBalAction = 0, LmpAction = 0;
    BOOL CarryOver = FALSE;
    std::array<BOOL, 13> Box{};
    static const std::vector<BitRow<CAlFuturesRiskValues>>& Bits();
    // Without an account only the two loading boxes of the opening
    // position and the credit are on.
    void Load(const CAcctItem* account);
    BOOL* BoxOf(int word, unsigned bit) { return FindBox(Box, Bits(), word, bit); }
};

struct CAlRoutingValues {
    CString ExtGiveup;
    BOOL Hide = FALSE;
    bool NoRoutes = false;
    std::vector<std::unique_ptr<CRoutingItem>> Routes;
    void Load(const CAcctItem* account);
};

struct CAlComplianceValues {
    int MaxQty = 0, AwayUnit = 0;
    double MaxDollar = 0, AwayValue = 0;
    BOOL DuplicateOrders = FALSE, LocateReplenish = FALSE;
    static const std::vector<BitRow<CAlComplianceValues>>& Bits();
    void Load(const CAcctItem* account);
};

struct CAlTraineeValues {
    BOOL Enabled = FALSE, MaxOpenOn = TRUE;
    int Mode = 1, LossUnit = 0, MaxOpenOrders = 10;
    double DayBuyPower = 10000, NightBuyPower = 0, MaxLoss = 100;
    // With `setBox` "Max open orders:" follows the loaded value (above 0).
    void LoadLimits(const CAcctItem& account, bool setBox);
    void Load(const CAcctItem* account);
};

// The twelve records of one sheet run, in the order the pages are made.
struct CAlSheetValues {
    CAlGeneralValues* General = nullptr;
    CAlFeesValues* Fees = nullptr;
    CAlRiskValues* Risk = nullptr;
    CAlRisk2Values* Risk2 = nullptr;
    CAlRisk3Values* Risk3 = nullptr;
    CAlSymbolValues* Symbol = nullptr;
    CAlOptionsRiskValues* OptionsRisk = nullptr;
    CAlFuturesRiskValues* FuturesRisk = nullptr;
    CAlContractValues* Contract = nullptr;
    CAlRoutingValues* Routing = nullptr;
    CAlComplianceValues* Compliance = nullptr;
    CAlTraineeValues* Trainee = nullptr;
};

// Loads a source account into every record except the general one's name
// (the import); the lists are left to the caller.
void ImportAccount(const CAlSheetValues& values, const CAcctItem& source);

// The checks that stop a request, in their order: 0 when none fails, else
// the message's text and caption. `existing` is the account of the
// General page's name in the account map (null when none).
struct CSheetCheck {
    CString Text, Caption;
    explicit operator bool() const { return !Text.IsEmpty(); }
};
CSheetCheck CheckSheetValues(const CAlSheetValues& values, char action, const CAcctItem* existing);

// Whether the request the records make can go on the wire: false when a
// text holds a character the protocol cannot carry ('~'). The records keep
// their lists.
bool RequestCanBeSent(const CAlSheetValues& values, char action, const CAcctItem* existing);

// Fills the request from the records (the caller set Action, and for a
// change OldAcct and the stored flag words). The lists move into the
// request. `existing` as above.
void BuildAcctMaintRequest(CAcctMaintRqstMsg& request, const CAlSheetValues& values, const CAcctItem* existing);

} // namespace qel::acctsheet
