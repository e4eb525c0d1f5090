// The solver's visited-state key: a snapshot's bytes but for the holes
// named below, the fields that cannot change how play goes on from the
// snapshot. A field added to the snapshot later is in the key unless a
// hole names it and says why. Relies on play/play_snapshot.h (no padding)
// and on what the frame reads (play/play_frame.cpp); tests/solver pins each
// hole by changing it and playing on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "play/play_snapshot.h"

struct KeyHole {
    uint16_t offset, size;  // bytes of the snapshot
    bool calm_only;         // a hole only on a calm level (no hazard acts on the field)
    const char* name;
    const char* why;
};
extern const KeyHole KEY_HOLES[];
extern const int KEY_HOLE_COUNT;

// The key's length, and the key itself written to `out`.
size_t snapshot_key_size(bool calm);
void snapshot_key(const PlaySnapshot& s, bool calm, uint8_t* out);
