# Thin wrapper over the CMake presets; every target installs what it needs first.
JOBS ?= $(shell nproc)

.PHONY: setup test play programs install package build release clang fuzz bench format clean

setup:
	scripts/setup

build: setup
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

test: build
	ctest --preset debug -j $(JOBS)
	JOBS=$(JOBS) scripts/fuzz 15

# FUZZ_SECONDS a target: make fuzz FUZZ_SECONDS=3600 for a long run.
FUZZ_SECONDS ?= 300
fuzz: setup
	JOBS=$(JOBS) scripts/fuzz $(FUZZ_SECONDS)

release: setup
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

clang: setup
	cmake --preset clang
	cmake --build --preset clang -j $(JOBS)

# The game alone: the release tree's stillrun and the libraries it links, none of the tests or
# benchmarks.
play: setup
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target stillrun
	scripts/play

# Both programs and the libraries they link, in the release tree.
programs: setup
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target stillrun stillrun-tool

# The programs, the level data, the desktop entry and the icons under PREFIX (bin/, share/):
# make install PREFIX=$HOME/.local. The installed game finds its data from where it is installed.
PREFIX ?= /usr/local
install: programs
	cmake --install build/release --prefix "$(PREFIX)"

# The same installation as a Debian package, build/release/stillrun_VERSION_ARCH.deb.
package: programs
	cd build/release && cpack

bench: release
	for b in build/release/bench/*_bench; do tests/xvfb-run-test $$b || exit 1; done

format:
	find engine game apps tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
