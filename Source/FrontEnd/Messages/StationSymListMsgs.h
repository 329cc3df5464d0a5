// Station symbol lists (the symbols assigned to a station) and the ETF and
// UTP symbol list, which travels as a packed body with no tag=value fields.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"

#include <vector>

// One symbol of a station (travels without list brackets: each item starts
// at its 34 field).
class CStationSymItem : public CTableItem<CStationSymItem> {
public:
    // The most items one reply may hold: far beyond any real list; a frame
    // announcing more fails rather than making the receiver allocate them.
    static constexpr int MaxPerList = 1 << 18;

    CStationSymItem() { Clear(); }
    CStationSymItem(const CStationSymItem&) = default;
    CStationSymItem& operator=(const CStationSymItem&) = default;

    static const CFieldTable& Fields();

    CStringA Station; // must not be empty, nor Sym: "34=~" cannot be read back
    CStringA Sym;
    CStringA PrimeBkr;
    int Flags = 0;    // carried unchanged
};

class CStationSymListRqstMsg : public CTableMsg<CStationSymListRqstMsg, MsgTypes::StationSymListRqstMsg> {
public:
    CStationSymListRqstMsg() { Clear(); }
    explicit CStationSymListRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CStationSymListRqstMsg(const CStationSymListRqstMsg&) = default;
    CStationSymListRqstMsg& operator=(const CStationSymListRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

    CStringA Station;
};

class CStationSymListRplyMsg : public CTableMsg<CStationSymListRplyMsg, MsgTypes::StationSymListRplyMsg,
                                                qel::codec::CompressibleItems(25)> {
public:
    CStationSymListRplyMsg()
    {
        Clear();
        Compressed = true;
    }
    explicit CStationSymListRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CStationSymListRplyMsg(const CStationSymListRplyMsg&) = delete;
    CStationSymListRplyMsg& operator=(const CStationSymListRplyMsg&) = delete;

    static const CFieldTable& Fields();
    // Special: false (nothing to send) when an item's Station or Sym is
    // empty: the receiver could not read the frame.
    bool QelEncode(CStringA& frame) override;

    CItemList<CStationSymItem> Items; // used directly
};

// The ETF and UTP symbol list. Body: the mask length 1, the mask (0x01 when
// the list is not empty), then a 16-bit little-endian count and each entry
// as a length byte and its characters.
class CEtfUtpListMsg : public CBaseMsg {
public:
    static constexpr std::size_t MaxEntries = 65535; // the count's 16 bits

    CEtfUtpListMsg() : CBaseMsg(MsgTypes::EtfUtpListMsg) { Compressed = true; }
    explicit CEtfUtpListMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown) { TransferData(received); }
    CEtfUtpListMsg(const CEtfUtpListMsg&) = default;
    CEtfUtpListMsg& operator=(const CEtfUtpListMsg&) = default;
    ~CEtfUtpListMsg() override = default;

    void Clear() { EtfUtpList.clear(); }
    // Entries longer than 255 characters are cut to 255. False (nothing to
    // send) for more than MaxEntries entries.
    bool QelEncode(CStringA& frame) override;
    // False when the body is cut short (a count or a length running past
    // its end); entries read before stay.
    bool QelDecode(const char* text = nullptr) override;

    std::vector<CStringA> EtfUtpList;
};
