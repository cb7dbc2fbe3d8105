# Pindrow's front door. `make play` runs the game, `make test` runs the whole suite;
# both install what they need first (scripts/install-deps skips what is present).
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test bench deps fuzz clean build-game build-debug build-release build-asan test-debug test-asan

# Playing builds only the game and its save tool, not the tests and benchmarks.
play: deps build-game
	./build/release/bin/pindrow $(ARGS)

test: deps build-debug test-debug
ifeq ($(CI),true)
test: build-asan test-asan
endif

bench: deps build-release
	@for b in build/release/bench-bin/*; do \
	  [ -x "$$b" ] || continue; echo "== $$b"; "$$b" --benchmark_min_time=0.2 || exit 1; done

deps:
	@scripts/install-deps

# One configure + build per preset (debug, release, asan, fuzz).
define build_preset
	cmake --preset $(1) -Wno-dev >/dev/null
	cmake --build --preset $(1) -j $(JOBS)
endef

build-game:
	cmake --preset release -Wno-dev >/dev/null
	cmake --build --preset release -j $(JOBS) --target pindrow pindrow-save

build-debug:
	$(call build_preset,debug)

build-release:
	$(call build_preset,release)

build-asan:
	$(call build_preset,asan)

test-debug:
	ctest --preset debug -j $(JOBS) --no-tests=error

test-asan:
	ctest --preset asan -j $(JOBS) --no-tests=error

fuzz: deps
	$(call build_preset,fuzz)

clean:
	rm -rf build
