// WavLayout: the chunk layout of a RIFF WAVE file, read before SDL decodes it. SDL takes a data chunk that is
// shorter than its header says, and passes over chunks it does not use however broken they are, so a damaged
// file would play without a word; this walks the chunks and tells such damage apart from a sound file: a chunk
// that runs past the end of the file, a file shorter than its RIFF header says, and a sampler chunk whose
// loops do not fit it or lie outside the sound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace KestrinEngine::AudioLayer {

class WavLayout {
public:
    explicit WavLayout(std::span<const unsigned char> bytes);

    // Empty for a sound file (and for one that is not RIFF WAVE at all, which is SDL's to refuse); else the
    // first damage found ("its data chunk holds 400 of the 1000 bytes its header gives").
    const std::string& Damage() const { return damage_; }
    // The damage cuts the samples short: what the file holds of its data chunk plays, the rest is missing.
    bool DataCutShort() const { return dataCutShort_; }

private:
    struct Chunk {
        std::string id;
        std::size_t start = 0; // first byte of the chunk's contents
        std::uint32_t declared = 0; // the size its header gives
        std::size_t held = 0; // the bytes of it the file holds
    };

    // `frames` is the sound's length, 0 when its format does not give it.
    void CheckSampler(std::span<const unsigned char> bytes, const Chunk& sampler, std::uint64_t frames);

    std::string damage_;
    bool dataCutShort_ = false;
};

} // namespace KestrinEngine::AudioLayer
