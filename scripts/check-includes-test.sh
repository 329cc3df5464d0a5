#!/usr/bin/env bash
# The include check's own test: on a copy of the tree it passes as the tree
# is, and fails, naming the fault, on each fault planted in a fresh copy.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fresh() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree"
    git ls-files -co --exclude-standard -- Source tests bench docs scripts/check-includes.py \
        | grep -v '^build' | tar -cf - -T - | tar -xf - -C "$work/tree"
}

# expect <pass|fail> <what> [text the report must hold]
expect() {
    local want=$1 what=$2 holds=${3:-}
    local out rc=0
    out=$(python3 "$work/tree/scripts/check-includes.py" "$work/tree" 2>&1) || rc=$?
    if [[ $want == pass && $rc -ne 0 ]] || [[ $want == fail && $rc -eq 0 ]] \
        || [[ -n $holds && $out != *"$holds"* ]]; then
        echo "FAILED: $what: wanted $want${holds:+ with \"$holds\"}, got rc $rc:"
        echo "$out" | head -n 10
        failures=$((failures + 1))
    else
        echo "ok: $what"
    fi
}

fresh
expect pass "the tree as it is"

fresh
echo '#include <QWidget>' >>"$work/tree/Source/FrontEnd/Manager/framework/QelEdit.h"
expect fail "a Qt header in Source/FrontEnd" "QelEdit.h:"

fresh
echo '#include <X11/Xlib.h>' >>"$work/tree/Source/FrontEnd/Manager/core/app/Global.cpp"
expect fail "an X11 header in the application core" "<X11/Xlib.h> is a toolkit header"

fresh
echo '#include "FrontEnd/Manager/core/app/Global.h"' >>"$work/tree/Source/FrontEnd/Manager/net/SocketThread.cpp"
expect fail "the sockets including the application core" "which sockets may not include"

fresh
echo '#include "Platform/Gui/Wnd.h"' >>"$work/tree/Source/FrontEnd/Messages/BaseMsg.cpp"
expect fail "the messages including the platform's GUI" "which messages may not include"

fresh
echo '#include "Platform/Gui/detail/WindowHost.h"' >>"$work/tree/Source/FrontEnd/Manager/framework/QelTheme.cpp"
expect fail "a private platform header outside its folder" "is private to Source/Platform/Gui"

fresh
echo '#include "Platform/Gui/detail/WindowHost.h"' >>"$work/tree/tests/Platform/Gui/GuiTest.h"
expect fail "a private platform header in a test" "is private to Source/Platform/Gui"

fresh
mkdir -p "$work/tree/Source/FrontEnd/Manager/orders"
echo 'int x;' >"$work/tree/Source/FrontEnd/Manager/orders/Orders.cpp"
expect fail "a folder the table does not list" "Source/FrontEnd/Manager/orders is in no layer"

fresh
sed -i 's/| `qel_framework`/| `qel_widgets`/' "$work/tree/docs/ARCHITECTURE.md"
expect fail "a table whose target the build does not make" "qel_widgets"

fresh
sed -i '/`Source\/FrontEnd\/Manager\/core\/app\/orders`/d' "$work/tree/docs/ARCHITECTURE.md"
expect fail "an area of the application core without its row" "Source/FrontEnd/Manager/core/app/orders is in no layer"

fresh
echo '#include "FrontEnd/Manager/trading/orders/OrderCheck.h"' >>"$work/tree/Source/FrontEnd/Manager/core/app/orders/OrderPlacers.cpp"
expect fail "an area of the application core including the order services" "which application core may not include"

fresh
echo '#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"' >>"$work/tree/Source/FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.cpp"
expect fail "a window family including another" "a window family includes no other window family"

fresh
echo '#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"' >>"$work/tree/Source/FrontEnd/Manager/market/optionchain/OptionsChainFrame.cpp"
expect fail "a market window including a trading window" "is the window family Source/FrontEnd/Manager/trading/leveltwo"

fresh
echo '#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"' >>"$work/tree/tests/FrontEnd/Manager/trading/positions/PositionSummaryFixture.h"
expect fail "a family's test including another family" "a window family includes no other window family"

fresh
echo '#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"' >>"$work/tree/Source/FrontEnd/Manager/trading/orders/OrderCheck.cpp"
expect fail "the order services including a window" "which order services may not include"

fresh
echo '#include "../levelone/LevelOneFrame.h"' >>"$work/tree/Source/FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.cpp"
expect fail "a window family including another by a relative path" "a window family includes no other window family"

fresh
echo '#include "../../trading/levelone/LevelOneFixture.h"' >>"$work/tree/tests/FrontEnd/Manager/market/stockwatch/StockWatchFixture.h"
expect fail "a family's test including another family's fixture by a relative path" \
    "is the window family Source/FrontEnd/Manager/trading/levelone"

fresh
echo '#include "levelone/LevelOneFixture.h"' >>"$work/tree/tests/FrontEnd/Manager/trading/WindowTestSupport.h"
expect fail "the windows' shared test helpers including a family" "which order services may not include"

fresh
echo '#include "../Source/Platform/Gui/detail/WindowHost.h"' >>"$work/tree/bench/StockWatchBench.cpp"
expect fail "a bench including a private platform header by a relative path" "is private to Source/Platform/Gui"

fresh
echo '#include <QWidget>' >>"$work/tree/bench/StockWatchBench.cpp"
expect fail "a bench including a toolkit header" "<QWidget> is a toolkit header"

fresh
echo '#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"' >>"$work/tree/bench/StockWatchBench.cpp"
expect pass "a bench measuring two window families"

fresh
sed -i 's/| `qel_stockwatch` |/| `qel_trading` |/' "$work/tree/docs/ARCHITECTURE.md"
expect fail "a family's library the table does not name" "qel_stockwatch is built of Source/FrontEnd/Manager/market/stockwatch"

fresh
echo '#include "FrontEnd/Manager/chartengine/ChartObjects.h"' >>"$work/tree/Source/FrontEnd/Manager/market/stockwatch/StockWatchFrame.cpp"
expect fail "the stock watch including the chart engine, which only the chart window uses" \
    "which qel_stockwatch may not include"

fresh
echo '#include "FrontEnd/Manager/trading/allocation/AllocationRules.h"' >>"$work/tree/Source/FrontEnd/Manager/market/clock/ClockFrame.cpp"
expect fail "the clock including an allocation header, a room the monitor uses" "is qel_allocation, which qel_clock may not include"

fresh
sed -i 's/LINK qel_orders qel_ticket)/LINK qel_orders qel_ticket qel_listkit)/' \
    "$work/tree/Source/FrontEnd/Manager/trading/levelone/CMakeLists.txt"
expect fail "a family linking a room its row does not use" "qel_levelone links qel_listkit, which its row's uses do not give it"

fresh
sed -i '/`qel_levelone`/s/`qel_ticket` |/`qel_ticket`, `qel_listkit` |/' "$work/tree/docs/ARCHITECTURE.md"
expect fail "a family's row using a room it does not link" "qel_levelone's row uses qel_listkit, which it does not link"

fresh
sed -i 's/LINK qel_orders qel_ticket)/LINK qel_orders qel_ticket qel_widgets)/' \
    "$work/tree/Source/FrontEnd/Manager/trading/levelone/CMakeLists.txt"
expect fail "a family linking a library of no row" "qel_levelone links qel_widgets, which no row of the table names"

fresh
echo '#include "FrontEnd/Manager/core/app/Global.h"' >>"$work/tree/Source/FrontEnd/Manager/chart/ChartToolbar.cpp"
expect fail "a family on the context including the global object's header" \
    "is the global object's header; qel_chartwindow is a family on the context"

fresh
echo '#include "FrontEnd/Manager/core/app/Global.h"' >>"$work/tree/tests/FrontEnd/Manager/admin/accounts/AcctListCellsTest.cpp"
expect pass "a test of a family on the context including the global object's header"

fresh
sed -i 's/^Families on the context: `qel_chartwindow`/Families on the context: `qel_clock`, `qel_chartwindow`/' "$work/tree/docs/ARCHITECTURE.md"
expect fail "a family put on the context that still takes Global.h" \
    "qel_clock is a family on the context, but none of its files includes FamilyContext.h"

fresh
sed -i 's/^Families on the context: `qel_chartwindow`/Families on the context: `qel_orders`, `qel_chartwindow`/' "$work/tree/docs/ARCHITECTURE.md"
expect fail "a room put on the context line" "qel_orders on the \"Families on the context:\" line is no window family"

exit $((failures > 0))
