#include "FrontEnd/Messages/StationConfigMsg.h"

#include "FrontEnd/Messages/FieldText.h"

const CFieldTable& CStationConfigItem::Fields()
{
    using I = CStationConfigItem;
    static const CFieldTable table = {
        FieldString(MsgTags::Key, &I::Key),
        FieldString(MsgTags::Value, &I::Value),
    };
    return table;
}

const CFieldTable& CStationConfigMsg::Fields()
{
    using M = CStationConfigMsg;
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &M::Station),
        FieldUInt(MsgTags::QuoteEntitlement0, &M::QuoteEntitlement0),
        FieldUInt(MsgTags::QuoteEntitlement1, &M::QuoteEntitlement1),
        FieldUInt(MsgTags::QuoteEntitlement2, &M::QuoteEntitlement2),
        FieldUInt(MsgTags::QuoteEntitlement3, &M::QuoteEntitlement3),
        FieldUInt(MsgTags::Features, &M::Features),
        FieldUInt(MsgTags::Features2, &M::Features2),
        FieldUInt(MsgTags::Features3, &M::Features3),
        FieldUInt(MsgTags::Features4, &M::Features4),
        FieldUInt(MsgTags::Features5, &M::Features5),
        FieldUInt(MsgTags::Features6, &M::Features6),
        FieldUInt(MsgTags::Features7, &M::Features7),
        FieldUInt(MsgTags::Features8, &M::Features8),
        FieldBool(MsgTags::Chart, &M::Chart),
        FieldInt(MsgTags::EqQtyLmt, &M::EqQtyLmt),
        FieldDouble(MsgTags::EqDollarLmt, &M::EqDollarLmt).NoEpsilon(),
        FieldInt(MsgTags::SymbolLimit, &M::SymbolLimit),
        FieldUInt(MsgTags::RegionFlags, &M::RegionFlags).SignedText(),
        FieldChar(MsgTags::LiteMode, &M::LiteMode),
        FieldInt(MsgTags::SymbolLimitLite, &M::SymbolLimitLite),
        FieldInt(MsgTags::MaxWndPerType, &M::MaxWndPerType),
        FieldString(MsgTags::ExpireDateScanner, &M::ExpireDateScanner),
        FieldChar(MsgTags::TaxCode, &M::TaxCode),
        FieldString(MsgTags::Name, &M::Name),
        FieldString(MsgTags::Email, &M::Email),
        FieldString(MsgTags::Street, &M::Street),
        FieldString(MsgTags::City, &M::City),
        FieldString(MsgTags::State, &M::State),
        FieldString(MsgTags::ZipCode, &M::ZipCode),
        FieldString(MsgTags::Country, &M::Country),
        FieldString(MsgTags::EqpUserName, &M::EqpUserName),
        FieldString(MsgTags::EqpPassword, &M::EqpPassword),
        FieldString(MsgTags::EqpUserGroup, &M::EqpUserGroup),
        FieldString(MsgTags::EqpIp, &M::EqpIp),
        FieldInt(MsgTags::EqpPort, &M::EqpPort),
        FieldString(MsgTags::BuyBack, &M::BuyBack),
        FieldString(MsgTags::AllowedSym, &M::AllowedSym),
        FieldString(MsgTags::CQGUserName, &M::CQGUserName),
        // The settings follow the fields without list markers, each as its
        // Key and Value fields.
        FieldItems(0, &M::StationConfigItems).Unbracketed().EncodeOnly(),
        // On receipt a 181 starts a setting and a 147 gives the value of the
        // setting just started, once: a 147 before the first 181, or a second
        // one before the next 181, is skipped.
        FieldCustom<M>(MsgTags::Key,
                       {nullptr,
                        +[](M& m, CFieldCursor& in) {
                            if (m.StationConfigItems.GetCount() >= MaxItems)
                                return false;
                            auto* item = new CStationConfigItem;
                            item->Key.Std().assign(in.Value());
                            m.StationConfigItems.Add(item);
                            m.m_current = m.StationConfigItems.GetCount() - 1;
                            return true;
                        },
                        +[](M& m) { m.m_current = -1; }}),
        FieldCustom<M>(MsgTags::Value, {nullptr, +[](M& m, CFieldCursor& in) {
                                            if (m.m_current >= 0) {
                                                m.StationConfigItems.At(m.m_current)->Value.Std().assign(in.Value());
                                                m.m_current = -1;
                                            }
                                            return true;
                                        }}),
    };
    return table;
}

static constexpr CBodyOptions StationConfigCodec{.compressible = true};

bool CStationConfigMsg::QelEncode(CStringA& frame)
{
    if (Object.IsEmpty())
        Object = Station + "-S";
    return EncodeMessage(frame, *this, StationConfigCodec);
}

bool CStationConfigMsg::QelDecode(const char*)
{
    m_current = -1;
    return DecodeMessage(*this, StationConfigCodec);
}

CStringA CStationConfigMsg::ToString() const
{
    return FieldsText(Fields(), *this);
}
