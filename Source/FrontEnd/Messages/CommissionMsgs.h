// Commission schedules: named sets of charges that accounts refer to by
// name (CommName). The list request and reply, and the maintenance request
// that adds, changes or deletes one schedule with its reply.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"

// One commission schedule of a list reply, framed 25=30~ ... 26=30~.
class CCommItem {
public:
    CCommItem() { Clear(); }
    CCommItem(const CCommItem&) = default;
    CCommItem& operator=(const CCommItem&) = default;
    virtual ~CCommItem() = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    // Characters appended (-1: a text holding "~" or a zero byte); characters
    // consumed through the closing 26 (only 26 ends it), -1 when malformed.
    int QelEncode(CStringA& out) const { return EncodeItem(Fields(), *this, out.Std()); }
    int QelDecode(const char* p, const char* end = nullptr) { return DecodeItem(Fields(), *this, p, end); }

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
class CCommListRplyMsg : public CBaseMsg {
public:
    CCommListRplyMsg() : CBaseMsg(MsgTypes::CommListRplyMsg)
    {
        Clear();
        Compressed = true;
    }
    explicit CCommListRplyMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CCommListRplyMsg(const CCommListRplyMsg&) = delete;
    CCommListRplyMsg& operator=(const CCommListRplyMsg&) = delete;
    ~CCommListRplyMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    CStringA Station;
    CItemList<CCommItem> CommItems;
};

// Adds, changes or deletes one schedule. FieldMask and FlagsMask say which
// settings and flag bits the request touches; a received request holds only
// the masks its frame carries (0 otherwise).
class CCommMaintRqstMsg : public CBaseMsg {
public:
    static constexpr unsigned DefaultFieldMask = 1;
    static constexpr unsigned DefaultFlagsMask = 3;

    CCommMaintRqstMsg() : CBaseMsg(MsgTypes::CommMaintRqstMsg) { Clear(); }
    explicit CCommMaintRqstMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CCommMaintRqstMsg(const CCommMaintRqstMsg&) = default;
    CCommMaintRqstMsg& operator=(const CCommMaintRqstMsg&) = default;
    ~CCommMaintRqstMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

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
class CCommMaintRplyMsg : public CBaseMsg {
public:
    CCommMaintRplyMsg() : CBaseMsg(MsgTypes::CommMaintRplyMsg) { Clear(); }
    explicit CCommMaintRplyMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CCommMaintRplyMsg(const CCommMaintRplyMsg&) = default;
    CCommMaintRplyMsg& operator=(const CCommMaintRplyMsg&) = default;
    ~CCommMaintRplyMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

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
