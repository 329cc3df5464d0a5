// Log messages: one log entry, the request for log records and the reply
// that lists them (its body may be compressed).
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"

// One log entry sent by a program.
class CLogMsg : public CTableMsg<CLogMsg, MsgTypes::LogMsg, qel::codec::FromFrameStart> {
public:
    static constexpr int DefaultEntitlement = 127;

    CLogMsg() { Clear(); }
    explicit CLogMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CLogMsg(const CLogMsg&) = default;
    CLogMsg& operator=(const CLogMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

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
class CLogListRqstMsg : public CTableMsg<CLogListRqstMsg, MsgTypes::LogListRqstMsg, qel::codec::FromFrameStart> {
public:
    CLogListRqstMsg()
    {
        Clear();
        Compressed = true;
    }
    explicit CLogListRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CLogListRqstMsg(const CLogListRqstMsg&) = default;
    CLogListRqstMsg& operator=(const CLogListRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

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
class CLogItem : public CTableItem<CLogItem> {
public:
    CLogItem() { Clear(); }
    CLogItem(const CLogItem&) = default;
    explicit CLogItem(const CLogItem* other) : CLogItem() { *this = other; }
    CLogItem& operator=(const CLogItem&) = default;
    using CTableItem::operator=;

    static const CFieldTable& Fields();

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
class CLogListRplyMsg : public CTableMsg<CLogListRplyMsg, MsgTypes::LogListRplyMsg,
                                         qel::codec::CompressibleItems(160)> {
public:
    CLogListRplyMsg() { Clear(); }
    explicit CLogListRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CLogListRplyMsg(const CLogListRplyMsg&) = delete;
    CLogListRplyMsg& operator=(const CLogListRplyMsg&) = delete;

    static const CFieldTable& Fields();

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
