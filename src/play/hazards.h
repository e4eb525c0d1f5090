// The tractor that now and then drives across the field flattening bushes,
// and the clouds that drift over it, some raining bushes onto grass. They
// draw from play_random and never read the sheep.
#pragma once

#include <cstdint>

// The hazards' part of a frame of play: update_hazards, move_tractor,
// move_clouds, in that order. Called by play_frame; the solver plays it
// alone to see whether the hazards ever look a tile up.
void move_hazards();
// Pressure and start of the tractor, flattening, cloud starts, rain.
void update_hazards();
// One step of the tractor; it stops off the field or on a rock or the pen.
void move_tractor();
// One step of every cloud; rain stops when a rain cloud leaves.
void move_clouds();
// No tractor, no clouds, no pressure, and the generator seeded: a story
// level's hazards come the same way on every try. Their sounds stop.
void restart_hazards(uint32_t seed);
// The rain's sound again after play went back in time (every effect was
// stopped, so none is held any more): while a rain cloud crosses the field.
void resume_hazard_sounds();
// The engine and the rain hold their sound while play stands still
// (frozen, paused) and go on with it after.
void hold_hazard_sounds(bool held);
