// The browser SDL's calls that the game needs drawn as the desktop draws
// them, and the page's side of showing frames, saving and leaving. Linked
// by web.cmake after the browser's own SDL library, whose functions of the
// same names these replace.
mergeInto(LibraryManager.library, {
  // Clipping shifts the source rectangle with the destination, and the
  // destination rectangle's size is ignored, as in SDL.
  SDL_UpperBlit__deps: ['$SDL', 'SDL_LockSurface'],
  SDL_UpperBlit: function(src, srcrect, dst, dstrect) {
    var s = SDL.surfaces[src], d = SDL.surfaces[dst];
    var sr = srcrect ? SDL.loadRect(srcrect) : {x: 0, y: 0, w: s.width, h: s.height};
    var at = dstrect ? SDL.loadRect(dstrect) : {x: 0, y: 0};
    var x = at.x, y = at.y;
    if (sr.x < 0) { sr.w += sr.x; x -= sr.x; sr.x = 0; }
    if (sr.y < 0) { sr.h += sr.y; y -= sr.y; sr.y = 0; }
    sr.w = Math.min(sr.w, s.width - sr.x);
    sr.h = Math.min(sr.h, s.height - sr.y);
    var c = d.clipRect || {x: 0, y: 0, w: d.width, h: d.height};
    var cut = c.x - x;
    if (cut > 0) { sr.w -= cut; sr.x += cut; x += cut; }
    cut = x + sr.w - (c.x + c.w);
    if (cut > 0) sr.w -= cut;
    cut = c.y - y;
    if (cut > 0) { sr.h -= cut; sr.y += cut; y += cut; }
    cut = y + sr.h - (c.y + c.h);
    if (cut > 0) sr.h -= cut;
    var shown = sr.w > 0 && sr.h > 0;
    if (dstrect) SDL.updateRect(dstrect, {x: x, y: y, w: shown ? sr.w : 0, h: shown ? sr.h : 0});
    if (!shown) return 0;
    var alpha = d.ctx.globalAlpha;
    d.ctx.globalAlpha = s.alpha / 255;
    d.ctx.drawImage(s.canvas, sr.x, sr.y, sr.w, sr.h, x, y, sr.w, sr.h);
    d.ctx.globalAlpha = alpha;
    if (dst != SDL.screen) {
      // C reads a surface's pixels: bring them up to date, unlocked.
      _SDL_LockSurface(dst);
      d.locked--;
    }
    return 0;
  },
  SDL_LowerBlit: 'SDL_UpperBlit',

  // A text's box as the font engine gives it: ascent above the baseline,
  // descent below, one more row; advances in whole pixels.
  $fencelineText__deps: ['$SDL'],
  $fencelineText: {
    context: null,
    metrics: function(fontData) {
      if (!fontData.metrics) {
        var ctx = fencelineText.context || (fencelineText.context = document.createElement('canvas').getContext('2d'));
        ctx.font = SDL.makeFontString(fontData.size, fontData.name);
        var m = ctx.measureText('Hg');
        var ascent = Math.ceil(m.fontBoundingBoxAscent), descent = Math.ceil(m.fontBoundingBoxDescent);
        fontData.metrics = {font: ctx.font, ascent: ascent, height: ascent + descent + 1, advances: {}};
      }
      return fontData.metrics;
    },
    advance: function(m, ch) {
      if (!(ch in m.advances)) {
        fencelineText.context.font = m.font;
        m.advances[ch] = Math.round(fencelineText.context.measureText(ch).width);
      }
      return m.advances[ch];
    },
    width: function(m, text) {
      var w = 0;
      for (var i = 0; i < text.length; i++) w += fencelineText.advance(m, text[i]);
      return w;
    },
  },
  TTF_RenderText_Solid__deps: ['$SDL', '$fencelineText'],
  TTF_RenderText_Solid: function(font, text, color) {
    text = UTF8ToString(text);
    if (!text) return 0;  // as the font engine: nothing to draw
    var m = fencelineText.metrics(SDL.fonts[font]);
    var surf = SDL.makeSurface(Math.max(1, fencelineText.width(m, text)), m.height, 0, false, 'text:' + text);
    var ctx = SDL.surfaces[surf].ctx;
    ctx.save();
    ctx.fillStyle = SDL.loadColorToCSSRGB(color);
    ctx.font = m.font;
    ctx.textBaseline = 'alphabetic';
    var x = 0;
    for (var i = 0; i < text.length; i++) {
      ctx.fillText(text[i], x, m.ascent);
      x += fencelineText.advance(m, text[i]);
    }
    ctx.restore();
    return surf;
  },
  TTF_RenderText_Blended: 'TTF_RenderText_Solid',
  TTF_RenderText_Shaded: 'TTF_RenderText_Solid',
  TTF_SizeText__deps: ['$SDL', '$fencelineText'],
  TTF_SizeText: function(font, text, w, h) {
    var m = fencelineText.metrics(SDL.fonts[font]);
    if (w) HEAP32[w >> 2] = fencelineText.width(m, UTF8ToString(text));
    if (h) HEAP32[h >> 2] = m.height;
    return 0;
  },
  TTF_FontHeight__deps: ['$SDL', '$fencelineText'],
  TTF_FontHeight: function(font) {
    return fencelineText.metrics(SDL.fonts[font]).height;
  },

  // Counts the frames the page has shown (the page's test waits on the
  // count); the first takes the loading screen away.
  fenceline_frame_shown: function() {
    Module.fencelineFrames = (Module.fencelineFrames || 0) + 1;
    if (Module.fencelineFrames === 1) Module.fencelineStarted();
  },

  // A finished save goes into the browser's storage, one sync at a time.
  fenceline_keep_save__deps: ['$FS', '$PATH'],
  fenceline_keep_save: function(path) {
    path = PATH.normalize('/' + UTF8ToString(path));
    var prefix = '/fenceline/';
    if (path.indexOf(prefix) !== 0) return;
    var kept = '/saves/' + path.substr(prefix.length);
    var dir = PATH.dirname(kept);
    try { FS.mkdirTree(dir); } catch (e) {}
    FS.writeFile(kept, FS.readFile(path));
    Module.fencelineSync();
  },

  fenceline_show_farewell: function() {
    Module.fencelineFarewell();
  },
});
