// The card over the frozen field before a level's first frame: its name,
// its rule, the par where known, the items in stock and how to start.
// Drawn by the level run's frozen frames while time_control.card is up.
#pragma once

// Card over the middle of the field (its panel, drawn at alpha 200); the
// side panel's figures and signs stay in sight.
constexpr int CARD_X = 10, CARD_Y = 64, CARD_W = 220, CARD_H = 120;

void draw_level_card();
