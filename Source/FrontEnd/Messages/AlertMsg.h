// One exchange alert (a halt, a resumption, an indication, an order
// imbalance ...) streamed to the windows registered for "-ALERT-". Behind
// the text routing part the body is one packed record (BinRecord.h: no
// length field, a 4-byte mask) in the binary field forms; its first fields
// mean what those of CMdx2Item mean. No reasons travel: the record starts
// right behind "12=1~".
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/BinFields.h"

// The class fields, apart from the base so that Clear can reset them at once.
struct CAlert2Data {
    // Which prices hold a value, and so travel.
    static constexpr BYTE HighValid = 0x01;
    static constexpr BYTE LowValid = 0x02;
    static constexpr BYTE Price3Valid = 0x04;
    static constexpr BYTE Price4Valid = 0x08;
    static constexpr BYTE Price5Valid = 0x10;
    static constexpr BYTE Price6Valid = 0x20;
    static constexpr BYTE Price7Valid = 0x40;

    CStringA Text1;            // at most 255 characters travel
    int SourceCode = 127;      // one byte; receivers that filter by source always let 127 pass
    int PriceDisplay = 14;     // one byte
    int Number1 = 0;
    CStringA Sym;
    CStringA FinancialStatus;
    CStringA CorporateActions;
    int StatusCode = 0;
    char HaltReason = 0;
    char DueToRelated = 0;
    double HighPrice = 0;
    int Number2 = 0;           // this and the other numbers sent when 0 or more: negative to leave out
    double LowPrice = 0;
    int Number3 = 0;
    int BuyVolume = 0;
    int SellVolume = 0;
    CStringA TransactionTime;  // "HHMMSS"
    char InViewOfCommon = 0;
    int Adjustment = 0;
    CStringA Time2;            // "HHMMSS"
    double Price3 = 0;
    CStringA Text2;            // at most 255 characters travel
    char Char3 = 0;
    char Char4 = 0;
    double Price4 = 0;
    double Price5 = 0;
    int Number4 = 0;
    double Price6 = 0;
    double Price7 = 0;
    int Number5 = 0;
    // Two 32-bit status words: the first word's bytes 0 and 1 hold the
    // status flags, the second word's low three bits the short-sale
    // restriction state.
    BYTE FlagBytes[8] = {};
    BYTE PriceFlags = 0;

    // The exchange code ("N", "A", "Q", "P", "BR", "TO", "CA") travels in
    // text 1, the Nasdaq halt reason code ("T1", "LUDP" ...) in text 2.
    const CStringA& ExchangeCode() const { return Text1; }
    const CStringA& HaltCode() const { return Text2; }

    static constexpr int RestrictionByte = 4;
    // The short-sale restriction state: 1 not in effect, 2 activated,
    // 3 continued, 4 deactivated, 5 in effect (0 none).
    int RestrictionState() const { return FlagBytes[RestrictionByte] & 7; }
};

class CAlert2Msg : public CBaseMsg, public CAlert2Data {
public:
    CAlert2Msg() : CBaseMsg(MsgTypes::Alert2Msg) {}
    explicit CAlert2Msg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CAlert2Msg(const CAlert2Msg&) = default;
    CAlert2Msg& operator=(const CAlert2Msg&) = default;
    ~CAlert2Msg() override = default;

    static const CBinFieldTable& Fields();
    void Clear() { static_cast<CAlert2Data&>(*this) = CAlert2Data(); }
    // An empty Object is sent as "-ALERT-".
    bool QelEncode(CStringA& frame) override;
    // False when the record runs past the end of the frame.
    bool QelDecode(const char* text = nullptr) override;
};
