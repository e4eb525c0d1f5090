/*
 * Draws the card in one pass over whatever is on the screen: background, name, rule with par,
 * stock, then the fixed help lines. The rules come from level.rules and the par from hud, so both
 * must be set before the call. Each changing text is built in a local buffer and cut to fit it.
 */
#include "play/level_card.h"

#include <cstdio>

#include "app/assets.h"
#include "app/video.h"
#include "play/field_draw.h"
#include "play/level_model.h"
#include "ui/draw.h"

namespace {

constexpr int TEXT_X = CARD_X + 10, TEXT_W = CARD_W - 20;

void card_line(const char* text, int y)
{
    draw_text(video.screen, text, assets.font_small, TEXT_X, y, 0, 0, 0, TEXT_LEFT);
}

// "2 breakers, 1 rock", or "none".
void stock_text(char* out, size_t size)
{
    const struct {
        int count;
        const char *one, *many;
    } stocks[3] = {{level.rules.breakers, "breaker", "breakers"},
                   {level.rules.rocks, "rock", "rocks"},
                   {level.rules.shovels, "shovel", "shovels"}};
    size_t used = 0;
    out[0] = '\0';
    for (const auto& s : stocks) {
        if (s.count == 0 || used >= size)
            continue;
        // snprintf returns the length it wanted, not what fitted, so used may pass size; the test
        // above then stops before size - used wraps. Two breakers and one rock give "2 breakers",
        // used 10, then ", 1 rock", used 18.
        const int n =
            std::snprintf(out + used, size - used, "%s%d %s", used ? ", " : "", s.count, s.count == 1 ? s.one : s.many);
        used += n > 0 ? static_cast<size_t>(n) : 0;
    }
    if (used == 0)
        std::snprintf(out, size, "none");
}

}  // namespace

void draw_level_card()
{
    draw_image(assets.img_cardbg, CARD_X, CARD_Y);
    char name[sizeof level.rules.name];
    // The precision limits the read too, so a name filling its whole array without a terminator is
    // still handled.
    std::snprintf(name, sizeof name, "%.*s", static_cast<int>(sizeof name - 1), level.rules.name);
    // A long name in the small font rather than past the card's edge.
    TTF_Font* font = assets.font_large;
    int w = 0, h = 0;
    if (TTF_SizeText(font, name, &w, &h) == 0 && w > TEXT_W) {
        font = assets.font_small;
        TTF_SizeText(font, name, &w, &h);
    }
    // Centred by the measured width: w 180 gives x 10 + 20 = 30.
    draw_text(video.screen, name, font, CARD_X + (CARD_W - w) / 2, CARD_Y + 8, 0, 0, 0, TEXT_LEFT);
    char line[96];
    const LevelRules& r = level.rules;
    char par[32] = "";
    if (hud.par > 0)
        std::snprintf(par, sizeof par, ", par %d", static_cast<int>(hud.par));
    if (r.level_type == LEVEL_STEPS)
        std::snprintf(line, sizeof line, "Steps %d%s", static_cast<int>(r.limit), par);
    else if (r.level_type == LEVEL_TIMER)
        std::snprintf(line, sizeof line, "Timer %d s%s", static_cast<int>(r.limit), par);
    else
        std::snprintf(line, sizeof line, "No limit%s", par);
    card_line(line, CARD_Y + 32);
    char stock[64];
    stock_text(stock, sizeof stock);
    std::snprintf(line, sizeof line, "Items: %s.", stock);
    card_line(line, CARD_Y + 48);
    card_line("Pen every sheep at once.", CARD_Y + 64);
    card_line("Space (pad Select): play now.", CARD_Y + 84);
    card_line("A click or B: look first, frozen.", CARD_Y + 100);
}
