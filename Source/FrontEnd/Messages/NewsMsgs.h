// News: headlines pushed to the receivers registered for "-NEWS-", past
// headlines asked for by a selection, and the story of one headline asked for
// by its service, date and sequence number.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"

#include <vector>

// One headline of a headline reply (list type 28 NewsHeadlineItem).
class CNewsHeadlineItem {
public:
    CNewsHeadlineItem() { Clear(); }
    CNewsHeadlineItem(const CNewsHeadlineItem&) = default;
    CNewsHeadlineItem& operator=(const CNewsHeadlineItem&) = default;
    virtual ~CNewsHeadlineItem() = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    int QelEncode(CStringA& out) const { return EncodeItem(Fields(), *this, out.Std()); }
    int QelDecode(const char* p, const char* end = nullptr) { return DecodeItem(Fields(), *this, p, end); }

    int QuoteEntitlement0 = 127;
    CStringA Service;
    CStringA Date;
    CStringA SeqNo;
    CStringA Time;
    bool Hot = false;
    std::vector<CStringA> Keys; // the symbols concerned; empty ones do not travel
    char QuoteType = 0;
    CStringA Text;
};

// One new headline.
class CNewsHeadlineMsg : public CBaseMsg {
public:
    CNewsHeadlineMsg() : CBaseMsg(MsgTypes::NewsHeadlineMsg) { Clear(); }
    explicit CNewsHeadlineMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CNewsHeadlineMsg(const CNewsHeadlineMsg&) = delete;
    CNewsHeadlineMsg& operator=(const CNewsHeadlineMsg&) = delete;
    ~CNewsHeadlineMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    // An empty Object is sent as "-NEWS-".
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    int QuoteEntitlement0 = 127; // "%u" on the wire
    CStringA Service;
    CStringA Date;
    CStringA SeqNo;
    CStringA Time;
    bool Hot = false;
    std::vector<CStringA> Keys;
    char QuoteType = 0;
    CStringA Text;
};

// Asks for past headlines.
class CNewsHeadlineRqstMsg : public CBaseMsg {
public:
    CNewsHeadlineRqstMsg() : CBaseMsg(MsgTypes::NewsHeadlineRqstMsg)
    {
        Clear();
        Object = "-NEWS-";
    }
    explicit CNewsHeadlineRqstMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CNewsHeadlineRqstMsg(const CNewsHeadlineRqstMsg&) = default;
    CNewsHeadlineRqstMsg& operator=(const CNewsHeadlineRqstMsg&) = default;
    ~CNewsHeadlineRqstMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    CStringA Key; // the symbol or symbols asked about
    char QuoteType = 0;
    CStringA Service;
    CStringA Date;
    CStringA NewsSource;
    bool Hot = false;
    int RqstRecordCnt = 0; // how many headlines
};

// The request's selection echoed, with the headlines.
class CNewsHeadlineRplyMsg : public CBaseMsg {
public:
    CNewsHeadlineRplyMsg() : CBaseMsg(MsgTypes::NewsHeadlineRplyMsg)
    {
        Clear();
        Compressed = true;
    }
    explicit CNewsHeadlineRplyMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CNewsHeadlineRplyMsg(const CNewsHeadlineRplyMsg&) = delete;
    CNewsHeadlineRplyMsg& operator=(const CNewsHeadlineRplyMsg&) = delete;
    ~CNewsHeadlineRplyMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    void AddItem(CNewsHeadlineItem* item) { Items.Add(item); } // takes ownership
    int GetItemCount() const { return Items.GetCount(); }
    CNewsHeadlineItem* GetFirstItem() const { return Items.GetFirst(); }
    CNewsHeadlineItem* GetNextItem() const { return Items.GetNext(); }

    CStringA Key;
    char QuoteType = 0;
    CStringA Service;
    CStringA Date;
    CStringA NewsSource;
    bool Hot = false;
    int RqstRecordCnt = 0;
    CItemList<CNewsHeadlineItem> Items;
};

// Asks for the story of one headline.
class CNewsStoryRqstMsg : public CBaseMsg {
public:
    CNewsStoryRqstMsg() : CBaseMsg(MsgTypes::NewsStoryRqstMsg)
    {
        Clear();
        Object = "-NEWS-";
    }
    explicit CNewsStoryRqstMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CNewsStoryRqstMsg(const CNewsStoryRqstMsg&) = default;
    CNewsStoryRqstMsg& operator=(const CNewsStoryRqstMsg&) = default;
    ~CNewsStoryRqstMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    CStringA Service;
    CStringA Date;
    CStringA SeqNo;
    int Flags = 0;
};

// The story. Its fields may be up to 15360 characters long (the text).
class CNewsStoryRplyMsg : public CBaseMsg {
public:
    static constexpr int MaxValueLen = 15360;

    CNewsStoryRplyMsg() : CBaseMsg(MsgTypes::NewsStoryRplyMsg)
    {
        Clear();
        Compressed = true;
    }
    explicit CNewsStoryRplyMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CNewsStoryRplyMsg(const CNewsStoryRplyMsg&) = delete;
    CNewsStoryRplyMsg& operator=(const CNewsStoryRplyMsg&) = delete;
    ~CNewsStoryRplyMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    CStringA Service;
    CStringA Date;
    CStringA SeqNo;
    CStringA Time;
    bool Hot = false;
    CStringA NewsSource;
    CStringA OrigSource;
    char TempPerm = 0;
    int HeadlineLen = 0;
    std::vector<CStringA> Keys;
    CStringA Text;
    int Flags = 0;
};
