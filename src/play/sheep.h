// Sheep drift diagonally, bounce off bushes, rocks and the field's borders,
// stop on holes, and are counted when their centre is on the pen.
// Called once per frame by the level run, between drawing the tiles and
// drawing the sheep.
#pragma once

// Moves every active sheep one step and adds the penned ones to play.in_zone.
void move_sheep();

// The level's sheep, and those whose centre is on the pen where they stand
// now, by the rule move_sheep counts them with: what the HUD shows.
struct SheepCount {
    int penned, all;
};
SheepCount count_sheep();
