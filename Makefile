# The two commands of the README. Both install what is missing first.
#   make run   build and play, in a window
#   make test  build with the sanitizers and run the whole suite, headless,
#              with a short run of each fuzzer
#   make fuzz  long fuzzer runs and a long monkey run
#   make bench the frame benchmark table and the solver table
#   make test-arm  cross-build for 32-bit ARM and run the tests under qemu-arm
#              on the classic SDL 1.2 library
#   make handheld  the ARM executable, its data folder and a start script,
#              in one folder ready to copy to a card

JOBS ?= $(shell nproc)
RELEASE := build/release
TEST := build/test
FUZZ := build/fuzz
FUZZERS := level_file settings progress
SMOKE_SECONDS ?= 15
FUZZ_SECONDS ?= 600
MONKEY_FRAMES ?= 60000
LSAN := LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0

BENCH := build/bench
ARM := build/arm
CARD := build/handheld
# Left out of the ARM run: the death tests start the test program anew,
# which user-mode emulation cannot do; the solver's replays fail on the
# classic SDL 1.2 library, on the host as well; the story's figures are
# measured on the host.
ARM_SKIP := ^(StartupDeathTest\.|Solver\.(EverySolutionIsReplayedToLevelComplete|ShippedLevelsAreSolvedAndReplayed)$$|LevelPack\.FiguresMatchTheTools$$)

.PHONY: all deps run test game clean fuzz fuzz-build fuzz-smoke bench arm-configure test-arm handheld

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

test: deps
	cmake -S . -B $(TEST) -DCMAKE_BUILD_TYPE=Debug -DFENCELINE_SANITIZE=ON >/dev/null
	cmake --build $(TEST) -j $(JOBS)
	cd $(TEST) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory fuzz-smoke

# The fuzzers want clang and libFuzzer: a build of their own.
fuzz-build: deps
	cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DFENCELINE_SANITIZE=ON \
	      -DFENCELINE_FUZZ=ON -DFENCELINE_TESTS=OFF >/dev/null
	cmake --build $(FUZZ) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZERS))

# Each fuzzer starts from the seed corpus in the repo, in a scratch copy.
fuzz-smoke: fuzz-build
	@for f in $(FUZZERS); do \
	  rm -rf $(FUZZ)/corpus/$$f && mkdir -p $(FUZZ)/corpus/$$f && cp tests/fuzz/corpus/$$f/* $(FUZZ)/corpus/$$f/ && \
	  echo "fuzzing $$f for $(SMOKE_SECONDS) s" && \
	  $(LSAN) $(FUZZ)/tests/fuzz/fuzz_$$f $(CURDIR)/$(FUZZ)/corpus/$$f -max_total_time=$(SMOKE_SECONDS) -seed=1 \
	    -print_final_stats=1 >/dev/null 2>$(FUZZ)/fuzz_$$f.log || { tail -40 $(FUZZ)/fuzz_$$f.log; exit 1; }; \
	  grep -E 'stat::(number_of_executed_units|average_exec_per_sec)' $(FUZZ)/fuzz_$$f.log; \
	done

fuzz: fuzz-build test
	@for f in $(FUZZERS); do \
	  mkdir -p $(FUZZ)/corpus/$$f && cp -n tests/fuzz/corpus/$$f/* $(FUZZ)/corpus/$$f/; \
	  echo "fuzzing $$f for $(FUZZ_SECONDS) s"; \
	  $(LSAN) $(FUZZ)/tests/fuzz/fuzz_$$f $(CURDIR)/$(FUZZ)/corpus/$$f -max_total_time=$(FUZZ_SECONDS) \
	    -print_final_stats=1 >/dev/null 2>$(FUZZ)/fuzz_$$f.log || { tail -40 $(FUZZ)/fuzz_$$f.log; exit 1; }; \
	  grep -E 'stat::(number_of_executed_units|average_exec_per_sec|new_units_added)' $(FUZZ)/fuzz_$$f.log; \
	done
	cd $(TEST) && FENCELINE_MONKEY_FRAMES=$(MONKEY_FRAMES) ctest -R MonkeyRun -j $(JOBS) -V | grep -E '^[0-9]+: seed|tests passed'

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

clean:
	rm -rf build
