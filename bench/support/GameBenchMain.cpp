// The entry point of the benchmarks that make objects: the start-up registrations, as the game's entry point
// runs them, then the benchmarks.
#include "Game/TypeRegistrations.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    KestrinEngine::RegisterGameTypes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
