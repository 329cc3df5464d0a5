// Stations (trader logins): the station record, the station list request
// and reply, and the maintenance request that adds, changes or deletes a
// station, with its reply.
//
// Station records carry passwords: they travel as the protocol has them,
// but the readable texts (ToString) show them as "***".
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "FrontEnd/Messages/StationRows.h"

#include <vector>

// Far more than any firm has, and few enough that a forged frame cannot make
// the receiver allocate without bound.
namespace qel::stations {
constexpr int MaxStationItems = 1 << 16;
constexpr int MaxLoginServers = 4096;
constexpr int MaxNames = 1 << 16; // accounts, entitled stations, commission names
// From this message version on a station's routing entries travel whole;
// before it only their destinations do.
constexpr int FullRoutingVersion = 502;
} // namespace qel::stations

// One station record of the list reply.
class CStationItem : public CTableItem<CStationItem, 2048>, public CStationRecordFields {
public:
    CStationItem() { Clear(); }
    CStationItem(const CStationItem&) = delete;
    CStationItem& operator=(const CStationItem&) = delete;

    static const CFieldTable& Fields();
    // Special: Clear resets MsgVersion too, which no row reads.
    void Clear()
    {
        CTableItem::Clear();
        MsgVersion = 0;
    }
    // The record as readable text, passwords masked.
    CStringA ToString() const;

    // Not on the wire: the enclosing message's version, which decides the
    // form of the routing entries (FullRoutingVersion).
    int MsgVersion = 0;

    // The settings the maintenance request shares are CStationRecordFields.
    bool LoggedIn = false;
    int Version = 0;
    int ProcessType = 0;
    CStringA CsPid;
    CStringA CsHost;
    CStringA CsIp;
    int CsPort = 0;
    CStringA QcsPid;
    CStringA QcsHost;
    CStringA QcsIp;
    int QcsPort = 0;
    CStringA LoginTime;
    CStringA Brand;
    CItemList<CRoutingItem> RoutingItems;
    CItemList<CLoginServerItem> LoginServerItems;
};

class CStationListRqstMsg : public CTableMsg<CStationListRqstMsg, MsgTypes::StationListRqstMsg> {
public:
    CStationListRqstMsg()
    {
        Clear();
        Compressed = true; // asks for a compressed reply; this body is never compressed
        MsgVersion = qel::stations::FullRoutingVersion;
    }
    explicit CStationListRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CStationListRqstMsg(const CStationListRqstMsg&) = default;
    CStationListRqstMsg& operator=(const CStationListRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // an empty Object becomes "-ALLSTATIONS-"

    CStringA Acct;
    CStringA Station;
    bool Trader = true;
    bool Manager = true;
    bool SuperManager = true;
    bool FullRecord = true;
    bool Csd = false;
    int Flags = 0;
    CStringA LastStation;
    int RecordCnt = 0;
};

class CStationListRplyMsg : public CTableMsg<CStationListRplyMsg, MsgTypes::StationListRplyMsg,
                                             qel::codec::AdminCompressibleItems(1536)> {
public:
    CStationListRplyMsg() { Clear(); }
    explicit CStationListRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CStationListRplyMsg(const CStationListRplyMsg&) = delete;
    CStationListRplyMsg& operator=(const CStationListRplyMsg&) = delete;

    static const CFieldTable& Fields();
    // Each record is written in the form of this message's MsgVersion.
    void PrepareEncode();

    void AddStationItem(CStationItem* item) { StationItems.Add(item); } // takes ownership
    int GetStationItemCount() const { return StationItems.GetCount(); }
    CStationItem* GetFirstStationItem() const { return StationItems.GetFirst(); }
    CStationItem* GetNextStationItem() const { return StationItems.GetNext(); }

    CStringA Acct;
    CStringA Station;
    CStringA DbsPid;
    int DbsNo = 0; // the body's 239; the routing part's belongs to the base
    bool Trader = true;
    bool Manager = true;
    bool SuperManager = true;
    bool FullRecord = true;
    int Flags = 0;
    CStringA LastStation;
    int RecordCnt = 0;
    CItemList<CStationItem> StationItems;
};

// Adds ('A'), changes ('C') or deletes ('D') one station. The masks say
// which fields and bits a change covers; on receipt only the masks the frame
// carries are set (a missing FeaturesMask reads as 1).
class CStationMaintRqstMsg : public CTableMsg<CStationMaintRqstMsg, MsgTypes::StationMaintRqstMsg,
                                              CBodyOptions{.areaReserve = 4096}>,
                             public CStationRecordFields {
public:
    CStationMaintRqstMsg()
    {
        Clear();
        MsgVersion = qel::stations::FullRoutingVersion;
    }
    explicit CStationMaintRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CStationMaintRqstMsg(const CStationMaintRqstMsg&) = delete;
    CStationMaintRqstMsg& operator=(const CStationMaintRqstMsg&) = delete;

    static const CFieldTable& Fields();
    void PrepareEncode(); // an empty Object becomes "-ALLSTATIONS-"
    void PrepareDecode(); // the masks to 0: only those the frame carries cover the change
    // Special: a frame without FeaturesMask (or with 0) reads as 1.
    bool QelDecode(const char* text = nullptr) override;
    // The request as readable text, passwords masked.
    CStringA ToString() const;

    CStringA RqstId;
    char Action = 0;
    bool NoAcct = false;
    bool NoStation = false;
    bool NoDest = false;
    bool NoComm = false;
    bool NoLoginServer = false;
    unsigned FieldMask = 0x1FFFFF;
    unsigned FeaturesMask = 0x7FFFFFFF;
    unsigned FeaturesMask2 = 0x7FFFFFFF;
    unsigned FeaturesMask3 = 0x7FFFFFFF;
    unsigned FeaturesMask4 = 0x7FFFFFFF;
    unsigned FeaturesMask5 = 0x1FFFFFFF;
    unsigned FeaturesMask6 = 1;
    unsigned FeaturesMask7 = 1;
    unsigned FeaturesMask8 = 1;
    unsigned RegionFlagsMask = 511;
    unsigned QeMask0 = 0xFFFFFFFF;
    unsigned QeMask1 = 0x1FFFFFFF;
    unsigned QeMask2 = 0;
    unsigned QeMask3 = 0;
    CStringA OriginPid;
    CStringA OriginHostName;
    CStringA OriginIp;
    int UpdateFields = 0;
    std::vector<CStringA> Accts;
    std::vector<CStringA> EntitledStations;
    CItemList<CRoutingItem> RoutingItems;
    std::vector<CStringA> CommNames;
    CItemList<CLoginServerItem> LoginServerItems;
};

class CStationMaintRplyMsg : public CTableMsg<CStationMaintRplyMsg, MsgTypes::StationMaintRplyMsg> {
public:
    CStationMaintRplyMsg() { Clear(); }
    explicit CStationMaintRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CStationMaintRplyMsg(const CStationMaintRplyMsg&) = default;
    CStationMaintRplyMsg& operator=(const CStationMaintRplyMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // an empty Object becomes Station + "-S"

    CStringA RqstId;
    char Action = 0;
    CStringA Station;
    CStringA Text;
};
