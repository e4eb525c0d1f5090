// What the fuzz targets share: reading values from the bytes a fuzzer
// hands over, putting the tractor and the clouds where they say, and
// stopping on a broken promise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "play/level_model.h"

namespace fuzz {

// Reads little-endian values from the bytes, as far as they go; 0 after.
struct Extra {
    const uint8_t* at;
    size_t left;
    uint8_t next8()
    {
        if (left == 0)
            return 0;
        --left;
        return *at++;
    }
    uint32_t next32()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(next8()) << (8 * i);
        return v;
    }
};

// The bytes past the first `skip`, or none.
inline Extra after(const uint8_t* data, size_t size, size_t skip)
{
    return size > skip ? Extra{data + skip, size - skip} : Extra{data + size, 0};
}

// The tractor and the clouds anywhere, in any state.
inline void place_hazards(Extra& e)
{
    Tractor& t = hazards.tractor;
    t.x = static_cast<int32_t>(e.next32());
    t.y = static_cast<int32_t>(e.next32());
    t.active = e.next8();
    t.direction = e.next8();
    t.speed = 1;
    t.pressure = static_cast<int32_t>(e.next8());
    for (Cloud& c : hazards.clouds) {
        c.x = static_cast<int32_t>(e.next32());
        c.y = static_cast<int32_t>(e.next32());
        c.active = e.next8();
        c.kind = e.next8();
        c.speed = e.next8() % 4;
    }
}

// A promise of the code under test that the input broke: a finding.
inline void require(bool kept, const char* promise)
{
    if (!kept) {
        std::fprintf(stderr, "broken: %s\n", promise);
        std::abort();
    }
}

}  // namespace fuzz
