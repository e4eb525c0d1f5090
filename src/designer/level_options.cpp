/*
 * Draws the option block of the designer panel and changes an option when one of its buttons is
 * pressed. Both halves work on level.rules directly, so a press shows the next time the block is
 * drawn and nothing has to be written back. A press is looked up in the button table and handed to
 * step, which picks the field and the way it wraps. The table and the drawing code each hold the
 * button positions, so moving a button means changing both.
 */
#include "designer/level_options.h"

#include "app/assets.h"
#include "app/video.h"
#include "play/level_model.h"
#include "ui/draw.h"

namespace {

enum Option { OPT_TYPE, OPT_LIMIT, OPT_TRACTORS, OPT_CLOUDS, OPT_BREAKERS, OPT_ROCKS, OPT_SHOVELS };

// Both corners belong to the box: with x1 244 and x2 249 a press at x 249 counts and one at 250
// does not.
struct Button {
    Option option;
    bool increase;
    int x1, y1, x2, y2;
};
// Tested in this order; the boxes do not overlap.
constexpr Button buttons[] = {
    {OPT_TYPE, false, 244, 140, 249, 147},     {OPT_TYPE, true, 305, 140, 310, 147},
    {OPT_LIMIT, false, 244, 150, 249, 157},    {OPT_LIMIT, true, 305, 150, 310, 157},
    {OPT_TRACTORS, false, 244, 170, 249, 177}, {OPT_TRACTORS, true, 305, 170, 310, 177},
    {OPT_CLOUDS, false, 244, 190, 249, 197},   {OPT_CLOUDS, true, 305, 190, 310, 197},
    {OPT_BREAKERS, false, 290, 65, 295, 72},   {OPT_BREAKERS, true, 310, 65, 314, 72},
    {OPT_ROCKS, false, 290, 85, 295, 92},      {OPT_ROCKS, true, 310, 85, 314, 92},
    {OPT_SHOVELS, false, 290, 105, 295, 112},  {OPT_SHOVELS, true, 310, 105, 314, 112},
};

constexpr int LIMIT_MAX = 1500;
constexpr uint8_t STOCK_MAX = 99;
constexpr uint8_t REGULARITY_MAX = 3;
// Indexed by the stored value, so it needs REGULARITY_MAX + 1 words.
constexpr const char* regularity_words[4] = {"None", "Low", "Medium", "High"};

// Byte options wrap within 0..high; a value from a file above high goes to
// 0 going up and down by one going down.
uint8_t wrap_byte(uint8_t v, uint8_t high, bool increase)
{
    if (increase)
        return v <= high - 1 ? static_cast<uint8_t>(v + 1) : 0;
    return v == 0 ? high : static_cast<uint8_t>(v - 1);
}

int32_t wrap_limit(int32_t v, bool increase)
{
    // 1499 goes to 1500 and 1500 to 0; a negative value from a file climbs by one towards 0.
    if (increase)
        return v <= LIMIT_MAX - 1 ? v + 1 : 0;
    // 0 and anything below go to 1500; a value above the range comes down by one, so 2000 gives
    // 1999.
    return v <= 0 ? LIMIT_MAX : v - 1;
}

void step(Option option, bool increase)
{
    LevelRules& r = level.rules;
    switch (option) {
    // With two types to choose from, both buttons do the same; a type that is neither becomes
    // Steps.
    case OPT_TYPE: r.level_type = r.level_type == LEVEL_STEPS ? LEVEL_TIMER : LEVEL_STEPS; break;
    case OPT_LIMIT: r.limit = wrap_limit(r.limit, increase); break;
    case OPT_TRACTORS: r.tractor_regularity = wrap_byte(r.tractor_regularity, REGULARITY_MAX, increase); break;
    case OPT_CLOUDS: r.cloud_regularity = wrap_byte(r.cloud_regularity, REGULARITY_MAX, increase); break;
    case OPT_BREAKERS: r.breakers = wrap_byte(r.breakers, STOCK_MAX, increase); break;
    case OPT_ROCKS: r.rocks = wrap_byte(r.rocks, STOCK_MAX, increase); break;
    case OPT_SHOVELS: r.shovels = wrap_byte(r.shovels, STOCK_MAX, increase); break;
    }
}

void text(const char* t, int x, int y)
{
    draw_text(video.screen, t, assets.font_small, x, y, 255, 255, 255, TEXT_LEFT);
}

void number(int value, int x, int y)
{
    draw_number(video.screen, value, assets.font_small, x, y, 255, 255, 255);
}

void decrease_button(int x, int y)
{
    blit_region(assets.img_leveldesigner, video.screen, 21, 0, x, y, 5, 8);
}

void increase_button(int x, int y)
{
    blit_region(assets.img_leveldesigner, video.screen, 16, 0, x, y, 5, 8);
}

const char* regularity_word(uint8_t v)
{
    // A level file can hold a value above 3; it gets an empty word instead of an index past the
    // table.
    return v <= REGULARITY_MAX ? regularity_words[v] : "";
}

const char* type_word(uint8_t v)
{
    return v == LEVEL_STEPS ? "Steps" : v == LEVEL_TIMER ? "Timer" : "";
}

}  // namespace

void draw_level_options()
{
    const LevelRules& r = level.rules;
    // Each increase button goes on after its value, so a long value cannot cover it.
    text("Level Type", 252, 125);
    decrease_button(244, 140);
    text(type_word(r.level_type), 255, 135);
    increase_button(305, 140);
    decrease_button(244, 150);
    number(r.limit, 255, 145);
    increase_button(305, 150);
    text("Tractor", 252, 155);
    decrease_button(244, 170);
    text(regularity_word(r.tractor_regularity), 255, 165);
    increase_button(305, 170);
    text("Cloud", 252, 175);
    decrease_button(244, 190);
    text(regularity_word(r.cloud_regularity), 255, 185);
    increase_button(305, 190);

    SDL_Surface* icons[3] = {assets.img_special_breaker, assets.img_tile4, assets.img_tile5};
    // Same order as the icons above, since one index picks both.
    const uint8_t stocks[3] = {r.breakers, r.rocks, r.shovels};
    for (int i = 0; i < 3; ++i) {
        // Rows start at 60, 80 and 100; the buttons sit 5 lower, at 65, 85 and 105, which are the
        // tops of the stock boxes in the table.
        const int y = 60 + 20 * i;
        draw_image(icons[i], 270, y);
        decrease_button(290, y + 5);
        number(stocks[i], 297, y);
        increase_button(310, y + 5);
    }
}

void press_level_option(int x, int y)
{
    // A press that hits no box changes nothing.
    for (const Button& b : buttons)
        if (x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2) {
            step(b.option, b.increase);
            return;
        }
}
