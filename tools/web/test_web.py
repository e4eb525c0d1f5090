#!/usr/bin/env python3
"""make test-web: plays the page of make web in headless Chromium.

Serves the page on 127.0.0.1, drives Chromium over its debugging pipe (no
library but Python's own), and checks: the title and the loading line while
the data is held back, gone with the first frame; the first frame against
the desktop's information screen; the canvas at the largest whole multiple
of 320x240 each window holds, centred, and on a laptop's window the whole
of it in view, nothing to scroll; the way through the menus into the
Story's first level, a bush placed there (clicked at twice the size), a
level saved in the designer and found again after a reload (four times),
Quit's farewell and its button that starts again (three times), and a
console free of errors. Prints the page's size, the first frame's time and
the frame rate.

usage: test_web.py PAGE_FOLDER INFORMATION.png
"""
import base64
import functools
import gzip
import http.server
import json
import os
import queue
import shutil
import socketserver
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

W, H = 320, 240
# Windows and the scale each must show, worked out by hand: the largest n
# with 320n <= width and 240n <= height, and never less than 1.
LAPTOP = (1366, 650)  # 480 <= 650 < 720: twice the size
WINDOWS = [
    (LAPTOP, 2),
    ((1920, 1080), 4),
    ((1000, 760), 3),
    ((959, 1200), 2),  # a pixel too narrow for three times
    ((1280, 719), 2),  # a pixel too low for three times
    ((300, 200), 1),   # too small even for once: once, and the page scrolls
]
LARGE = (1920, 1080)
MIDDLE = (1000, 760)
# The information screen's OK button reaches down to y 228.
OK_BOTTOM = 228
# The desktop draws in 16 bits, the browser in 24: a channel may differ by
# the lost bits. The fonts' edges are smoothed by different engines and a
# glyph may sit a pixel over: a pixel matches when one of the desktop's
# pixels next to it, or itself, does.
CHANNEL_TOLERANCE = 12
MOST_PIXELS = 0.95

results = []


def check(ok, what):
    results.append((ok, what))
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    return ok


# --- PNG --------------------------------------------------------------------


def read_png(data):
    """(width, height, rows of RGB tuples) of an 8-bit RGB or RGBA PNG."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), (depth, colour)
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        prev = line
    return width, height, rows


def close(p, q, tolerance=CHANNEL_TOLERANCE):
    return all(abs(a - b) <= tolerance for a, b in zip(p, q))


def matches_near(shown, desktop, x, y):
    return any(close(shown[y][x], desktop[j][i]) for j in range(max(0, y - 1), min(H, y + 2))
               for i in range(max(0, x - 1), min(W, x + 2)))


# --- Chromium over the pipe ----------------------------------------------------


class Browser:
    def __init__(self, profile):
        to_chrome_r, self.to_chrome = os.pipe()
        self.from_chrome, from_chrome_w = os.pipe()

        def fds():
            os.dup2(to_chrome_r, 3)
            os.dup2(from_chrome_w, 4)

        self.proc = subprocess.Popen(
            ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--autoplay-policy=no-user-gesture-required", "--window-size=1280,1024",
             "--user-data-dir=" + profile, "--remote-debugging-pipe", "about:blank"],
            close_fds=False, preexec_fn=fds,  # closing would take 3 and 4 again
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_chrome_r)
        os.close(from_chrome_w)
        self.next_id = 0
        self.replies = {}
        self.cond = threading.Condition()
        self.events = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        target = next(t for t in self.call("Target.getTargets")["targetInfos"] if t["type"] == "page")
        self.session = self.call("Target.attachToTarget", targetId=target["targetId"], flatten=True)["sessionId"]

    def _read(self):
        buffer = b""
        while True:
            chunk = os.read(self.from_chrome, 1 << 16)
            if not chunk:
                return
            buffer += chunk
            while b"\0" in buffer:
                message, buffer = buffer.split(b"\0", 1)
                m = json.loads(message)
                if "id" in m:
                    with self.cond:
                        self.replies[m["id"]] = m
                        self.cond.notify_all()
                else:
                    self.events.put(m)

    def call(self, method, session=None, **params):
        self.next_id += 1
        n = self.next_id
        m = {"id": n, "method": method, "params": params}
        if session:
            m["sessionId"] = session
        os.write(self.to_chrome, json.dumps(m).encode() + b"\0")
        with self.cond:
            if not self.cond.wait_for(lambda: n in self.replies, timeout=60):
                raise TimeoutError(method)
            reply = self.replies.pop(n)
        if "error" in reply:
            raise RuntimeError(f"{method}: {reply['error']}")
        return reply["result"]

    def page(self, method, **params):
        return self.call(method, session=self.session, **params)

    def js(self, expression):
        r = self.page("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in r:
            raise RuntimeError(f"{expression}: {r['exceptionDetails']}")
        return r["result"].get("value")

    def close(self):
        try:
            self.call("Browser.close")
        except Exception:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()


# --- the page -----------------------------------------------------------------


class Page:
    def __init__(self, browser, url):
        self.b = browser
        self.url = url
        self.origin = (0, 0)
        self.box = (0, 0, W, H)
        self.scale = 1
        self.errors = []

    def note(self, e):
        method, p = e.get("method"), e.get("params", {})
        if method == "Runtime.consoleAPICalled" and p.get("type") in ("error", "assert"):
            self.errors.append(" ".join(str(a.get("value", a.get("description", ""))) for a in p["args"]))
        elif method == "Runtime.exceptionThrown":
            self.errors.append(p["exceptionDetails"].get("exception", {}).get("description", "exception"))
        elif method == "Log.entryAdded" and p["entry"]["level"] == "error":
            self.errors.append(p["entry"]["text"] + " " + p["entry"].get("url", ""))

    def drain(self):
        while True:
            try:
                self.note(self.b.events.get_nowait())
            except queue.Empty:
                return

    def wait_event(self, method, timeout=60):
        """The parameters of the next event of this kind; errors on the way are kept."""
        end = time.monotonic() + timeout
        while True:
            try:
                e = self.b.events.get(timeout=max(0.01, end - time.monotonic()))
            except queue.Empty:
                raise TimeoutError(method) from None
            self.note(e)
            if e.get("method") == method:
                return e["params"]

    def frames(self):
        return self.b.js("Module.fencelineFrames || 0")

    def open(self):
        """Loads the page; the seconds until the game's first frame."""
        start = time.monotonic()
        self.b.page("Page.navigate", url=self.url)
        self.wait_first_frame()
        return time.monotonic() - start

    def wait_first_frame(self):
        start = time.monotonic()
        while self.b.js("typeof Module === 'object' && (Module.fencelineFrames || 0) >= 1") is not True:
            if time.monotonic() - start > 60:
                raise TimeoutError("no first frame in 60 s")
            time.sleep(0.02)
        self.measure()

    def measure(self):
        """Where the canvas is shown, and how many times the game's size."""
        r = self.b.js("(() => { const r = canvas.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()")
        self.origin = (r[0], r[1])
        self.box = r
        self.scale = r[2] / W

    def window(self, width, height):
        """The window at this size, as the page sees it, laid out anew."""
        self.b.page("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                    mobile=False)
        end = time.monotonic() + 10
        while self.b.js("[innerWidth, innerHeight]") != [width, height] and time.monotonic() < end:
            time.sleep(0.02)
        self.b.js("new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)))")
        if self.b.js("typeof canvas === 'object'"):
            self.measure()

    def scroll_size(self):
        return self.b.js("[document.documentElement.scrollWidth, document.documentElement.scrollHeight]")

    def wait_frames(self, n):
        target = self.frames() + n
        end = time.monotonic() + 20
        while self.frames() < target and time.monotonic() < end:
            time.sleep(0.01)

    def pixels(self):
        """The canvas as rows of RGB tuples, the game's own 320x240."""
        data = self.b.js("Array.from(canvas.getContext('2d').getImageData(0, 0, 320, 240).data)")
        return [[tuple(data[(y * W + x) * 4:(y * W + x) * 4 + 3]) for x in range(W)] for y in range(H)]

    def save(self, path):
        """The canvas as a PNG, for a person to look at."""
        shot = self.b.page("Page.captureScreenshot", format="png", clip={
            "x": self.box[0], "y": self.box[1], "width": self.box[2], "height": self.box[3], "scale": 1})
        with open(path, "wb") as f:
            f.write(base64.b64decode(shot["data"]))

    def mouse(self, kind, x, y, **extra):
        # The middle of the game's pixel, which the page's SDL scales back to it.
        inside = int(self.scale // 2)
        px = self.origin[0] + x * self.scale + inside
        py = self.origin[1] + y * self.scale + inside
        self.b.page("Input.dispatchMouseEvent", type=kind, x=px, y=py, **extra)

    def move(self, x, y):
        self.mouse("mouseMoved", x, y)
        self.wait_frames(2)

    def click(self, x, y, frames_after=3):
        self.move(x, y)
        self.mouse("mousePressed", x, y, button="left", clickCount=1)
        self.wait_frames(2)
        self.mouse("mouseReleased", x, y, button="left", clickCount=1)
        self.wait_frames(frames_after)

    def key(self, code, key, key_code):
        for kind in ("rawKeyDown", "keyUp"):
            self.b.page("Input.dispatchKeyEvent", type=kind, code=code, key=key, windowsVirtualKeyCode=key_code)
            self.wait_frames(2)


def type_on_screen(page, text):
    """The designer's on-screen keyboard."""
    rows, firsts = ["1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"], [41, 41, 61, 81]
    for c in text:
        for r, row in enumerate(rows):
            if c in row:
                page.click(firsts[r] + 20 * row.index(c) + 9, 134 + 20 * r)


def region_changed(before, after, x0, y0, w, h):
    changed = sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w) if not close(before[y][x], after[y][x], 24))
    return changed / (w * h)


def serve(folder):
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    handler = functools.partial(Quiet, directory=folder)
    server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def page_size(folder):
    total = 0
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            total += len(gzip.compress(f.read(), 6))
    return total


# What a person sees: whether each text is on top where it stands, inside
# the window, and what is at the window's middle.
SEEN = """(() => {
  const find = text => [...document.body.querySelectorAll('*')]
      .find(e => !e.children.length && e.textContent.trim() === text);
  const seen = e => {
    if (!e) return false;
    const r = e.getBoundingClientRect(), x = r.left + r.width / 2, y = r.top + r.height / 2;
    return r.width > 0 && x >= 0 && y >= 0 && x < innerWidth && y < innerHeight
        && document.elementFromPoint(x, y) === e;
  };
  return {frames: (typeof Module === 'object' && Module.fencelineFrames) || 0, title: seen(find('Fenceline')),
          loading: seen(find('Loading...')), middle: document.elementFromPoint(innerWidth / 2, innerHeight / 2).id};
})()"""


def loading_screen(page):
    """Opens the page with its data held back; the seconds from letting it
    through to the first frame."""
    b = page.b
    b.page("Fetch.enable", patterns=[{"urlPattern": "*/fenceline.data"}])
    b.page("Page.navigate", url=page.url)
    held = page.wait_event("Fetch.requestPaused")
    before = b.js(SEEN)
    check(before["frames"] == 0 and before["title"] and before["loading"],
          f"while the data loads the page shows the title and the loading line: {before}")
    start = time.monotonic()
    b.page("Fetch.continueRequest", requestId=held["requestId"])
    b.page("Fetch.disable")
    page.wait_first_frame()
    first = time.monotonic() - start
    after = b.js(SEEN)
    check(not after["title"] and not after["loading"] and after["middle"] == "canvas",
          f"with the first frame they are gone and the game is on top: {after}")
    return first


def sharp(page, n):
    """The canvas at n times the game's size, each game pixel a sharp n by n square."""
    shot = page.b.page("Page.captureScreenshot", format="png",
                       clip={"x": page.box[0], "y": page.box[1], "width": page.box[2], "height": page.box[3],
                             "scale": 1})
    sw, sh, big = read_png(base64.b64decode(shot["data"]))
    squares = 0
    if (sw, sh) == (W * n, H * n):
        squares = sum(1 for y in range(0, H, 4) for x in range(0, W, 4)
                      if len({big[y * n + j][x * n + i] for j in range(n) for i in range(n)}) == 1)
    check(squares / ((H // 4) * (W // 4)) > 0.99, f"the canvas shows {sw}x{sh} (expected {W * n}x{H * n}), "
          f"its pixels sharp squares")


def fits(page, size, n):
    """The canvas at n times the game's size in a window of this size:
    centred, nothing to scroll; in one too small even for once, from the top
    left, the rest a scroll away."""
    w, h = size
    left, top, bw, bh = page.box
    sw, sh = page.scroll_size()
    if W * n <= w and H * n <= h:
        placed = abs(left - (w - W * n) / 2) <= 0.5 and abs(top - (h - H * n) / 2) <= 0.5
        scrolls = sw > w or sh > h
    else:
        placed = (left, top) == (0, 0)
        scrolls = not (sw >= bw and sh >= bh)
    check((bw, bh) == (W * n, H * n) and placed and not scrolls,
          f"a {w}x{h} window shows the canvas {n} times the size, {bw:g}x{bh:g} at {left:g},{top:g}, "
          f"the page {sw}x{sh}")


def main():
    folder, information_png = sys.argv[1], sys.argv[2]
    with open(information_png, "rb") as f:
        dw, dh, desktop = read_png(f.read())
    assert (dw, dh) == (W, H), (dw, dh)

    server = serve(folder)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    profile = tempfile.mkdtemp(prefix="fenceline-chromium-")
    browser = Browser(profile)
    try:
        page = Page(browser, url)
        for domain in ("Page", "Runtime", "Log"):
            browser.page(domain + ".enable")
        # A laptop's window: twice the size, the whole screen in view.
        page.window(*LAPTOP)
        first = loading_screen(page)
        print(f"first frame {first:.2f} s after the data was let through", flush=True)

        # The first frame: the information screen, as the desktop draws it.
        shown = page.pixels()
        near = sum(1 for y in range(H) for x in range(W) if matches_near(shown, desktop, x, y))
        check(near / (W * H) >= MOST_PIXELS,
              f"the first frame is the desktop's information screen ({100 * near / (W * H):.1f}% of pixels match)")

        fits(page, LAPTOP, 2)
        ok_bottom = page.box[1] + (OK_BOTTOM + 1) * page.scale
        check(ok_bottom <= LAPTOP[1], f"the information screen's OK button ends {ok_bottom:g} px down, in view")
        sharp(page, 2)

        # The frame rate over three seconds.
        f0, t0 = page.frames(), time.monotonic()
        time.sleep(3)
        fps = (page.frames() - f0) / (time.monotonic() - t0)
        print(f"frame rate {fps:.1f} frames a second", flush=True)
        check(fps > 0, "frames keep coming")

        # OK, then Play and Story, clicked at twice the size: the first level of the Story.
        page.click(160, 222)
        page.click(200, 90)  # Play
        page.click(200, 90)  # Story
        page.click(200, 90)  # its first level
        page.wait_frames(10)
        # It starts under its card; Space plays.
        page.move(300, 230)
        page.wait_frames(3)
        card = page.pixels()
        page.key("Space", " ", 32)
        page.wait_frames(3)
        before = page.pixels()
        check(region_changed(card, before, 10, 64, 220, 120) > 0.3, "the level's card goes with Space")
        # A bush on the grass off the sheep's diagonal, seen once the hand has gone.
        page.click(200, 40)
        page.move(300, 230)
        page.wait_frames(3)
        after = page.pixels()
        check(region_changed(before, after, 192, 32, 16, 16) > 0.3, "a bush shows where it was placed")
        check(region_changed(before, after, 16, 160, 64, 64) < 0.05, "the field elsewhere stays as it was")
        # Space freezes play (the title board says so) and scrolls nothing.
        browser.js("window.scrollTo(0, 0)")
        page.key("Space", " ", 32)
        page.wait_frames(3)
        frozen = page.pixels()
        check(region_changed(after, frozen, 246, 47, 68, 14) > 0.3 and browser.js("window.scrollY") == 0,
              "Space freezes play, and the page stays where it was")

        # The canvas follows the window as it changes.
        for size, n in WINDOWS:
            page.window(*size)
            fits(page, size, n)

        # A fresh page four times the size, the information screen again; into
        # the designer: a new map, saved.
        page.window(*LARGE)
        page.open()
        sharp(page, 4)
        page.click(160, 222)
        page.click(200, 150)  # Level Designer
        page.click(200, 90)   # Create New Map
        type_on_screen(page, "WEB")
        page.click(260, 165)  # OK
        page.wait_frames(5)
        page.click(250, 8)    # Menu
        page.click(200, 130)  # Save Map
        type_on_screen(page, "WEB")
        page.click(260, 165)  # OK
        page.click(160, 220)  # OK under "Map saved."
        end = time.monotonic() + 10
        while browser.js("Module.fencelineSaves || 0") < 1 and time.monotonic() < end:
            time.sleep(0.05)
        saved = browser.js("FS.readdir('/fenceline/customlevels').filter(n => n[0] != '.')")
        check(len(saved) == 1, f"the designer saved one level: {saved}")

        # A reload brings it back from the browser's storage.
        page.open()
        found = browser.js("FS.readdir('/fenceline/customlevels').filter(n => n[0] != '.')")
        check(found == saved, f"after a reload the level is there: {found}")
        page.click(160, 222)
        page.click(200, 150)  # Level Designer
        page.click(200, 110)  # Load Map
        page.wait_frames(3)
        listed = page.pixels()
        page.click(80, 218)   # Back
        dark = sum(1 for y in range(88, 102) for x in range(25, 100) if max(listed[y][x]) < 80)
        check(dark > 20, "the level browser lists it")

        # Quit leaves a farewell, whose button starts the game again; three times the size.
        page.window(*MIDDLE)
        page.open()
        sharp(page, 3)
        page.click(160, 222)
        page.click(200, 195, frames_after=0)  # Quit
        end = time.monotonic() + 10
        farewell = "getComputedStyle(document.getElementById('farewell')).display"
        while browser.js(farewell) != "block" and time.monotonic() < end:
            time.sleep(0.05)
        check(browser.js(farewell) == "block" and browser.js("canvas.style.display") == "none"
              and "Thanks for playing" in browser.js("document.body.innerText"),
              "Quit shows the farewell in place of the game")
        r = browser.js("(() => { const r = document.getElementById('again').getBoundingClientRect();"
                       " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        # The farewell's page, whose frames count too, is marked: the game must
        # come back on a new one.
        browser.js("window.farewellPage = true")
        for kind in ("mousePressed", "mouseReleased"):
            browser.page("Input.dispatchMouseEvent", type=kind, x=r[0], y=r[1], button="left", clickCount=1)
        again = ("typeof farewellPage === 'undefined' && typeof Module === 'object'"
                 " && (Module.fencelineFrames || 0) >= 5")
        end = time.monotonic() + 60
        while time.monotonic() < end:
            try:
                if browser.js(again) is True:
                    break
            except RuntimeError:  # asked while the old page went
                pass
            time.sleep(0.05)
        check(browser.js(again + " && canvas.style.display != 'none'") is True, "its button starts the game again")

        page.drain()
        check(not page.errors, "no errors on the console" + "".join("\n     " + e for e in page.errors))
        print(f"page size {page_size(folder) / 1e6:.2f} MB gzipped", flush=True)
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)

    passed = sum(1 for ok, _ in results if ok)
    print(f"{passed} passed, {len(results) - passed} failed")
    return 0 if passed == len(results) and results else 1


if __name__ == "__main__":
    sys.exit(main())
