// The registration at start-up against a big store (4 MB of other programs' keys): the store is
// read once per start, so the registration costs about one read and, on a first start, one
// write of the file, not one per value.

#include "system/file_type.h"
#include "system/registry_access.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kStoreBytes = 4 << 20;

class BigStore {
public:
    BigStore() {
        std::random_device random;
        folder_ = fs::temp_directory_path() / ("kvd-registry-bench-" + std::to_string(random()));
        fs::create_directories(folder_);
        std::string text = "Windows Registry Editor Version 5.00\r\n\r\n";
        // In tree order, as the store writes itself.
        for (int i = 0; text.size() < kStoreBytes; ++i) {
            std::string number = std::to_string(i);
            number.insert(0, 6 - number.size(), '0');
            const std::string name = ".ext" + number;
            text += "[HKEY_CLASSES_ROOT\\" + name + "]\r\n@=\"" + name +
                    "file\"\r\n\"Content Type\"=\"application/x-" + name.substr(1) +
                    "\"\r\n\"Flags\"=dword:00000001\r\n\r\n";
        }
        others_ = text;
    }
    ~BigStore() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
        modRegistryAccess::SetStoreFolder({});
    }
    // Puts back the store of other programs only, as before the program's first start.
    void Reset() const { std::ofstream(folder_ / "classes.reg", std::ios::binary) << others_; }
    // A fresh start: nothing of the store is known yet.
    void Start() const { modRegistryAccess::SetStoreFolder(folder_.string()); }

private:
    fs::path folder_;
    std::string others_;
};

bool Register() {
    return modFileType::RegisterFileType(
        "kvd", "Kelvane Persian VGF Editor Files", "/opt/kelvane/Kelvane Persian VGF Editor.exe,0",
        "Open", "\"/opt/kelvane/Kelvane Persian VGF Editor.exe\" %1", true, true);
}

void BM_FirstStartWithBigStore(benchmark::State& state) {
    BigStore store;
    for (auto _ : state) {
        state.PauseTiming();
        store.Reset();
        store.Start();
        state.ResumeTiming();
        benchmark::DoNotOptimize(Register());
    }
}
BENCHMARK(BM_FirstStartWithBigStore)->Unit(benchmark::kMillisecond);

void BM_LaterStartWithBigStore(benchmark::State& state) {
    BigStore store;
    store.Reset();
    store.Start();
    Register();
    for (auto _ : state) {
        store.Start();
        benchmark::DoNotOptimize(Register());
    }
}
BENCHMARK(BM_LaterStartWithBigStore)->Unit(benchmark::kMillisecond);

} // namespace
