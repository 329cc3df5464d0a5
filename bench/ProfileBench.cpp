// Profile writes: 500 keys written inside one batch against one key written
// alone, in the same run. A settings save writes hundreds of keys; with the
// batch it costs a few single writes, not hundreds.
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "SideBySide.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kKeys = 500;

struct Folder {
    Folder()
    {
        char tmpl[] = "/tmp/qel-profile-bench-XXXXXX";
        path = ::mkdtemp(tmpl);
        qel::SetWorkingFolder(qel::FromNativePath(path));
        // A settings file of the usual size, written once.
        qel::CProfileBatch batch;
        for (int i = 0; i < kKeys; ++i)
            WritePrivateProfileString(L"General", Key(i), L"0", L"last.ini");
    }
    ~Folder()
    {
        qel::SetWorkingFolder(nullptr);
        std::filesystem::remove_all(path);
    }
    static CString Key(int i)
    {
        CString key;
        key.Format(L"Key%d", i);
        return key;
    }
    std::string path;
};

Folder& Files()
{
    static Folder folder;
    return folder;
}

void BM_OneKeyAlone(benchmark::State& state)
{
    Files();
    int n = 0;
    for (auto _ : state) {
        CString value;
        value.Format(L"%d", ++n);
        benchmark::DoNotOptimize(WritePrivateProfileString(L"General", L"Key7", value, L"last.ini"));
    }
}
BENCHMARK(BM_OneKeyAlone);

void BM_FiveHundredKeysInABatch(benchmark::State& state)
{
    Files();
    std::vector<CString> keys;
    for (int i = 0; i < kKeys; ++i)
        keys.push_back(Folder::Key(i));
    int n = 0;
    for (auto _ : state) {
        CString value;
        value.Format(L"%d", ++n);
        qel::CProfileBatch batch;
        for (const CString& key : keys)
            WritePrivateProfileString(L"General", key, value, L"last.ini");
        benchmark::DoNotOptimize(batch.Commit());
    }
}
BENCHMARK(BM_FiveHundredKeysInABatch);

} // namespace

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"batch ns", "one write ns",
        "(ratio: 500 keys in one batch over one key written alone, same file)", false,
        {{"500 keys in one batch", "BM_FiveHundredKeysInABatch", "BM_OneKeyAlone", 5}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
