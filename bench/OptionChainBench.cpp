// The option chain's per-quote work: every pushed quote of an option goes
// through COptionsChainView::OnQuoteMsg, which finds the option's row in the
// view's symbol map, marks its grid row dirty and restarts its highlight
// countdowns. Baseline: a hand-written loop of one hash lookup and one set
// insert over the same quotes. The view is made without its window, as the
// quotes find it between two refreshes.
#include "SideBySide.h"

#include "FrontEnd/Manager/market/SwRow.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainView.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Gui/WinApp.h"

#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

constexpr int Options = 2500;
constexpr int Messages = 10000;

// The view with its rows put in as a finished build leaves them.
class CBenchView : public COptionsChainView {
public:
    void Adopt(CSwRow* row, int gridRow)
    {
        row->GridRow = gridRow;
        m_ownedRows.push_back(row);
        m_optionRows.emplace(row->Symbol, row);
    }
};

struct Chain {
    Chain()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        qel::gui::EnsureToolkit();
        View = std::make_unique<CBenchView>();
        View->Settings.FiniteHilite = true;
        View->Settings.HiliteDuration = 3;
        for (int i = 0; i < Options; ++i) {
            CString symbol;
            symbol.Format(_T("SPY270115%c%d"), (i % 2) != 0 ? _T('P') : _T('C'), 300 + i / 2);
            auto* row = new CSwRow;
            row->Symbol = symbol;
            row->State |= CSwRow::HighlightFlag;
            View->Adopt(row, 1 + i / 2);
            Rows.emplace(symbol, 1 + i / 2);
        }
        for (int i = 0; i < Messages; ++i) {
            const int option = i * 7 % Options;
            CString symbol;
            symbol.Format(_T("SPY270115%c%d"), (option % 2) != 0 ? _T('P') : _T('C'), 300 + option / 2);
            CQuoteMsg& q = Quotes.emplace_back();
            q.Sym = CStringA(symbol);
            q.QuoteSource = 'O';
            q.Valid1 = static_cast<BYTE>((i % 3) == 0 ? CQuoteMsg::LastValid : CQuoteMsg::BidValid | CQuoteMsg::AskValid);
        }
    }
    std::unique_ptr<CBenchView> View;
    std::unordered_map<CString, int> Rows;
    std::vector<CQuoteMsg> Quotes;
};

Chain& TheChain()
{
    static Chain chain;
    return chain;
}

void ChainOnQuoteMsg(benchmark::State& state)
{
    Chain& c = TheChain();
    for (auto _ : state) {
        for (CQuoteMsg& q : c.Quotes)
            c.View->OnQuoteMsg(&q);
        benchmark::DoNotOptimize(c.View->DirtyRows().size());
        c.View->ClearDirtyRows();
    }
}

void HandLookupBaseline(benchmark::State& state)
{
    Chain& c = TheChain();
    std::unordered_set<int> dirty;
    dirty.reserve(503);
    for (auto _ : state) {
        for (const CQuoteMsg& q : c.Quotes) {
            const auto found = c.Rows.find(CString(q.Sym));
            if (found != c.Rows.end())
                dirty.insert(found->second);
        }
        benchmark::DoNotOptimize(dirty.size());
        dirty.clear();
    }
}

} // namespace

BENCHMARK(HandLookupBaseline);
BENCHMARK(ChainOnQuoteMsg);

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"measured ns", "hand loop ns",
        "(OnQuoteMsg: 10,000 quote messages over a 2,500-option chain)", false,
        {{"OnQuoteMsg", "ChainOnQuoteMsg", "HandLookupBaseline", 2}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
