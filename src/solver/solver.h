// The solver: the fewest steps that complete the level in memory, with the
// moves, or the proof that none exists within the limits. It plays the
// level with the game's own frame (move_sheep, the hazards, the end check)
// and the game's own press (act_at_pointer), on copies of their state.
// Used by fenceline-levelcheck --solve, the random game screen and the tests.
//
// The player it searches for is a mouse: one input event a frame, pressed
// on the level's frame 1 at the earliest (a motion on frame 0 puts the
// pointer); two presses of the button at least CLICK_COOLDOWN_FRAMES frames apart
// (down, up, motion, then down again: play_input_step's click cooldown); an
// item taken on the panel is one more press, so the tile press that uses it
// comes CLICK_COOLDOWN_FRAMES frames after that. A frame is: sheep, hazards, the
// press, the end check; so a press on frame f acts on the field from f + 1.
//
// Which frames are tried. Call frame h sensitive for a press P (a tile and
// an item) when pressing on h - 1 and pressing on h give two different
// states after frame h. Take a winning schedule with the fewest steps and,
// among those, the latest presses (compared from the last press back).
// Each tile press on frame f then has
//   (R) frame f + 1 sensitive for it, or
//   (B) the next press on frame f + CLICK_COOLDOWN_FRAMES exactly (twice that
//       when the next press takes an item on the panel first),
// for otherwise P on f + 1 leaves the same state after frame f + 1, the
// cooldowns still allow the rest, and the level is not over on frame f
// without P either (the end check of f reads the sheep, which moved before
// P; had it won there, P would be a step too many). Likewise a panel press
// sits exactly CLICK_COOLDOWN_FRAMES before the tile press that uses it.
// (R) is exact: no other press comes between f and f + 1, so the search
// tests it on the run without input from the node and tries every press
// with f + 1 sensitive. Frame h is never sensitive for a tile that frame h
// does not look up (tile_reads). The sheep read the tiles before anything
// on frame h changes one and never read each other, so the test moves each
// sheep alone, once as the run has it and once per tile it read and kind a
// press makes of it; a tile a hazard reads counts as sensitive outright.
// For (B), let s be the first frame after f sensitive for P in the
// schedule's own run (P on any frame of f..s-1 leaves the same state after
// s - 1) and Q the next tile press, which acts from f + gap + 1 (f + 2 gap
// + 1 when it takes its item on the panel first).
//   s before Q acts: up to then that run is the run without input from
//   P's node, so s is one of P's sensitive frames there and f >= s - 1 -
//   SOLVE_BLOCK_WINDOW: the search tries P on the SOLVE_BLOCK_WINDOW frames
//   before each of them, and holds the next press to the gap.
//   s after Q acts: P first matters on a frame its node never sees, so the
//   search holds P open. It takes P's item and counts its step at P's node;
//   fixes P's frame when it makes the next press that is not held (the
//   gaps before that press, back from it over every press held before it);
//   and chooses P's tile at that press's node or a later one, among the
//   tiles sensitive for P in that node's run within SOLVE_HELD_SPAN frames
//   that were neither sensitive for P since P's frame nor pressed since.
//   Pressed there, P leaves the state it would have left on its own frame.
//   Since P is latest, no frame of f + 1..s - 1 has room for it (two gaps,
//   and two more for items taken on the panel), so each press after Q up to
//   s comes within SOLVE_HELD_SPAN of the one before, and s within as many
//   of the last: the search looks no further. It holds up to SOLVE_HELD_MAX
//   presses at once, so nothing is left out while the step bound is at
//   most SOLVE_HELD_MAX + 1.
// Two presses on one tile, the second on the grass the first left (a
// bush, rock or hole made another of the three), where the first is not
// (R) and the next press is the second: they are one press for the above,
// a pair, sensitive on h where the tile as grass and as what the pair
// makes move a sheep otherwise. Where the tile as it was and as grass
// differ on h too, the first is sensitive itself and its window holds the
// pair (the second the next press, held to the gap), so the search tries a
// pair only where they do not; a hazard that reads a tile makes the first
// sensitive outright. A held press may begin a pair whose second press is
// a later child: it goes on a tile sensitive for that pair, as far as the
// window of the second reaches. Held presses may share a tile: a later one
// on what an earlier one left, or both at once where the first cannot go
// there alone, on a tile sensitive for the pair they make or for the
// first. Their marks speak of the kind the tile had before, so such a
// schedule is played again from the level's start and kept where it comes
// to the same state.
// solve_level with every_frame set tries every tile and item on every frame
// instead; the tests check on a table of small levels that both give the
// same answer and step count.
//
// Iterative deepening on the step count, depth first, with states already
// searched at an earlier frame with as many steps left skipped (the table
// is kept from one round to the next), so the first solution found has the
// fewest steps. Two lower bounds cut a node, and a walk from the frame on
// which they fail: the presses on each sheep's cheapest way to the pen (a
// breaker press for each rock, a cut for each bush no tractor reaches that
// it enters going right or down) and the frames its centre needs to get
// there (solver.cpp says why). A node keeps no frame of its run: its
// children, in frame order, are pressed on a second walk of it. The clock is
// read every 16 frames of a walk, so a budget is overrun by a few ms at most.
// States are compared by their bytes
// (field, sheep, items and the one in hand; on a level with hazards also the
// frame, the tractor, the clouds and the generator), never by a hash alone.
// Hazards that look no tile up from the start to the last frame (played
// alone first: they draw the same numbers whatever the tiles, and only a
// tractor on the field or a raining cloud reads one) never act on the
// field, so such a level is searched as a calm one, bushes not exposed. Sounds
// are off during the search; every global it touches is restored before it
// returns.
#pragma once

#include <cstdint>

#include "play/play_input.h"

constexpr int SOLVE_FIRST_PRESS = 1;      // the earliest press of a level
constexpr int SOLVE_BLOCK_WINDOW = 2 * CLICK_COOLDOWN_FRAMES;  // frames per later press (an item costs two presses)
// A held press is chosen within this many frames after a later press, and
// the next press comes within as many: a press fits wherever the presses
// around it leave two gaps, and two more for the item taken on the panel
// before it and the one taken back after.
constexpr int SOLVE_HELD_SPAN = 5 * CLICK_COOLDOWN_FRAMES;
constexpr int SOLVE_HELD_MAX = 8;  // presses held open at once
constexpr int SOLVE_MAX_MOVES = 128;

enum SolveOutcome : uint8_t {
    SOLVE_WON,          // solved in `steps`, the fewest there are when `optimal`
    SOLVE_NO_SOLUTION,  // proved: no win within the step bound and the frames
    SOLVE_GAVE_UP,      // the node or time budget ran out first
};

struct SolveLimits {
    int max_steps;       // step bound; a Steps level's limit holds it lower
    int max_frames;      // frames searched on a level without a timer (a timer sets its own)
    int64_t max_nodes;   // budget: presses tried
    int64_t max_played;  // budget: frames played over all runs, 0 for none (a long timer's runs are long)
    uint32_t max_ms;     // budget: wall time in ms, 0 for none
    bool every_frame;    // every tile on every frame (the brute force of the tests)
};

struct SolveMove {
    int32_t frame;  // the press, counted from the level's first frame (0)
    uint8_t col, row;
    uint8_t item;   // Item pressed with
};

struct SolveResult {
    SolveOutcome outcome;
    int steps;                         // moves of the solution (SOLVE_WON)
    bool optimal;                      // no solution has fewer steps (solve_level's win)
    SolveMove moves[SOLVE_MAX_MOVES];
    int32_t won_frame;                 // the frame whose end check completes the level
    int step_bound;                    // the bound searched
    int frame_bound;                   // the last frame searched
    int64_t nodes;                     // presses tried
    int64_t played;                    // frames played
    uint32_t ms;                       // wall time
};

// Solves the level in memory as run_level would play it from now: the
// level's rules and start, the hazards as they are and play_random as it
// is, settings.repeat_item as set. Needs the images (sheep, tractor, cloud
// sizes) loaded.
SolveResult solve_level(const SolveLimits& limits);

// Any win, found fast, for a level with a pen and items to spare: walls on
// the pen's sides (rock, or a bush where no tractor runs), then a gate
// opened in the wall on the frame before a sheep outside would bounce off
// it and closed again, kept when one more sheep stays on the pen for good.
// Never SOLVE_NO_SOLUTION and never `optimal`; the budget counts the runs
// as nodes. The same setup and restoring as solve_level.
SolveResult solve_level_quickly(const SolveLimits& limits);

