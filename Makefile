# The two commands of the README. Both install what is missing first.
#   make run   build and play, in a window
#   make test  build with the sanitizers and run the whole suite, headless,
#              with the fuzzers' regression inputs and a short run of each
#   make fuzz  a million inputs for each fast fuzzer, long runs of the
#              whole-game ones, a million monkey frames, and their table;
#              new inputs that add coverage go into tests/fuzz/corpus;
#              and the fast unit tests under valgrind (make valgrind), and
#              the solver's fast search against its brute force on thousands
#              of small arenas
#   make bench the frame benchmark table and the solver table
#   make test-arm  cross-build for 32-bit ARM and run the tests under qemu-arm
#              on the classic SDL 1.2 library
#   make handheld  the ARM executable, its data folder and a start script,
#              in one folder ready to copy to a card
#   make install   the game where a Linux desktop looks for it, under PREFIX
#              (/usr/local); DESTDIR is honoured
#   make package   the Debian package, build/package/fenceline_VERSION_ARCH.deb
#   make web       the page that plays the game in a browser, in build/web
#   make test-web  builds the page and plays it in headless Chromium

JOBS ?= $(shell nproc)
RELEASE := build/release
TEST := build/test
FUZZ := build/fuzz
VALGRIND := build/valgrind
# The unit tests that run in seconds, and can share one program (the
# start-up's cannot): files, readers and checks, the menus and the
# designer's screens, input, drawing, play and its mechanisms.
VALGRIND_SUITES ?= LevelFile LevelCheck LevelSource StoryList ProgressFile SettingsFile SaveFaults LevelBrowser \
  Keyboard ReplaceQuestion LevelOptions Blend KeptText Draw Input SheepMoves Hazard GameRandom RandomLevel Menus \
  OptionsMenus DesignerMenu DesignerEditor PauseMenu LevelRun PlayInput FieldDraw LevelEndDialog HelpScreen \
  InformationScreen
empty :=
VALGRIND_TESTS := $(subst $(empty) $(empty),:,$(strip $(addsuffix .*,$(VALGRIND_SUITES))))
# The whole game around a reader, and the readers, checker, preview and
# solver alone: the fast ones run a few thousand inputs a second or more.
GAME_FUZZERS := level_file settings progress
FAST_FUZZERS := level_bytes settings_bytes progress_bytes story_list_bytes level_source solver
FUZZERS := $(GAME_FUZZERS) $(FAST_FUZZERS)
SMOKE_SECONDS ?= 15
FAST_SMOKE_SECONDS ?= 3
FUZZ_SECONDS ?= 600
FUZZ_RUNS ?= 1000000
MONKEY_FRAMES ?= 240000
# make test compares the fast search with the brute force on 150 arenas.
ARENAS ?= 5000
ARENA_NODES ?= 30000
FUZZ_ENV = FUZZ=$(FUZZ) TEST=$(TEST) JOBS=$(JOBS) GAME_FUZZERS="$(GAME_FUZZERS)" FAST_FUZZERS="$(FAST_FUZZERS)" \
           SMOKE_SECONDS=$(SMOKE_SECONDS) FAST_SMOKE_SECONDS=$(FAST_SMOKE_SECONDS) FUZZ_SECONDS=$(FUZZ_SECONDS) \
           FUZZ_RUNS=$(FUZZ_RUNS) MONKEY_FRAMES=$(MONKEY_FRAMES)

PREFIX ?= /usr/local
PACKAGE := build/package
DEB := $(PACKAGE)/fenceline_$(shell sed -n '1s/^fenceline (\(.*\)).*/\1/p' tools/package/changelog)_$(shell dpkg --print-architecture).deb
# Hardened as Debian builds its own packages; no debug information, which
# the package strips anyway.
BUILDFLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get

BENCH := build/bench
ARM := build/arm
CARD := build/handheld
# Left out of the ARM run: the death tests start the test program anew,
# which user-mode emulation cannot do; the story's figures are measured on
# the host.
ARM_SKIP := ^(StartupDeathTest\.|LevelPack\.FiguresMatchTheTools$$)

.PHONY: all deps run test game install package clean fuzz fuzz-build fuzz-smoke valgrind bench arm-configure test-arm handheld \
        web test-web

# The web build: Emscripten's compiler over the same sources; the data
# folder, the font and the information screen's picture come from a host
# build (WEB_HOST; CI passes the package's, which make test has built).
WEB := build/web
WEB_BUILD := build/web-build
WEB_HOST ?= $(RELEASE)
# Debian's Emscripten wants Debian's Node modules, whichever Node runs it.
WEB_ENV := NODE_PATH=/usr/share/nodejs

all: game

deps:
	@tools/install-deps.sh

game: deps
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFENCELINE_TESTS=OFF >/dev/null
	cmake --build $(RELEASE) -j $(JOBS) --target fenceline-game fenceline-levelcheck

# A sharp, integer-scaled window; the mouse still reports 320x240 positions.
run: game
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ]; then echo "make run: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"; exit 1; fi
	cd $(RELEASE)/game && SDL12COMPAT_WINDOW_SCALING=3 SDL12COMPAT_SCALE_METHOD=nearest ./fenceline-game

install: game
	cmake --build $(RELEASE) -j $(JOBS)
	cmake --install $(RELEASE) --prefix "$(PREFIX)" --strip

package: deps
	cmake -S . -B $(PACKAGE) -DCMAKE_BUILD_TYPE=None -DFENCELINE_TESTS=OFF \
	      -DCMAKE_CXX_FLAGS="$$($(BUILDFLAGS) CPPFLAGS) $$($(BUILDFLAGS) CXXFLAGS | sed 's/\(^\| \)-g\( \|$$\)/ /')" \
	      -DCMAKE_EXE_LINKER_FLAGS="$$($(BUILDFLAGS) LDFLAGS)" >/dev/null
	cmake --build $(PACKAGE) -j $(JOBS)
	cd $(PACKAGE) && cpack >/dev/null
	@echo "the package: $(DEB)"

# The package's own test unpacks and plays what make package built.
test: package
	cmake -S . -B $(TEST) -DCMAKE_BUILD_TYPE=Debug -DFENCELINE_SANITIZE=ON -DFENCELINE_PACKAGE_FILE=$(CURDIR)/$(DEB) >/dev/null
	cmake --build $(TEST) -j $(JOBS)
	cd $(TEST) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory fuzz-smoke

# The fuzzers want clang and libFuzzer: a build of their own.
fuzz-build: deps
	cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DFENCELINE_SANITIZE=ON \
	      -DFENCELINE_FUZZ=ON -DFENCELINE_TESTS=OFF >/dev/null
	cmake --build $(FUZZ) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZERS))

# The regression inputs, then each fuzzer briefly from the kept corpus, in a scratch copy.
fuzz-smoke: fuzz-build
	@$(FUZZ_ENV) tools/fuzz/run_fuzzers.sh smoke

# MONKEY_FRAMES a seed, six seeds: each plays all its frames (a game that
# leaves by its own ways out is started again) and fails when it misses a
# screen.
fuzz: fuzz-build test valgrind
	@$(FUZZ_ENV) tools/fuzz/run_fuzzers.sh long
	cd $(TEST) && FENCELINE_ARENAS=$(ARENAS) FENCELINE_ARENA_NODES=$(ARENA_NODES) \
	  tests/fenceline_tests --gtest_filter='*SolverDifferential.*' --gtest_brief=1

# Reads of uninitialised memory, which the sanitizers do not see: valgrind's
# memcheck, which cannot run beside AddressSanitizer, on a build without it.
valgrind: deps
	@tools/install-deps.sh valgrind
	cmake -S . -B $(VALGRIND) -DCMAKE_BUILD_TYPE=Debug >/dev/null
	cmake --build $(VALGRIND) -j $(JOBS) --target fenceline_tests
	cd $(VALGRIND) && valgrind --error-exitcode=1 --track-origins=yes --leak-check=no -q \
	  tests/fenceline_tests --gtest_filter='$(VALGRIND_TESTS)' --gtest_brief=1

bench: deps
	@tools/install-deps.sh bench
	cmake -S . -B $(BENCH) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFENCELINE_TESTS=OFF >/dev/null
	cmake --build $(BENCH) -j $(JOBS) --target fenceline-bench
	@tools/bench/run_bench.sh $(BENCH)

# The armhf build: Debian's cross compiler; what it builds runs under qemu-arm,
# the generators of the data folder too.
arm-configure: deps
	@tools/install-deps.sh arm
	cmake -S . -B $(ARM) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/tools/arm/armhf.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

# No sanitizers (they do not run under user-mode emulation), no window test.
test-arm: arm-configure
	cmake --build $(ARM) -j $(JOBS)
	@lib=$$(tools/arm/classic_sdl.sh $(ARM)/classic) && \
	  echo "ARM tests under qemu-arm, on the classic SDL 1.2 library in $$lib" && \
	  cd $(ARM) && QEMU_SET_ENV=LD_LIBRARY_PATH=$$lib FENCELINE_SDL_VERSION=1.2.15 \
	    ctest --output-on-failure -j $(JOBS) -E '$(ARM_SKIP)'

handheld: arm-configure
	cmake --build $(ARM) -j $(JOBS) --target fenceline-handheld fenceline_data
	rm -rf $(CARD) && mkdir -p $(CARD)
	arm-linux-gnueabihf-strip -o $(CARD)/fenceline-handheld $(ARM)/fenceline-handheld
	cp -r $(ARM)/game/fenceline $(CARD)/
	cp tools/arm/fenceline.gpe $(CARD)/
	@echo "copy the contents of $(CARD)/ to a folder on the card; start fenceline.gpe"

web: deps
	@tools/install-deps.sh web
	@[ -f $(WEB_HOST)/CMakeCache.txt ] || \
	  cmake -S . -B $(WEB_HOST) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFENCELINE_TESTS=OFF >/dev/null
	cmake --build $(WEB_HOST) -j $(JOBS) --target fenceline_data fenceline-screenshot
	@rm -rf $(WEB_BUILD)/data && mkdir -p $(WEB_BUILD)/data $(WEB) && \
	  cp -r $(WEB_HOST)/game/fenceline $(WEB_BUILD)/data/ && \
	  cp $(WEB_HOST)/game/fenceline/ArialBold.ttf $(WEB_HOST)/game/fenceline/ArialBold.LICENSE.txt $(WEB)/ && \
	  cd $(WEB_BUILD)/data/fenceline && rm -rf settings.dat progress.dat customlevels ArialBold.* ./*.tmp
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DFENCELINE_WEB_DATA=$(CURDIR)/$(WEB_BUILD)/data/fenceline -DFENCELINE_WEB_PAGE=$(CURDIR)/$(WEB) >/dev/null
	@rm -f $(WEB)/fenceline.js  # the data folder may have changed: pack it again
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "the page: $(WEB)/index.html; serve the folder, e.g. python3 -m http.server -d $(WEB)"

# Serves the page on 127.0.0.1 and plays it in headless Chromium.
test-web: web
	$(WEB_HOST)/fenceline-screenshot --information $(CURDIR)/$(WEB_BUILD)/information.png
	python3 tools/web/test_web.py $(WEB) $(WEB_BUILD)/information.png

clean:
	rm -rf build
