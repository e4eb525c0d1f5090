// The tractor that now and then drives across the field flattening bushes,
// and the clouds that drift over it, some raining bushes onto grass.
// Called by the level run each frame, in this order, after drawing.
#pragma once

#include <cstdint>

// Pressure and start of the tractor, flattening, cloud starts, rain.
void update_hazards();
// One step of the tractor; it stops off the field or on a rock or the pen.
void move_tractor();
// One step of every cloud; rain stops when a rain cloud leaves.
void move_clouds();
// No tractor, no clouds, no pressure, and the generator seeded: a story
// level's hazards come the same way on every try. Their sounds stop.
void restart_hazards(uint32_t seed);
