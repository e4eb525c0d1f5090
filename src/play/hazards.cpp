#include "play/hazards.h"

#include <SDL/SDL_mixer.h>
#include <algorithm>

#include "app/assets.h"
#include "app/settings.h"
#include "play/level_model.h"
#include "ui/frame.h"

namespace {

constexpr int ENGINE_CHANNEL = 2;
constexpr int RAIN_CHANNEL = 1;

// The hazards' sounds held while play stands still: only what they have
// sounding is held, and only what was held goes on, so that a sound that
// ended in the meantime does not start again.
struct HeldSounds {
    uint8_t holding[2];  // 1: the engine's (0) or the rain's (1) channel was paused here
};
HeldSounds held_sounds{};

// One chance in a hundred (r > 98) or two (r > 97).
int chance_roll()
{
    return random_below_min1(play_random, 100);
}

int tractor_half_height()
{
    return assets.img_tractor1->h / 2;
}

// Tests the middle of the image's left edge, whichever way the tractor drives; null when that
// point is off the field.
uint8_t* tile_under_tractor()
{
    const Tractor& t = hazards.tractor;
    return tile_at(t.x, int64_t{t.y} + tractor_half_height());
}

// A step from any position: the sum is held at the int32 ends, which lie
// off the field anyway.
int32_t stepped(int32_t at, int64_t by)
{
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{at} + by, INT32_MIN, INT32_MAX));
}

// With effects off nothing is played and started_on keeps its old value.
void play_effect(int channel, Mix_Chunk* chunk, int loops, int32_t* started_on)
{
    if (settings.sfx_on == 1)
        *started_on = Mix_PlayChannelTimed(channel, chunk, loops, -1);
}

// A failed start leaves -1, which to the mixer means every channel.
void halt_channel(int32_t channel)
{
    if (channel >= 0)
        Mix_HaltChannel(channel);
}

// A rain cloud crosses the field: its sound loops on the rain channel.
bool raining()
{
    for (const Cloud& cloud : hazards.clouds)
        if (cloud.active && cloud.kind == 3)
            return true;
    return false;
}

void build_pressure()
{
    // The roll is made before the regularity is looked at, so a level without tractors uses up
    // random numbers too.
    if (chance_roll() <= 98)
        return;
    Tractor& t = hazards.tractor;
    switch (level.rules.tractor_regularity) {
    // A start needs 100: 20 lucky rolls at Low, 10 at Medium, 5 at High.
    case 1: t.pressure += 5; break;
    case 2: t.pressure += 10; break;
    case 3: t.pressure += 20; break;
    default: break;
    }
}

void start_tractor()
{
    Tractor& t = hazards.tractor;
    if (t.active || t.pressure < 100 || level.rules.tractor_regularity == 0)
        return;
    t.direction = static_cast<uint8_t>(random_below_min1(play_random, 4));  // 1..3: never up
    t.active = 1;
    const int lane = random_below_min1(play_random, FIELD_SIZE) * assets.img_tractor1->w;
    switch (t.direction) {
    case 1:
        t.x = 0;
        t.y = lane;
        break;
    case 2:
        t.x = FIELD_PX;
        t.y = lane;
        break;
    case 3:
        t.x = lane;
        t.y = 0;
        break;
    default:
        t.x = lane;
        t.y = FIELD_PX;
        break;
    }
    t.speed = 1;
    play_effect(ENGINE_CHANNEL, assets.snd_tractorengine, 0, &hazards.engine_channel);
}

void flatten()
{
    if (!hazards.tractor.active)
        return;
    if (uint8_t* tile = tile_under_tractor(); tile && *tile == TILE_BUSH)
        *tile = TILE_GRASS;
}

// Maps a roll c to a kind. At Medium, 79 gives a plain cloud and 80 a rain cloud; None never gives
// rain. A regularity outside 0..3 keeps the slot's former kind.
uint8_t cloud_kind(uint8_t regularity, int c, uint8_t old_kind)
{
    switch (regularity) {
    case 0: return c <= 50 ? 1 : 2;
    case 1: return c <= 48 ? 1 : c <= 94 ? 2 : 3;
    case 2: return c <= 40 ? 1 : c <= 79 ? 2 : 3;
    case 3: return c <= 35 ? 1 : c <= 70 ? 2 : 3;
    default: return old_kind;
    }
}

void start_clouds()
{
    for (Cloud& cloud : hazards.clouds) {
        if (chance_roll() <= 98 || cloud.active)
            continue;
        cloud.x = -50;
        cloud.active = 1;
        cloud.y = random_below_min1(play_random, 224);
        cloud.speed = random_below_min1(play_random, 4);
        cloud.kind = cloud_kind(level.rules.cloud_regularity, random_below_min1(play_random, 100), cloud.kind);
        if (cloud.kind == 3)
            play_effect(RAIN_CHANNEL, assets.snd_cloudsrain, -1, &hazards.rain_channel);
    }
}

void rain()
{
    const int half_height = assets.img_cloud3->h / 2;
    for (const Cloud& cloud : hazards.clouds) {
        if (!cloud.active || cloud.kind != 3)
            continue;
        if (chance_roll() <= 97)
            continue;
        uint8_t* tile = tile_at(cloud.x, int64_t{cloud.y} + half_height);
        if (tile && *tile == TILE_GRASS && cloud.x <= 239)
            *tile = TILE_BUSH;
    }
}

}  // namespace

void update_hazards()
{
    // Building before starting lets a tractor set off in the very frame its pressure reaches 100.
    build_pressure();
    start_tractor();
    flatten();
    start_clouds();
    rain();
}

void move_tractor()
{
    Tractor& t = hazards.tractor;
    if (!t.active)
        return;
    switch (t.direction) {
    case 1: t.x = stepped(t.x, t.speed); break;
    case 2: t.x = stepped(t.x, -int64_t{t.speed}); break;
    case 3: t.y = stepped(t.y, t.speed); break;
    case 4: t.y = stepped(t.y, -int64_t{t.speed}); break;
    default: break;
    }
    // Off the field the engine is left to run out.
    if (t.x >= 241 || t.x <= -1 || t.y >= 241 || t.y <= -1)
        t.active = 0;
    // Looked up after the step, so a tractor stops with its test point already on the rock or pen.
    const uint8_t* tile = tile_under_tractor();
    if (tile && (*tile == TILE_ROCK || *tile == TILE_PEN)) {
        t.active = 0;
        halt_channel(hazards.engine_channel);
        // Held locally so that engine_channel goes on naming the engine's channel.
        int32_t crash_channel = 0;
        play_effect(ENGINE_CHANNEL, assets.snd_tractorcrash, 0, &crash_channel);
    }
    // Covers both ways a run ends, so the next tractor has to build up from nothing.
    if (!t.active)
        t.pressure = 0;
}

void move_clouds()
{
    for (Cloud& cloud : hazards.clouds) {
        if (!cloud.active)
            continue;
        cloud.x = stepped(cloud.x, cloud.speed);
        if (cloud.x >= FIELD_PX) {
            cloud.active = 0;
            if (cloud.kind == 3)
                halt_channel(hazards.rain_channel);
        }
    }
}

void move_hazards()
{
    update_hazards();
    move_tractor();
    move_clouds();
}

void restart_hazards(uint32_t seed)
{
    if (hazards.tractor.active)
        halt_channel(hazards.engine_channel);
    if (raining())
        halt_channel(hazards.rain_channel);
    hazards = Hazards{};
    seed_random(play_random, seed);
}

void resume_hazard_sounds()
{
    // Every effect was stopped: none is held any more.
    held_sounds = HeldSounds{};
    if (raining())
        play_effect(RAIN_CHANNEL, assets.snd_cloudsrain, -1, &hazards.rain_channel);
}

void hold_hazard_sounds(bool held)
{
    uint8_t* const holding = held_sounds.holding;
    const int channels[2] = {ENGINE_CHANNEL, RAIN_CHANNEL};
    const bool sounding[2] = {hazards.tractor.active != 0, raining()};
    for (int i = 0; i < 2; ++i) {
        if (held && !holding[i] && sounding[i] && Mix_Playing(channels[i])) {
            Mix_Pause(channels[i]);
            holding[i] = 1;
        } else if (!held && holding[i]) {
            Mix_Resume(channels[i]);
            holding[i] = 0;
        }
    }
}
