// The main of the benchmark programs without one of their own: their
// benchmarks run as under Google Benchmark's main, and the ones that time
// their baseline themselves end with the side-by-side table (SideBySide.h).
// It comes from a static library, so a program's own main is taken first.
#include "SideBySide.h"

int main(int argc, char** argv)
{
    return qel::bench::RunSideBySide(argc, argv, {});
}
