# Entry points: `make run` starts the game, `make test` runs every test (plain and sanitized),
# `make bench` runs the benchmarks. Each installs missing system packages first.
JOBS ?= $(shell nproc)

.PHONY: run test bench deps build-release build-asan clean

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

bench: build-release
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

clean:
	rm -rf build
