/*
 * Turns one exchange alert into a packed binary record behind the text routing part and back. A
 * single field table drives both directions, and the bits of PriceFlags decide which prices are
 * written.
 */
#include "FrontEnd/Messages/AlertMsg.h"

#include "FrontEnd/Messages/ExchAlertMsgs.h"

namespace {

// Both directions must use this same form, since no length on the wire would reveal a mismatch.
constexpr CBinRecordForm AlertForm{.lengthBytes = 0, .maskBytes = 4};

} // namespace

const CBinFieldTable& CAlert2Msg::Fields()
{
    using M = CAlert2Msg;
    using R = BinRows<M>;
    // Prices travel when their bit of PriceFlags says they hold a value.
    auto valid = [](BYTE bit) { return R::Any<&M::PriceFlags>(bit); };
    // Setting a price is not enough to send it: Price3 = 12.5 with bit 0x04 of PriceFlags clear
    // stays behind.
    static const CBinFieldTable table = ExchAlertFields<M>(
        valid(HighValid), valid(LowValid),
        CountedBytesField<M, &M::FlagBytes>(18),
        R::Field<&M::SourceCode>(19, BinForm::Byte).Always(),
        R::Field<&M::Price3>(20, BinForm::Price).When(valid(Price3Valid)),
        CountedBytesField<M, &M::PriceFlags>(21),
        R::Field<&M::Text1>(22, BinForm::ShortString),
        R::Field<&M::Text2>(23, BinForm::ShortString),
        R::Field<&M::Char3>(24, BinForm::Byte),
        R::Field<&M::Char4>(25, BinForm::Byte),
        R::Field<&M::Price4>(26, BinForm::Price).When(valid(Price4Valid)),
        R::Field<&M::Price5>(27, BinForm::Price).When(valid(Price5Valid)),
        R::Field<&M::Number4>(28, BinForm::Int32).When(R::NonNegative()),
        R::Field<&M::Price6>(29, BinForm::Price).When(valid(Price6Valid)),
        R::Field<&M::Price7>(30, BinForm::Price).When(valid(Price7Valid)),
        R::Field<&M::Number5>(31, BinForm::Int32));
    return table;
}

bool CAlert2Msg::QelEncode(CStringA& frame)
{
    // The default is stored in the message itself, so Object still reads "-ALERT-" after the call.
    if (Object.IsEmpty())
        Object = "-ALERT-";
    return EncodeRecordBody(*this, frame, PriceDisplay, AlertForm);
}

bool CAlert2Msg::QelDecode(const char*)
{
    // This Clear resets just the CAlert2Data fields. The frame and the routing values, which the
    // decode still needs, stay.
    Clear();
    return DecodeRecordBody(*this, PriceDisplay, AlertForm);
}
