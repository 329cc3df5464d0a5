// Book messages: the depth of book of one symbol from one book source.
//
// CBookRqstMsg asks for (or ends) a book, CBookRplyMsg answers with a
// snapshot of packed CBookItem records behind "25=n~", and CBookUpdateMsg
// carries one change of one entry, pushed on every change: as a text frame
// with a binary tail or as a binary frame that leaves symbol, book source
// and display type to its Object "symbol@source-type".
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"
#include "FrontEnd/Messages/BinFields.h"

#include <string>

// One entry of a book snapshot, a record of its own length (one byte, so at
// most 255 bytes) and 16 bits of presence flags; its price travels with the
// reply's price display code.
class CBookItem {
public:
    static constexpr int Header = 4; // length, flag area length 2, flags

    CBookItem() = default;
    explicit CBookItem(const CBookItem* other)
    {
        if (other)
            *this = *other;
    }
    CBookItem(const CBookItem&) = default;
    CBookItem& operator=(const CBookItem&) = default;
    CBookItem& operator=(const CBookItem* other)
    {
        if (other)
            *this = *other;
        return *this;
    }
    virtual ~CBookItem() = default;

    // Appends the record and returns its length; -1 (nothing appended) when
    // it would be longer than its length byte can say.
    int QelEncode(std::string& out, int priceDisplay) const;
    int QelEncode(CStringA& out, int priceDisplay) const { return QelEncode(out.Std(), priceDisplay); }
    // Reads the record at `p` (never past `end`) and returns its length byte;
    // -1 when it is shorter than its header, runs past `end` or holds a
    // field that runs past its own end.
    int QelDecode(const BYTE* p, const BYTE* end, int priceDisplay);
    int QelEncodeText(CStringA&) const { return 0; }

    static const CBinFieldTable& Fields();

    char Side = 0; // 'S' the sell side, anything else the buy side
    int Size = 0;
    double Price = 0;
    CStringA Time;   // "HHMMSS"
    CStringA Origin; // the entry's book source; empty: the reply's
    CStringA TextB;
    int Number = -1;
};

class CBookRqstMsg : public CTableMsg<CBookRqstMsg, MsgTypes::BookRqstMsg> {
public:
    CBookRqstMsg() { Clear(); }
    explicit CBookRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CBookRqstMsg(const CBookRqstMsg&) = default;
    CBookRqstMsg& operator=(const CBookRqstMsg&) = default;

    static const CFieldTable& Fields();

    CStringA Origin; // the book source
    CStringA Sym;
    bool SnapQuote = false;
    int Registering = 2; // 1 subscribe, 0 end, 2 neither
    int DisplayType = 0;
};

class CBookRplyMsg : public CTableMsg<CBookRplyMsg, MsgTypes::BookRplyMsg, qel::codec::Compressible> {
public:
    // Entries are refused beyond this many per reply.
    static constexpr int MaxItems = 100000;

    CBookRplyMsg()
    {
        Clear();
        Compressed = true;
    }
    explicit CBookRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CBookRplyMsg(const CBookRplyMsg&) = delete;
    CBookRplyMsg& operator=(const CBookRplyMsg&) = delete;

    static const CFieldTable& Fields();
    // Lowers PriceDisplay where an entry's price would not fit 32 bits.
    // False also when an entry is longer than 255 bytes.
    void PrepareEncode();
    bool QelEncodeText(CStringA&) { return true; }

    void AddBookItem(CBookItem* item) { Items.Add(item); } // takes ownership
    int GetBookItemCount() const { return Items.GetCount(); }
    CBookItem* GetFirstBookItem() const { return Items.GetFirst(); }
    CBookItem* GetNextBookItem() const { return Items.GetNext(); }

    int QuoteEntitlement0 = 127; // the quote feed number
    CStringA Origin;
    CStringA Sym;
    int DisplayType = 0;
    int PriceDisplay = 14; // of every entry
    CStringA Underlying;
    CItemList<CBookItem> Items;
};

// The members of a book update; Clear puts back these initializers.
struct CBookUpdateFields {
    int ExchangeId = 127; // the quote feed number
    char Action = 0;      // 'A', 'C', 'U' add or change, 'D' delete, 'X' clear
    CStringA Sym;
    char Side = 0;
    int Size = 0;
    double Price = 0;
    CStringA Time;   // "HHMMSS"
    CStringA Origin; // the book source
    int PriceDisplay = 14;
    int DisplayType = 0;
    CStringA Text;
    int Number = -1; // the entry; not in the text frame
    // The binary frame leaves symbol, source and type to the Object; its
    // decoder sets it by whether the frame carried any of them.
    int KeyInObject = 1;
    BYTE Bitmap[2] = {}; // the presence bits of the last encode or decode
};

class CBookUpdateMsg : public CBaseMsg, public CBookUpdateFields {
public:
    CBookUpdateMsg() : CBaseMsg(MsgTypes::BookUpdateMsg) { Binary = true; }
    explicit CBookUpdateMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown) { TransferData(received); }
    CBookUpdateMsg(const CBookUpdateMsg&) = default;
    CBookUpdateMsg& operator=(const CBookUpdateMsg&) = default;
    ~CBookUpdateMsg() override = default;

    // The members back to their initializers one by one; strings keep their
    // buffers.
    void Clear();

    // Text frame with a binary tail. An empty Object is first set to
    // "symbol@source-type" (as QelEncode2 does).
    bool QelEncode(CStringA& frame) override;
    // A binary frame (first byte '2') goes to QelDecode2.
    bool QelDecode(const char* text = nullptr) override;
    using CBaseMsg::QelEncode2;
    // The binary frame into `buffer` (at least 258 bytes); its length or 0.
    int QelEncode2(void* buffer, int size = CBinCode::MaxFrame);
    // Reads the binary frame; an action left out is 'C', a side 'B', and an
    // empty symbol is taken with source and type from the Object.
    bool QelDecode2();
    bool QelEncodeText(CStringA&) { return true; }

    static const CBinFieldTable& TextFields();
    static const CBinFieldTable& BinaryFields();

private:
    void Prepare();
    bool DecodeText();
};
