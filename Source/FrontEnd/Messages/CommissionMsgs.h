// Commission schedules: named sets of charges that accounts refer to by
// name (CommName). The list request and reply, and the maintenance request
// that adds, changes or deletes one schedule with its reply.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"

// One commission schedule of a list reply, framed 25=30~ ... 26=30~.
class CCommItem : public CTableItem<CCommItem> {
public:
    CCommItem() { Clear(); }
    CCommItem(const CCommItem&) = default;
    CCommItem& operator=(const CCommItem&) = default;

    static const CFieldTable& Fields();

    CStringA CommName;
    CStringA CommGroupId;
    CStringA Description;
    double Rate = 0;
    char Unit = 0;
    double Min = 0;
    double Max = 0;
    double Addition = 0;
    bool PassThru = false;
    int Flags = 0;
};

constexpr int MaxCommItems = 10000;

// Asks for the commission schedules of a station.
class CCommListRqstMsg : public CTableMsg<CCommListRqstMsg, MsgTypes::CommListRqstMsg> {
public:
    CCommListRqstMsg() { Clear(); }
    explicit CCommListRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CCommListRqstMsg(const CCommListRqstMsg&) = default;
    CCommListRqstMsg& operator=(const CCommListRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

    CStringA Station;
};

// The schedules of a station; compressed when Compressed is set, which the
// default constructor does.
class CCommListRplyMsg : public CTableMsg<CCommListRplyMsg, MsgTypes::CommListRplyMsg,
                                          qel::codec::AdminCompressibleItems(64)> {
public:
    CCommListRplyMsg()
    {
        Clear();
        Compressed = true;
    }
    explicit CCommListRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CCommListRplyMsg(const CCommListRplyMsg&) = delete;
    CCommListRplyMsg& operator=(const CCommListRplyMsg&) = delete;

    static const CFieldTable& Fields();

    CStringA Station;
    CItemList<CCommItem> CommItems;
};

// Adds, changes or deletes one schedule. FieldMask and FlagsMask say which
// settings and flag bits the request touches; a received request holds only
// the masks its frame carries (0 otherwise). The maintenance messages
// compress their body when Compressed is set.
class CCommMaintRqstMsg : public CTableMsg<CCommMaintRqstMsg, MsgTypes::CommMaintRqstMsg,
                                           qel::codec::AdminCompressible> {
public:
    static constexpr unsigned DefaultFieldMask = 1;
    static constexpr unsigned DefaultFlagsMask = 3;

    CCommMaintRqstMsg() { Clear(); }
    explicit CCommMaintRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CCommMaintRqstMsg(const CCommMaintRqstMsg&) = default;
    CCommMaintRqstMsg& operator=(const CCommMaintRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object
    void PrepareDecode(); // the masks to 0: only those the frame carries touch anything

    char Action = 0;
    CStringA CommName;
    CStringA CommGroupId;
    CStringA Description;
    double Rate = 0;
    char Unit = 0;
    double Min = 0;
    double Max = 0;
    double Addition = 0;
    bool PassThru = false;
    int Flags = 0;
    unsigned FieldMask = DefaultFieldMask;
    unsigned FlagsMask = DefaultFlagsMask;
    CStringA OriginPid;
    CStringA OriginHostName;
    CStringA OriginIp;
};

// The result of a maintenance request and the schedule as stored.
class CCommMaintRplyMsg : public CTableMsg<CCommMaintRplyMsg, MsgTypes::CommMaintRplyMsg,
                                           qel::codec::AdminCompressible> {
public:
    CCommMaintRplyMsg() { Clear(); }
    explicit CCommMaintRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CCommMaintRplyMsg(const CCommMaintRplyMsg&) = default;
    CCommMaintRplyMsg& operator=(const CCommMaintRplyMsg&) = default;

    static const CFieldTable& Fields();

    int Result = 0;
    char Action = 0;
    CStringA CommName;
    CStringA CommGroupId;
    CStringA Description;
    double Rate = 0;
    char Unit = 0;
    double Min = 0;
    double Max = 0;
    double Addition = 0;
    bool PassThru = false;
    CStringA Text;
    int Flags = 0;
};
