// libFuzzer target for the sound bank, skeleton and texture atlas readers: any bytes given as a bank, a
// skeleton or an atlas (the skeleton read over that atlas) must be read or refused with a reason, never crash,
// hang, leak or reach undefined behaviour. Built and run by tests/fuzz/run_reader_fuzz.sh with clang, outside CI.
#include "Platform/Audio/BankFile.h"
#include "Platform/Skeleton/SkeletonJson.h"
#include "Platform/Skeleton/SpineAtlas.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace KestrinEngine;
    const std::string text(reinterpret_cast<const char*>(data), size);
    AudioLayer::BankFile bank;
    std::string error;
    if (AudioLayer::BankFile::Parse(text, "Resources/Banks", bank, &error) != AudioLayer::OK && error.empty())
        __builtin_trap(); // a refused bank always says why
    const auto atlas = spine::Atlas::ReadText(text, "Resources/Spine");
    spine::SkeletonJson reader(atlas.get());
    if (!reader.ReadSkeletonData(text) && reader.GetError().empty())
        __builtin_trap(); // a refused skeleton always says why
    return 0;
}
