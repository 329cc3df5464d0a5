// One proprietary destination for one instrument type, with the trader's
// local order defaults for it. The local fields travel between runs as one
// line of tagged text per destination in the destination information file.
#pragma once

#include "FrontEnd/Messages/DestMsgs.h"
#include "Platform/Core/String.h"

class CPropDestItemEx : public CPropDestItem {
public:
    CPropDestItemEx() { Clear(); }
    CPropDestItemEx(const CPropDestItemEx& other) : CPropDestItem(other) { Assign(other); }
    // A received destination: the local fields keep their defaults.
    explicit CPropDestItemEx(const CPropDestItem& item)
    {
        Clear();
        CopyBaseFields(item);
    }
    CPropDestItemEx& operator=(const CPropDestItemEx&) = delete;
    ~CPropDestItemEx() override = default;

    void Clear();
    void CopyBaseFields(const CPropDestItem& item)
    {
        CPropDestItem::operator=(item);
        WideInstrument = 0;
    }
    void Assign(const CPropDestItemEx& src);
    CString Encode() const;
    // False when a malformed field stopped the reading (the fields before
    // it keep their new values); fields not in the text keep theirs.
    bool Decode(const wchar_t* text);

    // The instrument type as the file and the settings hold it: the wire's
    // 8-bit character, or a wide one that 8 bits cannot hold (the wire's
    // Instrument is then 0 and matches no destination).
    wchar_t InstrumentType() const
    {
        return WideInstrument != 0 ? WideInstrument : static_cast<wchar_t>(static_cast<unsigned char>(Instrument));
    }
    void SetInstrumentType(wchar_t type);

    wchar_t WideInstrument = 0; // 0 while Instrument holds the type
    CString Account;
    CString Tif;
    int MinQty = 0;      // 0 any, -1 all or none
    int DisplayQty = -1; // -1 the order quantity
    bool SweepReserve = false;
    wchar_t PegType = 0;
    double PegDiff = 0;
    CString PegLmtBase;
    double PegLmtInc = 0;
    double PriceDisc = 0;
    bool AllDisc = false;
    bool KeepOnBook = false;
    bool View = true;
};
