# Front door: `make run` starts the game, `make test` runs the whole suite.
# Both install missing system packages first and build what changed.

BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all deps build run test test-asan asan fuzz fuzz-build fuzz-smoke soak crashtest bench sounds art font \
        hotfix clean format format-check install uninstall package

all: build

deps:
	@tools/deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/vazurur $(ARGS)

$(ASAN_BUILD)/CMakeCache.txt:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVZ_SANITIZE=ON -DVZ_BENCH=OFF $(CMAKE_ARGS)

asan: deps $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# The sanitizer suite runs first, so the output closes with the plain build's summary.
test-asan: asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest -j $(JOBS) --output-on-failure --timeout 300 -LE window

test: build test-asan fuzz-smoke
	cd $(BUILD) && ctest -j $(JOBS) --output-on-failure --timeout 300

# Installs the game under PREFIX (DESTDIR, if given, is put in front of every path), with a
# desktop menu entry and icons; `make uninstall` removes what the last install put there.
PREFIX ?= /usr/local
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

uninstall:
	DESTDIR="$(DESTDIR)" cmake -DMANIFEST=$(BUILD)/install_manifest.txt -P cmake/Uninstall.cmake

# A Debian package (build/vazurur_<version>_<arch>.deb): `sudo apt install ./build/vazurur_*.deb`.
package: build
	cd $(BUILD) && cpack --config CPackConfig.cmake

# The libFuzzer targets (fuzz/), built by clang with the sanitizers in a folder of their own.
$(FUZZ_BUILD)/CMakeCache.txt:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVZ_FUZZ=ON \
	  -DVZ_TESTS=OFF -DVZ_BENCH=OFF $(CMAKE_ARGS)

fuzz-build: deps $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets

# Every target for FUZZ_MINUTES minutes (default 2); ends non-zero on a crash.
fuzz: fuzz-build
	FUZZ_BUILD=$(FUZZ_BUILD) tools/fuzz.sh

# A few seconds per target, so the targets keep building and running (part of make test):
# a fixed number of inputs from the seeds with a fixed random seed, so it repeats.
FUZZ_SMOKE_RUNS ?= 3000
fuzz-smoke: fuzz-build
	FUZZ_BUILD=$(FUZZ_BUILD) FUZZ_RUNS=$(FUZZ_SMOKE_RUNS) tools/fuzz.sh

# The monkey: random taps, drags, holds and back presses across every screen under the
# sanitizers, SOAK_MINUTES long, seeded by SOAK_SEED (random when empty; printed).
SOAK_MINUTES ?= 5
SOAK_SEED    ?=
soak: asan
	cd $(ASAN_BUILD) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1 \
	  UBSAN_OPTIONS=print_stacktrace=1 tests/vz_soak --minutes $(SOAK_MINUTES) $(if $(SOAK_SEED),--seed $(SOAK_SEED))

# The kill test: the game killed with SIGKILL while it saves, CRASH_RUNS times.
CRASH_RUNS ?= 1000
CRASH_SEED ?=
crashtest: build
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./$(BUILD)/tests/vz_crashtest --runs $(CRASH_RUNS) \
	  $(if $(CRASH_SEED),--seed $(CRASH_SEED))

# Whole-process benchmarks: a Release build of the game and of the floor program (bench/floor),
# run side by side on a virtual screen with the software and the GL renderer; prints one table.
BENCH_BUILD ?= build-bench
BENCH_RUNS  ?= 3
BENCH_STARTS ?= 5
bench: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS)
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target vazurur vz_floor NavigatorBench
	python3 bench/process/run.py --build $(BENCH_BUILD) --runs $(BENCH_RUNS) --starts $(BENCH_STARTS)

# Asset generators; their output is committed, so a build never needs them.
sounds:
	tools/make_sounds.sh

art:
	python3 tools/art/make_art.py
	python3 tools/views/make_main_view.py
	python3 tools/views/make_level01.py
	python3 tools/views/make_find_hole.py
	python3 tools/art/fruits_rig.py
	python3 tools/views/make_level03.py
	python3 tools/views/make_simulated_sdk.py
	python3 tools/views/make_level04.py
	python3 tools/views/make_level05.py
	python3 tools/art/result_rig.py
	python3 tools/art/skeletons.py
	python3 tools/views/make_level02.py
	python3 tools/art/icon_art.py
	python3 tools/art/quit_art.py
	python3 tools/views/make_quit_confirm.py
	python3 tools/views/make_hint_view.py

# The game's own font: the system CJK font cut down to every character the game's texts
# use (tools/fonts/make_font_subset.py). Run it after adding a text with new characters;
# a test fails until then. Needs Debian's python3 with python3-fonttools, installed here.
font:
	@dpkg-query -W -f='$${Status}' python3-fonttools 2>/dev/null | grep -q "install ok installed" || \
	  { [ "$$(id -u)" -eq 0 ] || SUDO=sudo; $$SUDO apt-get install -y -qq --no-install-recommends python3-fonttools; }
	/usr/bin/python3 tools/fonts/make_font_subset.py

# The hot-fix package built from tools/hotfix/src into assets/ILScripts and signed with the
# secret key in the file VZ_HOTFIX_KEY, which lives outside the repository (tools/hotfix/README.md).
VZ_HOTFIX_KEY ?= $(HOME)/.vazurur/hotfix-dev.key
hotfix: build
	./$(BUILD)/vz_hotfix_pack build tools/hotfix/src assets/ILScripts
	./$(BUILD)/vz_hotfix_pack sign assets/ILScripts $(VZ_HOTFIX_KEY)

# clang-format with the committed .clang-format; FILES narrows it (make format FILES=src/ui/X.cpp).
FILES ?= $(shell find src tests bench fuzz -name '*.h' -o -name '*.cpp' | sort)
format:
	clang-format -i $(FILES)

format-check:
	clang-format --dry-run --Werror $(FILES)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD)
