# Pindrow's front door. `make play` runs the game, `make test` runs the whole suite;
# both install what they need first (scripts/install-deps skips what is present).
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test bench deps fuzz clean build-debug build-release build-asan test-debug test-asan

play: deps build-release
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

# Look and performance checks (release build): `make shots` renders the key moments into
# build/shots/ (PNG files and index.html); `make perf` prints benchmark and --stats figures
# beside their peers and goals.
.PHONY: shots perf

shots:
	cmake --preset release -Wno-dev >/dev/null
	cmake --build --preset release -j $(JOBS) --target pindrow
	scripts/shots

perf:
	cmake --preset release -Wno-dev >/dev/null
	cmake --build --preset release -j $(JOBS)
	scripts/perf
