// Fuzz target: the archive decompressor on arbitrary stored bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/archive_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint64_t declared = arc::packed_size_of(data, size);
    // Output capped the way the file layer caps it; the decoder must respect the cap it is given.
    std::vector<unsigned char> out(declared < (1u << 20) ? declared : (1u << 20));
    size_t n = 0;
    if (arc::decompress(data, size, out.data(), out.size(), &n) && n != declared) __builtin_trap();
    return 0;
}
