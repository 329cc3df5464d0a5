// The readable one-line text of an order message, as the activity log and
// the order windows show it. Traders read these lines: every blank and
// parenthesis is part of the form.
#include "FrontEnd/Messages/OrderMsgs.h"

#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"

namespace {

// OrderFlags bits the line reads.
constexpr int LocatedFlag = 0x2;
constexpr int AlgoFlag = 0x4000;
constexpr int CoverFlag = 0x10000;
// OrderFlags2 bits.
constexpr int ComplexFlag2 = 0x8;
constexpr int VopFlag2 = 0x400000;

bool IsOption(const COrderMsg& m)
{
    return m.Instrument == 'O';
}

// Tests the bit alone, whatever the instrument. SymText and AppendPrefixes check for an option as
// well; the leg count in FormatLog does not.
bool IsComplex(const COrderMsg& m)
{
    return (m.OrderFlags2 & ComplexFlag2) != 0;
}

CStringA DestText(const COrderMsg& m)
{
    // Dest "ABC" with broker "XY" gives "ABC-XY"; without a broker there is no dash.
    if (m.ExecBroker.IsEmpty())
        return m.Dest;
    return m.Dest + "-" + m.ExecBroker;
}

CStringA SymText(const COrderMsg& m)
{
    // Only a single-contract option is described by underlying, maturity, strike and put or call.
    // A complex one keeps its Sym, since these members hold just one contract.
    if (IsOption(m) && !IsComplex(m))
        return OptionsSymDesc(m.Sym, m.Underlying, m.Maturity, m.StrikePrice, m.PutCall);
    return m.Sym;
}

CStringA PriceText(const COrderMsg& m)
{
    const PriceTypes type = static_cast<PriceTypes>(m.PriceType);
    // For an option the peg difference and both trailing values go in as 0, so the price text
    // leaves them out even when the order holds them.
    if (IsOption(m))
        return ToString(type, m.LmtPrice, m.StpPrice, true, m.Discretion, 0, m.ExecInst, m.OrderFlags, 0, 0, 0);
    return ToString(type, m.LmtPrice, m.StpPrice, true, m.Discretion, m.PegDiff, m.ExecInst, m.OrderFlags,
                    m.TrailAmt, m.TrailInc, 0);
}

// The order as it was, whatever the instrument. The current OrderFlags are
// the only flags an order carries.
CStringA OldPriceText(const COrderMsg& m)
{
    return ToString(static_cast<PriceTypes>(m.OldPriceType), m.OldLmtPrice, m.OldStpPrice, true, m.OldDiscretion,
                    m.OldPegDiff, m.OldExecInst, m.OrderFlags, m.OldTrailAmt, m.OldTrailInc, 0);
}

void AppendTail(CStringA& line, const COrderMsg& m)
{
    // The currency brings its own trailing blank and the later parts a leading one, so a part left
    // out leaves no double blank: "CAD" gives " CAD " before the time in force, while "USD" or an
    // empty currency gives " ".
    line += " ";
    if (!m.Currency.IsEmpty() && m.Currency != "USD")
        line += m.Currency + " ";
    line += TifCodeToString(m.Tif, m.OrderFlags, 0);
    if (!m.GoodTilDate.IsEmpty())
        line += " " + m.GoodTilDate;
    if (!m.ExecInst.IsEmpty())
        line += " " + ExecInstCodeToString(m.ExecInst);
}

// The old part shows no currency.
void AppendOldTail(CStringA& line, const COrderMsg& m)
{
    line += " ";
    line += TifCodeToString(m.OldTif, m.OrderFlags, 0);
    if (!m.OldGoodTilDate.IsEmpty())
        line += " " + m.OldGoodTilDate;
    if (!m.OldExecInst.IsEmpty())
        line += " " + ExecInstCodeToString(m.OldExecInst);
}

void AppendIds(CStringA& line, const COrderMsg& m)
{
    // Acct "A1", SeqNo 12 and DbsNo 3 end in "A1-12-3)"; with DbsNo 0 the last part goes and
    // "A1-12)" is left.
    if (m.DbsNo != 0)
        line.AppendFormat(" (%s, %s-%d-%d)", DestText(m), m.Acct, m.SeqNo, m.DbsNo);
    else
        line.AppendFormat(" (%s, %s-%d)", DestText(m), m.Acct, m.SeqNo);
}

void AppendPrefixes(CStringA& line, const COrderMsg& m)
{
    // Prefixes add up in this fixed order, each with its own trailing blank, so the side can
    // follow directly.
    if (!m.BasketName.IsEmpty())
        line += "BASKET: ";
    switch (m.Instrument) {
    case 'B': line += "LOCATE: "; break;
    case 'F': line += "FUTURES: "; break;
    case 'X': line += "FOREX: "; break;
    case 'O':
        if (IsComplex(m))
            line += "COMPLEX OPT: ";
        break;
    default: break;
    }
    if (m.OrderFlags2 & VopFlag2)
        line += "VOP: ";
    if (m.PossDupe)
        line += "POSS DUPE ";
    if (m.Source == 'I')
        line += "OCO: ";
    else if (m.Source == 'L')
        line += "AUTO LIQ: ";
    if (m.IsReason(MsgReasons::WashTrades))
        line += "WASH TRADES: ";
}

} // namespace

// Builds the line in three steps: prefixes, a body chosen by the first reason that matches, then
// the locate and algorithm notes. With none of the listed reasons the body stays empty, but
// prefixes and notes are still written.
CStringA COrderMsg::FormatLog(bool withIds) const
{
    CStringA line;
    line.Preallocate(256);
    AppendPrefixes(line, *this);

    const char* side = OrderSideCodeToString(Side);
    if (IsReason(MsgReasons::Create)) {
        if (IsOption(*this)) {
            line.AppendFormat("%s %d %s %s", side, Qty, SymText(*this), PriceText(*this));
        } else {
            // The && binds before the ?:, so COVER needs both side 'B' and the flag. Either text
            // carries the blanks around it, which is why the format has none between side and
            // quantity.
            const char* cover = Side == 'B' && (OrderFlags & CoverFlag) ? " COVER " : " ";
            line.AppendFormat("%s%s%d %s %s", side, cover, Qty, Sym, PriceText(*this));
        }
        AppendTail(line, *this);
        if (IsComplex(*this))
            line.AppendFormat(" (%d LEGS)", LegList.GetCount());
        if (withIds)
            AppendIds(line, *this);
    } else if (IsReason(MsgReasons::Cancel)) {
        // A cancel writes its ids in its own form: OldAcct, its own SeqNo, then the OldSeqNo
        // behind RE.
        line.AppendFormat("CXL %s %d %s %s", side, Qty, SymText(*this), PriceText(*this));
        AppendTail(line, *this);
        if (withIds)
            line.AppendFormat(" (%s, %s %d, RE %d)", DestText(*this), OldAcct, SeqNo, OldSeqNo);
    } else if (IsReason(MsgReasons::Status)) {
        line.AppendFormat("REPORT STATUS %s %d %s %s", side, Qty, SymText(*this), PriceText(*this));
        AppendTail(line, *this);
        if (withIds)
            AppendIds(line, *this);
    } else if (IsReason(MsgReasons::Replace) || IsReason(MsgReasons::QtyReduction)) {
        // A change names both orders whatever withIds says.
        const CStringA sym = SymText(*this);
        line.AppendFormat("%s %d %s %s", side, Qty, sym, PriceText(*this));
        AppendTail(line, *this);
        // Spelled out here because " CXL " must close the new order's half; its trailing blank
        // separates the old half.
        if (DbsNo != 0)
            line.AppendFormat(" (%s, %s-%d-%d) CXL ", DestText(*this), Acct, SeqNo, DbsNo);
        else
            line.AppendFormat(" (%s, %s-%d) CXL ", DestText(*this), Acct, SeqNo);
        // Side and symbol are repeated from the new half; quantity, price and tail come from the
        // Old members.
        line.AppendFormat("%s %d %s %s", side, OldQty, sym, OldPriceText(*this));
        AppendOldTail(line, *this);
        if (DbsNo != 0)
            line.AppendFormat(" (%s-%d-%d)", OldAcct, OldSeqNo, DbsNo);
        else
            line.AppendFormat(" (%s-%d)", OldAcct, OldSeqNo);
    }

    // Added after any body. Broker "XY" with LocateQty 0 gives " (LOCATED: XY)"; with 500 it
    // becomes " (LOCATED: XY 500 SHARES", then the time and the closing parenthesis.
    if (OrderFlags & LocatedFlag) {
        line += " (LOCATED: " + LocateBroker;
        if (LocateQty > 0)
            line.AppendFormat(" %d SHARES %s", LocateQty, ToTimeDisplay(LocateTime));
        line += ")";
    }
    if (OrderFlags & AlgoFlag)
        line += " (AOE-" + Strategy + ")";
    return line;
}
