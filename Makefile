# The two commands of the README. Both install what is missing first.
#   make run   build and play, in a window
#   make test  build with the sanitizers and run the whole suite, headless

JOBS ?= $(shell nproc)
RELEASE := build/release
TEST := build/test

.PHONY: all deps run test game clean

all: game

deps:
	@tools/install-deps.sh

game: deps
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFENCELINE_TESTS=OFF >/dev/null
	cmake --build $(RELEASE) -j $(JOBS) --target fenceline-game

# A sharp, integer-scaled window; the mouse still reports 320x240 positions.
run: game
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ]; then echo "make run: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"; exit 1; fi
	cd $(RELEASE)/game && SDL12COMPAT_WINDOW_SCALING=3 SDL12COMPAT_SCALE_METHOD=nearest ./fenceline-game

test: deps
	cmake -S . -B $(TEST) -DCMAKE_BUILD_TYPE=Debug -DFENCELINE_SANITIZE=ON >/dev/null
	cmake --build $(TEST) -j $(JOBS)
	cd $(TEST) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf build
