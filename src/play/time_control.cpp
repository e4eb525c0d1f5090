/*
 * Chooses for each shown frame whether play stands still, runs one frame or runs several, and
 * takes a run back to an earlier frame. play_on draws and plays first and acts on the controls
 * afterwards, so a freeze shows from the next frame on. Going back rests on two records tied to
 * play.frames_played: the tile changes in order of frame, and snapshots at multiples of key_gap.
 * go_back_to restores a snapshot and replays the changes after it, so every tile change has to
 * reach record_press.
 */
#include "play/time_control.h"

#include <SDL/SDL_mixer.h>

#include "app/assets.h"
#include "app/settings.h"
#include "play/field_draw.h"
#include "play/hazards.h"
#include "play/level_card.h"
#include "play/level_run.h"
#include "play/play_frame.h"
#include "play/play_input.h"
#include "ui/draw.h"
#include "ui/input.h"

TimeControl time_control{};

namespace {

void refuse()
{
    if (settings.sfx_on == 1)
        Mix_PlayChannelTimed(-1, assets.snd_clickfail, 0, -1);
}

bool went_down(TimeButton control)
{
    return time_control.down[control] && !time_control.was_down[control];
}

void keep_key()
{
    TimeControl& t = time_control;
    // With 32 keys at gap g, keys 0, 2, 4 to 30 move to 0 to 15, and the doubled gap keeps keys[i]
    // the state before frame i * key_gap. The frame that finds the record full is 32 g, a multiple
    // of 2 g, so it is stored as key 16.
    if (t.key_count == RUN_KEYFRAMES) {
        // Full: every other one goes, and they come half as often.
        for (int i = 0; i < RUN_KEYFRAMES / 2; ++i)
            t.keys[i] = t.keys[2 * i];
        t.key_count = RUN_KEYFRAMES / 2;
        t.key_gap *= 2;
        if (play.frames_played % t.key_gap != 0)
            return;
    }
    take_snapshot(t.keys[t.key_count++]);
}

// After every frame played: a snapshot where one is due.
void frame_played()
{
    const TimeControl& t = time_control;
    const int32_t frame = play.frames_played;
    // The last test lets in just the next key in order, which keeps the index and the frame number
    // in step.
    if (frame % t.key_gap == 0 && t.key_count > 0 && frame / t.key_gap == t.key_count)
        keep_key();
}

// A frame played without the person's input read, with the press made
// while frozen; the hand stays where the person has it.
void unshown_frame()
{
    TimeControl& t = time_control;
    const RunPress p = t.pending_press;
    FramePlayer player = t.pending ? tile_press(p.col, p.row, p.item) : NO_PRESS;
    t.pending = 0;
    player.paced = true;
    player.act_held = t.act_down != 0;
    const int x = input.pointer_x, y = input.pointer_y;
    // Recorded after the frame, because record_press counts back one from frames_played.
    if (play_frame(player).changed)
        record_press(p.col, p.row, p.item);
    input.pointer_x = x;
    input.pointer_y = y;
    frame_played();
}

void frozen_frame()
{
    draw_field();
    draw_play_layer(1, hazards);
    if (time_control.card) {
        draw_level_card();
        draw_pointer();
    }
    frozen_input_step();
    end_frame();
}

void live_frame()
{
    draw_field();
    play_frame(LIVE_PLAYER);
    frame_played();
}

// What the person asked of time in the frame just shown.
void carry_out_requests()
{
    TimeControl& t = time_control;
    if (went_down(TIME_FREEZE) || went_down(TIME_STEP))
        t.card = 0;
    if (went_down(TIME_FREEZE))
        t.frozen = !t.frozen;
    // While play is live a step just freezes it; while frozen it plays one frame, which may end
    // the level, and then undo and rewind are passed over.
    if (went_down(TIME_STEP)) {
        if (t.frozen)
            unshown_frame();
        t.frozen = 1;
        if (play.level_over)
            return;
    }
    if (went_down(TIME_UNDO) && !undo_last_step())
        refuse();
    if (!t.down[TIME_REWIND]) {
        t.rewind_wait = 0;
    } else if (--t.rewind_wait <= 0) {
        // The first press finds the wait at 0 and rewinds at once; from 5 the count reaches 0
        // again on the fifth shown frame after. The fail sound needs the control to go down, so
        // holding it at the start does not repeat the sound.
        t.rewind_wait = REWIND_REPEAT;
        if (!rewind_second() && went_down(TIME_REWIND))
            refuse();
    }
}

}  // namespace

void new_run()
{
    TimeControl& t = time_control;
    t.frozen = 1;
    t.card = 1;
    t.pending = 0;
    for (int i = 0; i < TIME_CONTROLS; ++i)
        t.down[i] = t.was_down[i] = 0;
    t.act_down = 0;
    t.rewind_wait = 0;
    t.restarted = 0;
    if (t.sounds_held)
        hold_hazard_sounds(false);
    t.sounds_held = 0;
    start_run();
}

void start_run()
{
    TimeControl& t = time_control;
    t.press_count = 0;
    t.presses_lost = 0;
    t.key_gap = FIRST_KEY_GAP;
    t.key_count = 0;
    take_snapshot(t.keys[t.key_count++]);
}

void record_press(int col, int row, uint8_t item)
{
    TimeControl& t = time_control;
    // A replay without the dropped change would reach a different state, so the flag shuts off
    // going back until start_run.
    if (t.press_count >= RUN_PRESSES) {
        t.presses_lost = 1;
        return;
    }
    // The frame has been counted by now: a change in the level's first frame finds frames_played
    // at 1 and is stored as frame 0.
    t.presses[t.press_count++] =
        RunPress{play.frames_played - 1, static_cast<uint8_t>(col), static_cast<uint8_t>(row), item};
}

bool go_back_to(int32_t frame)
{
    TimeControl& t = time_control;
    if (frame < 0 || frame > play.frames_played || t.presses_lost || t.key_count < 1)
        return false;
    // Were key_gap 100 with keys for 0, 100 and 200, frame 250 would take key 2 and replay 50
    // frames. Past the last key, the last one serves.
    int key = (frame / t.key_gap < t.key_count) ? frame / t.key_gap : t.key_count - 1;
    t.key_count = key + 1;
    // A change made in `frame` itself goes too, since the state wanted is the one before that
    // frame.
    while (t.press_count > 0 && t.presses[t.press_count - 1].frame >= frame)
        --t.press_count;

    // What only the person holds stays as it is.
    const PlayState person = play;
    const int x = input.pointer_x, y = input.pointer_y;
    const uint8_t sfx = settings.sfx_on;
    settings.sfx_on = 0;
    Mix_HaltChannel(-1);
    restore_snapshot(t.keys[key]);
    int next = 0;
    // Changes before the snapshot's frame are already in its tiles; one made in that very frame is
    // not, and is replayed.
    while (next < t.press_count && t.presses[next].frame < play.frames_played)
        ++next;
    while (play.frames_played < frame) {
        FramePlayer player = NO_PRESS;
        if (next < t.press_count && t.presses[next].frame == play.frames_played) {
            const RunPress& p = t.presses[next++];
            player = tile_press(p.col, p.row, p.item);
        }
        player.paced = true;
        play_frame(player);
    }
    settings.sfx_on = sfx;
    input.pointer_x = x;
    input.pointer_y = y;
    play.selected_item = person.selected_item;
    play.saved_field_x = person.saved_field_x;
    play.saved_field_y = person.saved_field_y;
    play.toggle_cooldown = person.toggle_cooldown;
    play.highlight_alpha = person.highlight_alpha;
    play.highlight_rising = person.highlight_rising;
    // Frozen from here: the rain that goes on waits with the field.
    resume_hazard_sounds();
    hold_hazard_sounds(true);
    t.sounds_held = 1;
    t.pending = 0;
    t.frozen = 1;
    return true;
}

bool undo_last_step()
{
    const TimeControl& t = time_control;
    if (t.press_count < 1)
        return false;
    // Going back to the change's own frame makes go_back_to drop it from the record.
    const RunPress last = t.presses[t.press_count - 1];
    if (!go_back_to(last.frame))
        return false;
    // The item of the step undone is in hand again, to be used elsewhere.
    play.selected_item = last.item;
    return true;
}

bool rewind_second()
{
    if (play.frames_played <= 0)
        return false;
    return go_back_to(play.frames_played > REWIND_FRAMES ? play.frames_played - REWIND_FRAMES : 0);
}

void play_on()
{
    TimeControl& t = time_control;
    const bool fast = t.down[TIME_FAST];
    // Three unshown frames and the live one below make four. Fast forward overrides `frozen`
    // without clearing it, so play stands still again on release.
    if (fast)
        for (int i = 1; i < FAST_FORWARD_FRAMES && !play.level_over; ++i)
            unshown_frame();
    if (play.level_over)
        return;
    const bool still = t.frozen && !fast;
    if (still != (t.sounds_held != 0)) {
        hold_hazard_sounds(still);
        t.sounds_held = still;
    }
    if (still)
        frozen_frame();
    else
        live_frame();
    if (!play.level_over)
        carry_out_requests();
    // "Reset Level" starts the run again, from the state the frame it was
    // chosen in left.
    if (t.restarted) {
        t.restarted = 0;
        start_run();
    }
}
