/*
 * Copies or blends colour-keyed 16-bit images with its own loops and hands every other blit to
 * SDL. blit_surface asks way_for which path suits the two surfaces, clips the rectangles, locks
 * the surfaces, and runs copy_rows or blend_rows. Blending reads tables that tables_for fills
 * through SDL and keeps in the global `blend`. That holds one alpha and format at a time, so
 * drawing images of two alphas in turn refills the tables at each change.
 */
#include "ui/blend.h"

#include <algorithm>
#include <cstring>

Blend blend{};

namespace {

enum class Way { SDL, KEYED_COPY, KEYED_BLEND };

// Ours: colour-keyed 16-bit images without alpha of their own onto the
// same format, opaque or translucent.
Way way_for(const SDL_Surface* src, const SDL_Surface* dest)
{
    const SDL_PixelFormat& s = *src->format;
    const SDL_PixelFormat& d = *dest->format;
    // The loops read plain rows of 16-bit pixels, which a run-length encoded image does not have.
    // Equal masks mean a pixel can be stored in the destination without conversion.
    if (!(src->flags & SDL_SRCCOLORKEY) || (src->flags & SDL_RLEACCEL) || s.Amask != 0 || s.BytesPerPixel != 2 ||
        d.BytesPerPixel != 2 || s.Rmask != d.Rmask || s.Gmask != d.Gmask || s.Bmask != d.Bmask)
        return Way::SDL;
    // Without SDL_SRCALPHA the surface's alpha is ignored, so the image is opaque whatever alpha
    // it holds.
    if (!(src->flags & SDL_SRCALPHA))
        return Way::KEYED_COPY;
    return s.alpha < SDL_ALPHA_OPAQUE ? Way::KEYED_BLEND : Way::SDL;
}

const Uint16* row(const SDL_Surface* s, int x, int y)
{
    // The pitch is in bytes and may be more than the width needs, so the row is found in bytes
    // before x is added in pixels.
    return reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch) + x;
}

Uint16* row(SDL_Surface* s, int x, int y)
{
    return reinterpret_cast<Uint16*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x;
}

// Every pixel but the key's, eight at a time: a lane equal to the key
// keeps the destination's pixel.
void copy_rows(const SDL_Surface* src, const SDL_Rect& from, SDL_Surface* dest, const SDL_Rect& to)
{
    using Lanes = uint16_t __attribute__((vector_size(16)));
    const Uint16 key = static_cast<Uint16>(src->format->colorkey);
    const Lanes keys = Lanes{} + key;
    for (int y = 0; y < to.h; ++y) {
        const Uint16* s = row(src, from.x, from.y + y);
        Uint16* d = row(dest, to.x, to.y + y);
        int x = 0;
        for (; x + 8 <= to.w; x += 8) {
            Lanes sp, dp;
            // memcpy loads and stores the lanes because a row may start at an address that is not
            // a multiple of 16.
            std::memcpy(&sp, s + x, sizeof sp);
            std::memcpy(&dp, d + x, sizeof dp);
            // The comparison sets all bits of a lane that equals the key and clears all bits of
            // the others, so it serves directly as a mask.
            const Lanes keep = reinterpret_cast<Lanes>(sp == keys);
            const Lanes out = (dp & keep) | (sp & ~keep);
            std::memcpy(d + x, &out, sizeof out);
        }
        // The pixels left over, at most 7: a width of 21 is two groups of eight and 5 single
        // pixels.
        for (; x < to.w; ++x)
            if (s[x] != key)
                d[x] = s[x];
    }
}

int channel_bits(Uint32 mask, int shift)
{
    // For a green mask of 0x07E0 with shift 5 this counts the bits of 0x3F, which gives 6.
    return __builtin_popcount(mask >> shift);
}

// Lets SDL blend every source value of one channel over every destination
// value, the other channels held where the key is not, and keeps the results.
bool fill_channel(const SDL_Surface* image, int channel, uint16_t* table)
{
    const SDL_PixelFormat& f = *image->format;
    const Uint32 masks[3] = {f.Rmask, f.Gmask, f.Bmask};
    const int shifts[3] = {f.Rshift, f.Gshift, f.Bshift};
    const Uint32 mask = masks[channel];
    const int shift = shifts[channel];
    const int n = 1 << channel_bits(mask, shift);
    // Another channel one step off the key's: no source pixel is the key.
    const int other = channel == 0 ? 1 : 0;
    // The channel being measured is cleared here, and each column of the source puts its own value
    // in.
    const Uint32 base = (f.colorkey ^ (Uint32{1} << shifts[other])) & ~mask;

    // In an n by n pair of surfaces, x is the source value and y the destination value, so a
    // single blit covers every pair.
    SDL_Surface* src = SDL_CreateRGBSurface(SDL_SWSURFACE, n, n, 16, f.Rmask, f.Gmask, f.Bmask, 0);
    SDL_Surface* dst = SDL_CreateRGBSurface(SDL_SWSURFACE, n, n, 16, f.Rmask, f.Gmask, f.Bmask, 0);
    bool ok = src && dst;
    if (ok) {
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                auto* s = static_cast<Uint16*>(src->pixels) + y * src->pitch / 2 + x;
                auto* d = static_cast<Uint16*>(dst->pixels) + y * dst->pitch / 2 + x;
                *s = static_cast<Uint16>(base | (static_cast<Uint32>(x) << shift));
                *d = static_cast<Uint16>(static_cast<Uint32>(y) << shift);
            }
        // The scratch image takes the real image's key and alpha, so SDL blends it under the same
        // settings.
        SDL_SetColorKey(src, SDL_SRCCOLORKEY, f.colorkey);
        SDL_SetAlpha(src, SDL_SRCALPHA, f.alpha);
        ok = SDL_BlitSurface(src, nullptr, dst, nullptr) == 0;
    }
    if (ok)
        for (int s = 0; s < n; ++s)
            for (int d = 0; d < n; ++d) {
                const Uint16 p = static_cast<Uint16*>(dst->pixels)[d * dst->pitch / 2 + s];
                // One row of n entries per source value. The result keeps its place within the
                // pixel, so blend_rows can join the three channels without shifting.
                table[s * n + d] = static_cast<uint16_t>(p & mask);
            }
    // SDL_FreeSurface accepts null, so this also cleans up when just one surface could be created.
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
    return ok;
}

// The tables for this image's alpha, filled when first needed; null when
// SDL could not fill them.
const BlendTables* tables_for(const SDL_Surface* image)
{
    const SDL_PixelFormat& f = *image->format;
    BlendTables& t = blend.tables;
    // The colour key is not compared: it only chooses the other channels' bits during filling, and
    // those are masked off the results.
    if (t.ready && t.alpha == f.alpha && t.masks[0] == f.Rmask && t.masks[1] == f.Gmask && t.masks[2] == f.Bmask)
        return &t;
    // Cleared before refilling, so a fill that fails halfway cannot leave mixed tables marked as
    // ready. The next call then tries again.
    t.ready = false;
    // The tables have 64 * 64 entries, room for 6 bits of source and 6 of destination; a wider
    // channel would write past them.
    if (channel_bits(f.Rmask, f.Rshift) > 6 || channel_bits(f.Gmask, f.Gshift) > 6 ||
        channel_bits(f.Bmask, f.Bshift) > 6)
        return nullptr;
    if (!fill_channel(image, 0, t.r) || !fill_channel(image, 1, t.g) || !fill_channel(image, 2, t.b))
        return nullptr;
    t.alpha = f.alpha;
    t.masks[0] = f.Rmask;
    t.masks[1] = f.Gmask;
    t.masks[2] = f.Bmask;
    t.ready = true;
    return &t;
}

void blend_rows(const BlendTables& t, const SDL_Surface* src, const SDL_Rect& from, SDL_Surface* dest,
                const SDL_Rect& to)
{
    const SDL_PixelFormat& f = *src->format;
    const int rs = f.Rshift, gs = f.Gshift, bs = f.Bshift;
    const Uint32 rm = f.Rmask, gm = f.Gmask, bm = f.Bmask;
    const int rb = channel_bits(rm, rs), gb = channel_bits(gm, gs), bb = channel_bits(bm, bs);
    const Uint32 key = f.colorkey;
    for (int y = 0; y < to.h; ++y) {
        const auto* s =
            reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(src->pixels) + (from.y + y) * src->pitch) +
            from.x;
        auto* d = reinterpret_cast<Uint16*>(static_cast<Uint8*>(dest->pixels) + (to.y + y) * dest->pitch) + to.x;
        for (int x = 0; x < to.w; ++x) {
            const Uint32 sp = s[x];
            if (sp == key)
                continue;
            const Uint32 dp = d[x];
            // The index is the one fill_channel wrote: with 5 bits, source 3 over destination 7
            // reads entry 3 << 5 | 7 = 103, the same as 3 * 32 + 7.
            d[x] = static_cast<Uint16>(t.r[((sp & rm) >> rs) << rb | (dp & rm) >> rs] |
                                       t.g[((sp & gm) >> gs) << gb | (dp & gm) >> gs] |
                                       t.b[((sp & bm) >> bs) << bb | (dp & bm) >> bs]);
        }
    }
}

}  // namespace

int blit_surface(SDL_Surface* src, SDL_Rect* from, SDL_Surface* dest, SDL_Rect* to)
{
    // The code below reads both surfaces and `to`, so a null among them goes to SDL instead.
    const Way way = src && dest && to ? way_for(src, dest) : Way::SDL;
    const BlendTables* t = way == Way::KEYED_BLEND ? tables_for(src) : nullptr;
    // A translucent image whose tables could not be filled is still drawn, by SDL.
    if (way == Way::SDL || (way == Way::KEYED_BLEND && !t))
        return SDL_UpperBlit(src, from, dest, to);
    // Clipped as SDL_UpperBlit clips: to the image, then to the clip rectangle.
    int sx = 0, sy = 0, w = src->w, h = src->h;
    if (from) {
        sx = from->x;
        w = from->w;
        // A source starting left of the image loses that part, and the destination moves right to
        // match: x -3 with width 10 becomes x 0 with width 7, drawn 3 further right. `from` itself
        // stays unchanged, but `to` is altered.
        if (sx < 0) {
            w += sx;
            to->x = static_cast<Sint16>(to->x - sx);
            sx = 0;
        }
        w = std::min(w, src->w - sx);
        sy = from->y;
        h = from->h;
        if (sy < 0) {
            h += sy;
            to->y = static_cast<Sint16>(to->y - sy);
            sy = 0;
        }
        h = std::min(h, src->h - sy);
    }
    const SDL_Rect& clip = dest->clip_rect;
    int dx = clip.x - to->x;
    if (dx > 0) {
        w -= dx;
        to->x = static_cast<Sint16>(to->x + dx);
        sx += dx;
    }
    // Now the overhang on the right, measured with the width already cut on the left: 20 pixels at
    // x 310 in a clip 320 wide from 0 overhang by 10, so 10 remain.
    dx = to->x + w - clip.x - clip.w;
    if (dx > 0)
        w -= dx;
    int dy = clip.y - to->y;
    if (dy > 0) {
        h -= dy;
        to->y = static_cast<Sint16>(to->y + dy);
        sy += dy;
    }
    dy = to->y + h - clip.y - clip.h;
    if (dy > 0)
        h -= dy;
    // Has to come before the casts to unsigned below, where a negative size would turn into a
    // large one. Nothing to draw counts as success.
    if (w <= 0 || h <= 0) {
        to->w = to->h = 0;
        return 0;
    }
    to->w = static_cast<Uint16>(w);
    to->h = static_cast<Uint16>(h);
    if (SDL_MUSTLOCK(dest) && SDL_LockSurface(dest) < 0)
        return -1;
    // The destination is locked by now, so it must be released if the source cannot be locked.
    if (SDL_MUSTLOCK(src) && SDL_LockSurface(src) < 0) {
        if (SDL_MUSTLOCK(dest))
            SDL_UnlockSurface(dest);
        return -1;
    }
    // Only the position is filled in; the row loops take their size from `to`.
    SDL_Rect clipped_from{};
    clipped_from.x = static_cast<Sint16>(sx);
    clipped_from.y = static_cast<Sint16>(sy);
    if (t)
        blend_rows(*t, src, clipped_from, dest, *to);
    else
        copy_rows(src, clipped_from, dest, *to);
    if (SDL_MUSTLOCK(src))
        SDL_UnlockSurface(src);
    if (SDL_MUSTLOCK(dest))
        SDL_UnlockSurface(dest);
    return 0;
}
