# Pindrow's front door. `make play` runs the game, `make test` runs the whole suite;
# both install what they need first (scripts/install-deps skips what is present).
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test bench deps build-debug build-release build-asan test-debug test-asan fuzz clean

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

build-%:
	cmake --preset $* -Wno-dev >/dev/null
	cmake --build --preset $* -j $(JOBS)

test-debug:
	ctest --preset debug -j $(JOBS)

test-asan:
	ctest --preset asan -j $(JOBS)

fuzz: deps build-fuzz

clean:
	rm -rf build
