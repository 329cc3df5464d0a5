// The readable line of an execution report. The event is chosen by the
// report's reasons; the texts of codes and prices are the order field texts
// of the protocol utilities. Numbers go through the locale-free conversions,
// so the line reads the same under any user locale.
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/protocol/Price.h"
#include "FrontEnd/Messages/ExchMsg.h"

namespace {

void AppendInt(CStringA& line, long long v)
{
    qel::fields::AppendInt(line.Std(), v);
}

// "%.10lg" / "%.15lg" of the value plus 1e-15, 0 staying 0.
void AppendNumber(CStringA& line, double v, Precision p)
{
    qel::fields::AppendDouble(line.Std(), v != 0.0 ? v + 1e-15 : v, p);
}

// Pieces are joined by one blank; the instrument prefixes ("FOREX: ")
// already end in one.
void Separate(CStringA& line)
{
    if (!line.IsEmpty() && line[line.GetLength() - 1] != ' ')
        line += ' ';
}

CStringA SymbolText(const CExchMsg& m)
{
    return m.Instrument == 'O' ? OptionsSymDesc(m.Sym, m.Underlying, m.Maturity, m.StrikePrice, m.PutCall) : m.Sym;
}

CStringA OrderPriceText(const CExchMsg& m)
{
    return ToString(static_cast<PriceTypes>(m.PriceType), m.LmtPrice, m.StpPrice, true, m.Discretion, m.PegDiff,
                    m.ExecInst, 0, 0, 0, 0);
}

// " " after the price, the currency unless it is dollars, the time in force
// and the execution instructions, of the current or the previous terms.
CStringA TermsTail(const CExchMsg& m, bool current)
{
    CStringA tail = " ";
    if (!m.Currency.IsEmpty() && m.Currency != "USD")
        tail += m.Currency + " ";
    tail += TifCodeToString(current ? m.Tif : m.OldTif, 0, 0);
    const CStringA& execInst = current ? m.ExecInst : m.OldExecInst;
    if (!execInst.IsEmpty())
        tail += " " + ExecInstCodeToString(execInst);
    return tail;
}

// " (acct-seq)", or " (acct-seq-dbs)" when the report's own DbsNo is set.
CStringA References(const CStringA& acct, int seqNo, int dbsNo)
{
    CStringA refs = " (" + acct + "-";
    AppendInt(refs, seqNo);
    if (dbsNo != 0) {
        refs += '-';
        AppendInt(refs, dbsNo);
    }
    refs += ')';
    return refs;
}

} // namespace

CStringA CExchMsg::FormatBasicInfo(bool orderView, bool current, bool execution) const
{
    CStringA phrase = orderView ? OrderSideCodeToString(Side) : TradeSideCodeToString(Side);
    phrase += ' ';
    AppendInt(phrase, execution ? ExecQty : (current ? Qty : OldQty));
    phrase += " " + SymbolText(*this) + " ";
    // The current prices also stand for the previous terms.
    phrase += orderView ? OrderPriceText(*this) : ToString(ExecPrice, false, 10);
    return phrase + TermsTail(*this, current);
}

CStringA CExchMsg::FormatLog(bool withRefs) const
{
    const CStringA refs = withRefs ? References(Acct, SeqNo, DbsNo) : CStringA();
    const CStringA oldRefs = withRefs ? References(Acct, OldSeqNo, DbsNo) : CStringA();

    CStringA line;
    switch (Instrument) {
    case 'B': line = "LOCATE: "; break;
    case 'F': line = "FUTURES: "; break;
    case 'X': line = "FOREX: "; break;
    default: break;
    }
    if (PossDupe)
        line = "POSS DUPE";
    if (!Text.IsEmpty()) {
        Separate(line);
        line += Text;
        if (Text.Right(1) != ":")
            line += ':';
    }

    // A FIX report is one fixed phrase and nothing else.
    if (IsReason(MsgReasons::Fix)) {
        Separate(line);
        line += OrderSideCodeToString(Side);
        line += ' ';
        AppendInt(line, Qty);
        line += " " + OptionsSymDesc(Sym, Underlying, Maturity, StrikePrice, PutCall);
        line += " " + ToString(static_cast<PriceTypes>(PriceType), LmtPrice, StpPrice, true, 0, 0, "", 0, 0, 0, 0);
        line += " LVS ";
        AppendInt(line, LvsQty);
        line += " LastQty/Px=";
        AppendInt(line, ExecQty);
        line += '/';
        AppendNumber(line, ExecPrice, Precision::G10);
        line += ", CumQty/AvgPx=";
        AppendInt(line, CumExecQty);
        line += '/';
        AppendNumber(line, AvgExecPrice, Precision::G15);
        line += ", )Acct=" + Acct + ", ClOrdId=" + ClOrdId + ", Orig=" + OldClOrdId + ", Status=";
        line += ToString(static_cast<OrderStatus>(Status));
        return line;
    }

    if (IsReason(MsgReasons::OrderConfirm)) {
        Separate(line);
        line += "ORDER CONFIRM:";
    }
    Separate(line);

    const CStringA order = FormatBasicInfo(true, true, false);
    if (IsReason(MsgReasons::Trade)) {
        line += TradeSideCodeToString(Side);
        line += ' ';
        AppendInt(line, ExecQty);
        line += " " + SymbolText(*this) + " " + ToString(ExecPrice, false, 10) + " ON " + OrderPriceText(*this);
        line += TermsTail(*this, true);
        if (LvsQty > 0) {
            line += " LVS ";
            AppendInt(line, LvsQty);
        }
        line += refs;
    } else if (IsReason(MsgReasons::UrStpd)) {
        if (GenericPrice < 0)
            line += "AT OPG ";
        else if (GenericPrice > 0)
            line += "AT " + ToString(GenericPrice, false, 10) + " ";
        line += order + refs;
    } else if (IsReason(MsgReasons::UrOut)) {
        line += order;
        if (UrOutQty > 0) {
            line += " UROUT ";
            AppendInt(line, UrOutQty);
        }
        if (LvsQty > 0) {
            line += " LVS ";
            AppendInt(line, LvsQty);
        }
        line += oldRefs;
    } else if (IsReason(MsgReasons::Tltc)) {
        line += "CXL " + order + refs;
    } else if (IsReason(MsgReasons::BustedTrade)) {
        line += FormatBasicInfo(false, true, true) + refs;
    } else if (IsReason(MsgReasons::Reject)) {
        // The exchange message type says what was rejected: 2 the order,
        // 3 and 4 a cancel (4 with the leaves), 5 a replace (new terms,
        // then the cancelled old ones).
        switch (ExchMsgType) {
        case 3: line += "CXL " + order + refs; break;
        case 4:
            line += "CXL " + order + " LVS ";
            AppendInt(line, LvsQty);
            line += refs;
            break;
        case 5: line += order + refs + "CXL " + FormatBasicInfo(true, false, false) + oldRefs; break;
        default: line += order + refs; break;
        }
    } else if (IsReason(MsgReasons::Corrected)) {
        line += ToString(GenericPrice, false, 10) + " " + FormatBasicInfo(true, true, true) + refs;
    } else {
        if (GenericPrice > 0)
            line += ToString(GenericPrice, false, 10) + " ";
        line += order + refs;
    }
    return line;
}
