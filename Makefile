# Entry points: `make run` starts the game, `make test` runs every test (plain and sanitized),
# `make check` the release build's tests only (the quick loop), `make bench` runs the benchmarks,
# `make soak` lets the bot play for a simulated hour, `make fuzz` runs the fuzz targets.
# Each installs missing system packages first (scripts/install-deps, with sudo when not root).
JOBS ?= $(shell nproc)

.PHONY: run test check bench soak fuzz record-hashes rehash deps build-release build-asan build-fuzz clean

deps:
	@scripts/install-deps

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

# Extra options go through ARGS, e.g. `make run ARGS="--offscreen --frames 120 --screenshot shot.png"`.
run: build-release
	./build/release/app/range $(ARGS)

test: build-release build-asan
	ctest --preset release -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# The quick loop: the release build and its tests, no sanitizer build.
check: build-release
	ctest --preset release -j $(JOBS)

# Rewrites tests/fixtures/determinism/hashes.json from the determinism scripts: after a gameplay
# change that is meant to change where they end. Commit the file with the change. Each script's
# line says whether its hash changed; `make rehash` is the same.
record-hashes: build-release
	RANGE_RECORD_HASHES=1 ./build/release/tests/tests_content --gtest_filter='Determinism.*'

rehash: record-hashes

# The libFuzzer targets (fuzz/, the clang `fuzz` preset), each for FUZZ_SECONDS (default 60), four at
# a time (FUZZ_JOBS); fails when one finds a crash, a hang or a sanitizer report (scripts/fuzz).
build-fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)

fuzz: build-fuzz
	scripts/fuzz

bench: build-release
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

# One simulated hour (216000 frames) of the bot playing headless with the release build; prints
# the wall time, memory, live objects and log counts, and fails as the short ctest soak does.
soak: build-release
	tools/soak.sh build/release/app/range 216000 build/release/soak-hour

clean:
	rm -rf build
