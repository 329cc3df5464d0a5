#include "FrontEnd/Messages/StationConfigMsg.h"

#include "FrontEnd/Messages/FieldText.h"
#include "FrontEnd/Messages/StationRows.h"

#include <utility>
#include <vector>

using namespace qel::stations;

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
    static const CFieldTable table = [] {
        std::vector<CFieldDef> rows = {
            FieldString(MsgTags::Station, OwnMember<M>(&M::Station)),
        };
        AddEntitlementRows<M>(rows, false);
        rows.insert(rows.end(), {
            FieldBool(MsgTags::Chart, OwnMember<M>(&M::Chart)),
            FieldInt(MsgTags::EqQtyLmt, &M::EqQtyLmt),
            FieldDouble(MsgTags::EqDollarLmt, &M::EqDollarLmt).NoEpsilon(),
            FieldInt(MsgTags::SymbolLimit, OwnMember<M>(&M::SymbolLimit)),
            FieldUInt(MsgTags::RegionFlags, OwnMember<M>(&M::RegionFlags)).SignedText(),
            FieldChar(MsgTags::LiteMode, OwnMember<M>(&M::LiteMode)),
            FieldInt(MsgTags::SymbolLimitLite, OwnMember<M>(&M::SymbolLimitLite)),
            FieldInt(MsgTags::MaxWndPerType, OwnMember<M>(&M::MaxWndPerType)),
            FieldString(MsgTags::ExpireDateScanner, OwnMember<M>(&M::ExpireDateScanner)),
            FieldChar(MsgTags::TaxCode, OwnMember<M>(&M::TaxCode)),
        });
        AddAddressRows<M>(rows);
        AddEqpRows<M>(rows);
        rows.insert(rows.end(), {
            FieldString(MsgTags::BuyBack, OwnMember<M>(&M::BuyBack)),
            FieldString(MsgTags::AllowedSym, OwnMember<M>(&M::AllowedSym)),
            FieldString(MsgTags::CQGUserName, OwnMember<M>(&M::CQGUserName)),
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
        });
        return CFieldTable(std::move(rows));
    }();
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
