// Scanner messages: symbols that reach a price trigger (a new high or low, a
// new 52-week high or low), as a list of packed records in a reply or one by
// one in the binary form, and the list of symbols the scanner watches.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"

#include <string>
#include <vector>

class CBinFieldTable;

// Which prices of a hit are valid (PriceFlags).
namespace ScannerPrices {
constexpr BYTE High = 0x01;
constexpr BYTE Low = 0x02;
constexpr BYTE High52Week = 0x04;
constexpr BYTE Low52Week = 0x08;
} // namespace ScannerPrices

// One hit of a scanner reply. On the wire a packed record (BinRecord.h)
// with a 4-byte mask; prices as EncodePrice integers of display type 14.
class CScannerItem {
public:
    // A record holds at least its length and its mask's length.
    static constexpr int LeastBytes = 2;
    // The most hits one reply may announce; a frame announcing more fails
    // rather than making the receiver allocate them.
    static constexpr int MaxPerReply = 1 << 18;

    CScannerItem() = default;
    CScannerItem(const CScannerItem&) = default;
    CScannerItem& operator=(const CScannerItem&) = default;
    virtual ~CScannerItem() = default;

    // The record's fields, by mask bit.
    static const CBinFieldTable& Fields();
    void Clear() { *this = CScannerItem(); }
    // Appends the record; its length, or -1 (nothing appended) when it would
    // be longer than 255 bytes.
    int QelEncode(std::string& out) const;
    int QelEncode(CStringA& out) const { return QelEncode(out.Std()); }
    // Reads the record at `p` (never past `end`): the value of its length
    // byte, by which the caller advances, or -1 when the record is malformed
    // or runs past `end`.
    int QelDecode(const BYTE* p, const BYTE* end);

    CStringA Sym;
    int ByteCode = 127;     // one byte on the wire; carried unchanged
    char CharCode = 'E';    // carried unchanged
    double HighPrice = 0;
    double LowPrice = 0;
    double High52Week = 0;
    double Low52Week = 0;
    CStringA Text;          // carried unchanged
    int Number = 0;         // carried unchanged; sent when 0 or more
    BYTE PriceFlags = 0;    // ScannerPrices: which prices travel
};

// Starts (Registering 1) or stops (0) the hits to the sender.
class CScannerRqstMsg : public CTableMsg<CScannerRqstMsg, MsgTypes::ScannerRqstMsg> {
public:
    CScannerRqstMsg()
    {
        Clear();
        Object = "-SCANNER-";
    }
    explicit CScannerRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CScannerRqstMsg(const CScannerRqstMsg&) = default;
    CScannerRqstMsg& operator=(const CScannerRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

    int Registering = 2;
};

class CScannerRplyMsg : public CTableMsg<CScannerRplyMsg, MsgTypes::ScannerRplyMsg, qel::codec::Compressible> {
public:
    CScannerRplyMsg()
    {
        Clear();
        Compressed = true;
    }
    explicit CScannerRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CScannerRplyMsg(const CScannerRplyMsg&) = delete;
    CScannerRplyMsg& operator=(const CScannerRplyMsg&) = delete;

    static const CFieldTable& Fields();

    void AddScannerItem(CScannerItem* item) { Items.Add(item); }
    CScannerItem* GetFirstScannerItem() const { return Items.GetFirst(); }
    CScannerItem* GetNextScannerItem() const { return Items.GetNext(); }
    int GetScannerItemCount() const { return Items.GetCount(); }

    CItemList<CScannerItem> Items;
};

// Asks for the watched symbol list.
class CScannerListRqstMsg : public CTableMsg<CScannerListRqstMsg, MsgTypes::ScannerListRqstMsg> {
public:
    CScannerListRqstMsg() { Object = "-SCANNER-"; }
    explicit CScannerListRqstMsg(CBaseMsg* received) : CTableMsg(received) {}
    CScannerListRqstMsg(const CScannerListRqstMsg&) = default;
    CScannerListRqstMsg& operator=(const CScannerListRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object
};

class CScannerListRplyMsg : public CTableMsg<CScannerListRplyMsg, MsgTypes::ScannerListRplyMsg> {
public:
    CScannerListRplyMsg() { Clear(); }
    explicit CScannerListRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CScannerListRplyMsg(const CScannerListRplyMsg&) = default;
    CScannerListRplyMsg& operator=(const CScannerListRplyMsg&) = default;

    static const CFieldTable& Fields();

    std::vector<CStringA> Syms; // an empty one cannot travel and is left out
};

// One hit in the binary form: behind the base block a 2-byte presence bitmap
// (7 fields a byte, bit 7 on the last byte), then the present fields with
// prices as PutInt of EncodePrice(price, 14).
class CScannerMsg : public CBaseMsg {
public:
    CScannerMsg() : CBaseMsg(MsgTypes::ScannerMsg) { Binary = true; }
    explicit CScannerMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown) { TransferData(received); }
    CScannerMsg(const CScannerMsg&) = default;
    CScannerMsg& operator=(const CScannerMsg&) = default;
    ~CScannerMsg() override = default;

    // The fields behind the bitmap, by field number.
    static const CBinFieldTable& Fields();
    void Clear();
    // The whole binary frame into `buffer` (at least CBinCode::MaxFrame
    // bytes): its length, or 0 when it would not fit 255 body bytes or the
    // symbol or text holds a character with bit 7 set (nothing to send).
    int QelEncode2(BYTE* buffer);
    // Reads RawMsg from BodyOffset (the argument is not used). False without
    // a binary frame or when a field runs past its end.
    bool QelDecode2(const BYTE* ignored = nullptr);
    // The message travels only in the binary form: the text encoder leaves
    // `frame` empty and writes no field; decoding reads the binary frame
    // (false for anything else: a hit whose feed is unknown is no hit).
    bool QelEncode(CStringA& frame) override
    {
        frame.Empty();
        return true;
    }
    bool QelDecode(const char* text = nullptr) override { return QelDecode2(); }

    CStringA Sym;
    int ByteCode = 127;
    char CharCode = 'E';
    double HighPrice = 0;
    double LowPrice = 0;
    double High52Week = 0;
    double Low52Week = 0;
    CStringA Text;
    int Number = 0;
    BYTE PriceFlags = 0;
    // The presence bitmap of the last binary encoding or decoding.
    BYTE FieldBits[2] = {0, 0};
};
