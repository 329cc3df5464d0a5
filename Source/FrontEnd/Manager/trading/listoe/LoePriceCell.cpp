/*
 * Turns a row's price kind and offset into the text the grid draws. On each draw the cell resets
 * its row colour, recomputes the price text from the kind, the permissions and the live quote, and
 * then adds the destination or stop type. The PriceAsNum setting chooses between a keyword with
 * its offset and the number it stands for. Typed text goes the other way, through a keyword search
 * that yields the kind. The quote, view and permission flags are public fields that must be filled
 * in from outside.
 */
#include "FrontEnd/Manager/trading/listoe/LoePriceCell.h"

#include <cmath>
#include <utility>

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/trading/listoe/LoeView.h"
#include "FrontEnd/Manager/trading/orders/OrderPriceText.h"
#include "Platform/Gui/Resource.h"

IMPLEMENT_DYNCREATE(CLoePriceCell, CGridCell)
QEL_USE_RESOURCES(LoeStrings);

namespace {

// Offsets are sums of decimal steps and may miss zero by a rounding error: 0.1 + 0.2 - 0.3 leaves
// about 5.6e-17, which must not show as an offset.
constexpr double Tolerance = 1e-10;

// Per kind: the keyword, its plus and minus formats, and whether the
// number needs the level-2 permission (else level 1).
struct KindTexts {
    UINT keyword;
    UINT plus;
    UINT minus;
    bool level2;
};

// Null for kinds without a keyword (none, fixed and plain), so callers also use it to test for a
// keyword kind. The tables are static, and the pointer stays valid.
const KindTexts* TextsOf(int kind)
{
    static const KindTexts last{2702, 5032, 5033, false}, bid{2703, 5034, 5035, true}, ask{2704, 5036, 5037, true},
        yclo{2705, 5038, 5039, false}, opn{5042, 5040, 5041, false}, high{5045, 5043, 5044, false},
        low{5048, 5046, 5047, false}, opb{2706, 5049, 5050, false}, opa{2707, 5051, 5052, false};
    switch (kind) {
    case LoeLast: return &last;
    case LoeBid: return &bid;
    case LoeAsk: return &ask;
    case LoeYClo: return &yclo;
    case LoeOpn: return &opn;
    case LoeHigh: return &high;
    case LoeLow: return &low;
    case LoeOpB: return &opb;
    case LoeOpA: return &opa;
    default: return nullptr;
    }
}

// The two opening kinds give 0 here because their price is not in the quote; OpeningText finds it
// in the cache.
double QuoteField(const CQuoteInfo& quote, int kind)
{
    switch (kind) {
    case LoeLast: return quote.LastPrice;
    case LoeBid: return quote.BidPrice;
    case LoeAsk: return quote.AskPrice;
    case LoeYClo: return quote.ClosePrice;
    case LoeOpn: return quote.OpenPrice;
    case LoeHigh: return quote.HighPrice;
    case LoeLow: return quote.LowPrice;
    default: return 0;
    }
}

// The format resource must hold exactly one string placeholder, as Format cannot check its
// arguments.
CString Filled(UINT format, const CString& value)
{
    CString text;
    text.Format(LoadResString(format).GetString(), value.GetString());
    return text;
}

} // namespace

int LoePriceKindFromText(const CString& text)
{
    if (HasNoPriceTypeWord(text) == false)
        return LoePlain;
    static const std::pair<UINT, int> keywords[] = {{2834, LoeLast}, {2836, LoeBid}, {2837, LoeAsk},
                                                    {3059, LoeYClo}, {3060, LoeOpn}, {2838, LoeHigh},
                                                    {2839, LoeLow},  {3061, LoeOpB}, {3062, LoeOpA}};
    // Table order decides, not the position in the text, and the search is case-sensitive. "(Ask)
    // + 0.02" passes Last and Bid and stops at LoeAsk; "12.50" matches nothing and becomes
    // LoeFixed.
    for (const auto& [id, kind] : keywords) {
        if (text.Find(LoadResString(id)) >= 0)
            return kind;
    }
    return LoeFixed;
}

CString LoePriceKeyword(int kind)
{
    const KindTexts* texts = TextsOf(kind);
    return texts != nullptr ? LoadResString(texts->keyword) : CString();
}

CString LoeKeywordText(int kind, double offset)
{
    const KindTexts* texts = TextsOf(kind);
    if (texts == nullptr)
        return CString();
    if (offset > Tolerance)
        return Filled(texts->plus, DoubleToString(offset, false));
    // The minus format brings its own sign, so the number goes in without one: -0.02 is passed as
    // 0.02.
    if (offset < -Tolerance)
        return Filled(texts->minus, DoubleToString(std::fabs(offset), false));
    return LoadResString(texts->keyword);
}

// False without a quote, so a true result also allows m_pQuote to be dereferenced. Exchange id 127
// passes without an access check.
bool CLoePriceCell::QuotePermitted(const CGlobal& global) const
{
    return m_pQuote != nullptr &&
           (m_pQuote->ExchangeId == 127 || global.StationCfg.GetExchangeAccess(m_pQuote->ExchangeId));
}

CString CLoePriceCell::NumberText(const CGlobal& global) const
{
    // Needs a successful QuotePermitted call first, since the quote is not tested here. A bid of
    // 10.50 with an offset of -0.02 is formatted from 10.48.
    return global.FormatPrice(QuoteField(*m_pQuote, m_nKind) + m_dOffset);
}

CString CLoePriceCell::OpeningText(const CGlobal& global) const
{
    if (!QuotePermitted(global))
        return _T("0");
    CString key;
    // Opening prices are cached under symbol and exchange joined by an underscore. The record
    // found has a market code of its own, so access is checked again for that market.
    key.Format(_T("%s_%s"), CString(m_pQuote->Sym).GetString(), global.GetRecordExchange(m_pQuote, false).GetString());
    const CMdxInfo* record = global.Cache.FindMdxInfo(key);
    if (record == nullptr || (record->MarketCode != 127 && !global.StationCfg.GetExchangeAccess(record->MarketCode)))
        return _T("0");
    return global.FormatPrice(record->OpeningPrice(m_nKind == LoeOpB) + m_dOffset);
}

// There are two ways to end without a price. A missing level permission leaves the buffer empty
// and returns true, which blanks the cell; returning false leaves m_strPrice and the shown text as
// they were.
bool CLoePriceCell::UpdateText(CString& buffer)
{
    buffer.Empty();
    const CGlobal* global = CGlobal::Instance();
    // True only with a global object, which is why the number branches below may dereference it.
    const bool asNumber = global != nullptr && global->Settings.PriceAsNum;
    switch (m_nKind) {
    case LoeLast:
    case LoeBid:
    case LoeAsk:
    case LoeYClo:
    case LoeOpn:
    case LoeHigh:
    case LoeLow: {
        if (!(TextsOf(m_nKind)->level2 ? m_bL2Permitted : m_bL1Permitted))
            break;
        if (asNumber) {
            if (!QuotePermitted(*global))
                return false;
            buffer = NumberText(*global);
        } else {
            buffer = LoeKeywordText(m_nKind, m_dOffset);
        }
        break;
    }
    case LoeOpB:
    case LoeOpA:
        if (!m_bL1Permitted)
            break;
        if (asNumber) {
            // Opening prices are recomputed as numbers only while the view is active; otherwise
            // the last text stays.
            if (m_pView == nullptr || !m_pView->m_bActive)
                return false;
            buffer = OpeningText(*global);
        } else {
            buffer = LoeKeywordText(m_nKind, m_dOffset);
        }
        break;
    case LoeFixed:
        buffer = m_strPrice;
        // Replaces the row colour that Draw has just set, so Draw must set its own before calling
        // this method.
        SetBackClr(FixedBackground);
        break;
    case LoePlain:
        buffer = m_strPrice;
        break;
    default:
        break;
    }
    // For fixed and plain kinds this stores the same text back, as m_strPrice is their source. For
    // keyword kinds it is just the latest result.
    m_strPrice = buffer;
    return true;
}

CString CLoePriceCell::ShownText() const
{
    // The destination is tested first, so a SWIPE row does not show its stop type.
    if (m_strDest == _T("SWIPE"))
        return Filled(5031, m_strPrice);
    if (m_strStopType.IsEmpty())
        return m_strPrice;
    // "STP LMT", "S-STP LMT" and "T-STP" carry the second price.
    static const std::pair<UINT, UINT> withPrice[] = {{2712, 5028}, {2713, 5029}, {2714, 5030}};
    CString text;
    for (const auto& [type, format] : withPrice) {
        if (m_strStopType == LoadResString(type)) {
            text.Format(LoadResString(format).GetString(), m_strPrice.GetString(),
                        DoubleToString(m_dStopPrice, false).GetString());
            return text;
        }
    }
    // Other stop types just follow the price: "10.50" with "STP" gives "10.50 STP".
    text.Format(_T("%s %s"), m_strPrice.GetString(), m_strStopType.GetString());
    return text;
}

BOOL CLoePriceCell::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd, BOOL bSelectFont)
{
    // Row 0 is drawn with the text and colour it already has. For other rows the colour is reset
    // each time, so a row that is no longer fixed loses its special background.
    if (nRow > 0) {
        SetBackClr(nRow % 2 == 1 ? OddRowBackground : EvenRowBackground);
        CString buffer;
        if (UpdateText(buffer))
            SetText(ShownText());
    }
    return CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
}

// Gives the number whatever PriceAsNum says and whether or not the view is active, and leaves
// m_strPrice untouched.
bool CLoePriceCell::LiveNumberText(CString& text) const
{
    const CGlobal* global = CGlobal::Instance();
    const KindTexts* texts = TextsOf(m_nKind);
    if (global == nullptr || texts == nullptr || !(texts->level2 ? m_bL2Permitted : m_bL1Permitted)
        || !QuotePermitted(*global))
        return false;
    text = m_nKind == LoeOpB || m_nKind == LoeOpA ? OpeningText(*global) : NumberText(*global);
    return true;
}

CString CLoePriceCell::GetFormPriceText() const
{
    // Rebuilt from kind and offset, because m_strPrice may hold a number instead of the keyword
    // when PriceAsNum is on.
    if (TextsOf(m_nKind) != nullptr)
        return PriceAndIncToStr(LoePriceKeyword(m_nKind), m_dOffset);
    if (m_nKind == LoeFixed || m_nKind == LoePlain)
        return m_strPrice;
    return CString();
}

bool CLoePriceCell::SameSettings(const CLoePriceCell& other) const
{
    // Offsets and stop prices are compared exactly, without the tolerance used for display. The
    // price text, TIF, destination and account take no part.
    return m_nKind == other.m_nKind && m_dOffset == other.m_dOffset && m_dStopPrice == other.m_dStopPrice &&
           m_strStopType == other.m_strStopType;
}
