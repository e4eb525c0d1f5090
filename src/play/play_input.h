// The player's half of each level frame: the pointer, the jump between field
// and panel, item choice, and the tile actions that count as steps.
// Called once per frame by the level run, after the hazards move.
#pragma once

void play_input_step();
// A press of the act button at the pointer: the tile action on the field,
// the item choice on the panel. The solver tries its moves with it.
void act_at_pointer();
