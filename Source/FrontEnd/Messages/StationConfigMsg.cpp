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
    using R = OwnRows<M>;
    static const CFieldTable table = [] {
        std::vector<CFieldDef> rows = {
            R::String(MsgTags::Station, &M::Station),
        };
        AddEntitlementRows<M>(rows, false);
        rows.insert(rows.end(), {
            R::Bool(MsgTags::Chart, &M::Chart),
            FieldInt(MsgTags::EqQtyLmt, &M::EqQtyLmt),
            FieldDouble(MsgTags::EqDollarLmt, &M::EqDollarLmt).NoEpsilon(),
            R::Int(MsgTags::SymbolLimit, &M::SymbolLimit),
            R::UInt(MsgTags::RegionFlags, &M::RegionFlags).SignedText(),
            R::Char(MsgTags::LiteMode, &M::LiteMode),
            R::Int(MsgTags::SymbolLimitLite, &M::SymbolLimitLite),
            R::Int(MsgTags::MaxWndPerType, &M::MaxWndPerType),
            R::String(MsgTags::ExpireDateScanner, &M::ExpireDateScanner),
            R::Char(MsgTags::TaxCode, &M::TaxCode),
        });
        AddAddressRows<M>(rows);
        AddEqpRows<M>(rows);
        rows.insert(rows.end(), {
            R::String(MsgTags::BuyBack, &M::BuyBack),
            R::String(MsgTags::AllowedSym, &M::AllowedSym),
            R::String(MsgTags::CQGUserName, &M::CQGUserName),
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

void CStationConfigMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = Station + "-S";
}

void CStationConfigMsg::PrepareDecode()
{
    m_current = -1;
}

CStringA CStationConfigMsg::ToString() const
{
    return FieldsText(Fields(), *this);
}
