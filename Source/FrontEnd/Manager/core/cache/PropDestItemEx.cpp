/*
 * Resets, copies and converts a destination's local order defaults to and from one line of tagged
 * text. Encode and Decode share one set of tag numbers, so a tag changed in one must change in the
 * other, and lines already stored depend on them too. Of the base class's fields only Dest and the
 * instrument type travel in the text; the rest come from the received destination. The instrument
 * type is split over two fields that SetInstrumentType and InstrumentType keep in step.
 */
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"

#include "FrontEnd/Manager/core/cache/TaggedText.h"
#include "Platform/Core/Convert.h"

using namespace qel::tagged;

void CPropDestItemEx::Clear()
{
    CPropDestItem::Clear();
    Dest.Empty();
    Description.Empty();
    RealDest.Empty();
    OrderTime.Empty();
    DestType.Empty();
    Currency.Empty();
    Type = Instrument = 0;
    WideInstrument = 0;
    Flags = Region = 0;
    Account = L"*";
    Tif = L"*";
    MinQty = 0;
    DisplayQty = -1;
    SweepReserve = false;
    PegType = 0;
    PegDiff = 0;
    PegLmtBase.Empty();
    PegLmtInc = 0;
    PriceDisc = 0;
    AllDisc = false;
    KeepOnBook = false;
    View = true;
}

// The base fields must come first: CopyBaseFields sets WideInstrument to 0, which would wipe a
// wide type copied before it.
void CPropDestItemEx::Assign(const CPropDestItemEx& src)
{
    if (&src == this)
        return;
    CopyBaseFields(src);
    WideInstrument = src.WideInstrument;
    Account = src.Account;
    Tif = src.Tif;
    MinQty = src.MinQty;
    DisplayQty = src.DisplayQty;
    SweepReserve = src.SweepReserve;
    PegType = src.PegType;
    PegDiff = src.PegDiff;
    PegLmtBase = src.PegLmtBase;
    PegLmtInc = src.PegLmtInc;
    PriceDisc = src.PriceDisc;
    AllDisc = src.AllDisc;
    KeepOnBook = src.KeepOnBook;
    View = src.View;
}

// At most one of the two fields is nonzero afterwards: 0x45 goes into Instrument, while 0x20AC
// leaves Instrument 0 and goes into WideInstrument.
void CPropDestItemEx::SetInstrumentType(wchar_t type)
{
    const bool narrow = static_cast<unsigned>(type) <= 0xFF;
    Instrument = narrow ? static_cast<char>(type) : 0;
    WideInstrument = narrow ? 0 : type;
}

CString CPropDestItemEx::Encode() const
{
    CString text;
    // The fields are written grouped by kind, not by number; Decode goes by the tag, so their
    // order in the line carries no meaning.
    AppendText(text, 1, qel::AnsiToWide(Dest.GetString()));
    AppendText(text, 3, Account);
    AppendText(text, 4, Tif);
    AppendText(text, 11, PegLmtBase);
    AppendChar(text, 2, InstrumentType());
    AppendChar(text, 9, PegType);
    AppendDouble(text, 10, PegDiff);
    AppendDouble(text, 12, PegLmtInc);
    AppendDouble(text, 13, PriceDisc);
    AppendInt(text, 5, MinQty);
    AppendInt(text, 6, DisplayQty);
    AppendInt(text, 8, SweepReserve);
    AppendInt(text, 14, AllDisc);
    AppendInt(text, 15, KeepOnBook);
    AppendInt(text, 16, View);
    return text;
}

bool CPropDestItemEx::Decode(const wchar_t* text)
{
    return ForEachField(text, [this](int tag, const CString& value) {
        switch (tag) {
        case 1: Dest = qel::WideToAnsi(value.GetString()); break;
        case 3: Account = value; break;
        case 4: Tif = value; break;
        case 11: PegLmtBase = value; break;
        case 2: SetInstrumentType(value[0]); break;
        case 9: PegType = value[0]; break;
        case 5: MinQty = ReadInt(value); break;
        case 6: DisplayQty = ReadInt(value); break;
        case 8: SweepReserve = ReadInt(value) != 0; break;
        case 14: AllDisc = ReadInt(value) != 0; break;
        case 15: KeepOnBook = ReadInt(value) != 0; break;
        case 16: View = ReadInt(value) != 0; break;
        case 10: PegDiff = ReadDouble(value); break;
        case 12: PegLmtInc = ReadDouble(value); break;
        case 13: PriceDisc = ReadDouble(value); break;
        // An unknown tag is passed over without stopping the reading, so a line with additional
        // fields still loads the ones known here.
        default: break;
        }
    });
}
