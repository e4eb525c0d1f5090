#include "ui/text_cache.h"

#include <cstring>

#include "ui/frame.h"
#include "ui/frame_record.h"

TextCache text_cache{true, {}};

namespace {

uint32_t pack(SDL_Color c)
{
    return static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
}

void release(CachedText& slot)
{
    // A new text may get the freed address: if the last frame drew this one,
    // its list must not take the newcomer for it.
    if (slot.last_used + 1 >= frame_seam.frames)
        invalidate_screen();
    SDL_FreeSurface(slot.surface);
    slot = CachedText{};
}

CachedText* find(TTF_Font* font, const char* text, uint32_t colour)
{
    for (CachedText& slot : text_cache.slots)
        if (slot.font == font && slot.colour == colour && std::strcmp(slot.text, text) == 0)
            return &slot;
    return nullptr;
}

// A free slot, or the one drawn longest ago; none when every text was
// drawn in this frame (a recorded frame still needs them).
CachedText* victim()
{
    CachedText* oldest = nullptr;
    for (CachedText& slot : text_cache.slots) {
        if (!slot.font)
            return &slot;
        if (slot.last_used != frame_seam.frames && (!oldest || slot.last_used < oldest->last_used))
            oldest = &slot;
    }
    if (oldest)
        release(*oldest);
    return oldest;
}

}  // namespace

SDL_Surface* rendered_text(TTF_Font* font, const char* text, SDL_Color colour, bool* owned)
{
    *owned = false;
    if (!text_cache.enabled || std::strlen(text) >= TEXT_CACHE_KEY) {
        *owned = true;
        return TTF_RenderText_Blended(font, text, colour);
    }
    const uint32_t packed = pack(colour);
    CachedText* slot = find(font, text, packed);
    if (!slot) {
        slot = victim();
        if (!slot) {
            *owned = true;
            return TTF_RenderText_Blended(font, text, colour);
        }
        slot->font = font;
        slot->colour = packed;
        std::strcpy(slot->text, text);
        slot->surface = TTF_RenderText_Blended(font, text, colour);
    }
    slot->last_used = frame_seam.frames;
    return slot->surface;
}

void sweep_text_cache()
{
    for (CachedText& slot : text_cache.slots)
        if (slot.font && frame_seam.frames - slot.last_used > TEXT_CACHE_IDLE)
            release(slot);
}

void clear_text_cache()
{
    for (CachedText& slot : text_cache.slots)
        if (slot.font)
            release(slot);
}
