// Log messages: one log entry, the request for log records and the reply
// that lists them (its body may be compressed).
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"

// One log entry sent by a program.
class CLogMsg : public CBaseMsg {
public:
    static constexpr int DefaultEntitlement = 127;

    CLogMsg() : CBaseMsg(MsgTypes::LogMsg) { Clear(); }
    explicit CLogMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CLogMsg(const CLogMsg&) = default;
    CLogMsg& operator=(const CLogMsg&) = default;
    ~CLogMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    CStringA Acct;
    CStringA Time;
    CStringA LogMsg; // the entry's text
    int OrderRecordId = 0;
    int RecordId = 0;
    CStringA Station;
    char StationType = 0;
    CStringA OriginPid;
    CStringA OriginHostName;
    CStringA OriginIp;
    char Type = 0;
    char SubType = 0;
    char Side = 0;
    CStringA Dest;
    int Flags = 0;
    int Entitlement = DefaultEntitlement;
    int BasketRecordId = 0;
    char Action = 0; // a character here, unlike the integer Action of CGeneralMsg
    CStringA MasterGroupId;
};

// Asks for log records. Its routing part announces compression so that the
// reply built from it compresses; its own body is never compressed.
class CLogListRqstMsg : public CBaseMsg {
public:
    CLogListRqstMsg() : CBaseMsg(MsgTypes::LogListRqstMsg)
    {
        Clear();
        Compressed = true;
    }
    explicit CLogListRqstMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CLogListRqstMsg(const CLogListRqstMsg&) = default;
    CLogListRqstMsg& operator=(const CLogListRqstMsg&) = default;
    ~CLogListRqstMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    CStringA Station;
    CStringA Date;
    char RqstType = 0;
    int LogRecordId = 0;
    int RecordCnt = 0;
    int OrderRecordId = 0;
    bool Origin = false;
    int BasketRecordId = 0;
    int Flags = 0;
};

// One log record of a log list reply.
class CLogItem {
public:
    CLogItem() { Clear(); }
    CLogItem(const CLogItem&) = default;
    explicit CLogItem(const CLogItem* other)
    {
        if (other)
            *this = *other;
        else
            Clear();
    }
    CLogItem& operator=(const CLogItem&) = default;
    CLogItem& operator=(const CLogItem* other)
    {
        if (other)
            *this = *other;
        return *this;
    }
    virtual ~CLogItem() = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    int QelEncode(CStringA& out) const { return EncodeItem(Fields(), *this, out.Std()); }
    int QelDecode(const char* p, const char* end = nullptr) { return DecodeItem(Fields(), *this, p, end); }

    CStringA Acct;
    CStringA Time;
    CStringA LogMsg;
    int OrderRecordId = 0;
    int RecordId = 0;
    CStringA OriginPid;
    CStringA OriginHostName;
    CStringA OriginIp;
    char Instrument = 0;
    char Type = 0;
    char SubType = 0;
    char Side = 0;
    CStringA Dest;
    int Flags = 0;
    int BasketRecordId = 0;
    CStringA MasterGroupId;
};

// The log records found; compresses its fields when Compressed is set (as
// it is in a reply built from a CLogListRqstMsg).
class CLogListRplyMsg : public CBaseMsg {
public:
    CLogListRplyMsg() : CBaseMsg(MsgTypes::LogListRplyMsg) { Clear(); }
    explicit CLogListRplyMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CLogListRplyMsg(const CLogListRplyMsg&) = delete;
    CLogListRplyMsg& operator=(const CLogListRplyMsg&) = delete;
    ~CLogListRplyMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    void AddLogItem(CLogItem* item) { Items.Add(item); }
    CLogItem* GetFirstLogItem() const { return Items.GetFirst(); }
    CLogItem* GetNextLogItem() const { return Items.GetNext(); }
    int GetLogItemCount() const { return Items.GetCount(); }

    CStringA Station;
    CStringA Date;
    char RqstType = 0;
    int RqstLogRecordId = 0;
    int RqstRecordCnt = 0;
    int OrderRecordId = 0;
    int BasketRecordId = 0;
    int Flags = 0;
    CItemList<CLogItem> Items;
};
