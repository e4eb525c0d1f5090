// Builds a random level in memory from the random game screen's six settings.
// Called by the random game screen just before the level is played.
#pragma once

#include <cstdint>

// Seeds the generator from the clock, then lays a square pen, bushes, rocks,
// sheep and the rules (Steps, 99 steps, 99 of each item).
void build_random_level(uint8_t sheep_count, uint8_t bush_density, uint8_t rock_density, uint8_t tractor_regularity,
                        uint8_t cloud_regularity, uint8_t pen_size);
// The same from a seed of the caller's: the level build_random_level makes
// when the clock reads `seed`.
void build_random_level_from(uint32_t seed, uint8_t sheep_count, uint8_t bush_density, uint8_t rock_density,
                             uint8_t tractor_regularity, uint8_t cloud_regularity, uint8_t pen_size);
