// PngChunkCheck: tells a damaged PNG file from a sound one before the picture is decoded. The image decoder
// trusts the chunks it reads and checks none of their checksums, so a picture with a flipped bit in its header
// or pixel data would load as something else; this walks the chunks of a file that begins with the PNG
// signature, from the first to IEND, and checks that each is whole and matches its CRC-32 (zlib's crc32).
#pragma once

#include <cstddef>
#include <string>

namespace KestrinEngine::Graphics {

// True when the bytes begin with the eight-byte PNG signature.
bool HasPngSignature(const unsigned char* bytes, std::size_t size);

// For bytes that begin with the PNG signature: empty when every chunk up to IEND is whole and matches its
// checksum, else what is wrong ("its IDAT chunk fails its checksum", "the file ends inside its IDAT chunk").
// Bytes without the signature give an empty text: they are the decoder's to judge.
std::string FindPngDamage(const unsigned char* bytes, std::size_t size);

} // namespace KestrinEngine::Graphics
