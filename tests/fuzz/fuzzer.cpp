// libFuzzer's way into the targets. $FUZZ_TARGET names one, whose seeds go into $FUZZ_CORPUS.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "fuzz/targets.h"
#include "platform/application.h"

namespace {

FuzzSite* site = nullptr;
const FuzzTarget* target = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    for (const FuzzTarget& candidate : FuzzTargets()) {
        if (qgetenv("FUZZ_TARGET") == candidate.name) target = &candidate;
    }
    if (!target) std::exit(2);

    // Both last as long as the process.
    new Application(*argc, *argv, "fuzzer");
    site = new FuzzSite;

    int number = 0;
    for (const QByteArray& seed : target->seeds()) {
        const QString name = QString("/seed-%1").arg(++number);
        Installation::WriteFile(qEnvironmentVariable("FUZZ_CORPUS") + name, seed);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (site->*target->run)(QByteArray(reinterpret_cast<const char*>(data), size));
    return 0;
}
