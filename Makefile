# Pindrow's front door. `make play` runs the game, `make test` runs the whole suite;
# both install what they need first (scripts/install-deps skips what is present).
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test bench deps fuzz clean build-game build-debug build-release build-asan test-debug test-asan web web-test web-deps

# Playing builds only the game and its save tool, not the tests and benchmarks.
play: deps build-game
	./build/release/bin/pindrow $(ARGS)

# With CI=true the suite also runs in the browser build and under the sanitizers (last, so that
# CTest's summary closes the run).
test: deps build-debug test-debug
ifeq ($(CI),true)
test: web-test build-asan test-asan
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

# The browser build (see web/): Bullet and SDL2 from Debian's source packages,
# fetched once into build/web-deps; the page, pindrow.js, pindrow.wasm and the packed assets in
# build/web. Debian's emscripten links at -O2 only with its node modules on NODE_PATH.
WEB_JOBS ?= $(JOBS)
WEB_ENV = NODE_PATH=/usr/share/nodejs
web: web-deps
	scripts/fetch-web-sources
	$(WEB_ENV) emcmake cmake -S web -B build/web-build -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release >/dev/null
	$(WEB_ENV) cmake --build build/web-build -j $(WEB_JOBS) --target pindrow_page

web-deps:
	@PINDROW_WEB=1 scripts/install-deps

# Serves build/web on 127.0.0.1 from the test itself and drives headless Chromium through
# playwright-core (installed once into build/web-test); compares the bot's level 1 with the
# release build's headless run.
web-test: web
	cmake --preset release -Wno-dev >/dev/null
	cmake --build --preset release -j $(JOBS) --target pindrow
	@mkdir -p build/web-test
	@cp web/package.json build/web-test/package.json
	@[ -d build/web-test/node_modules/playwright-core ] || npm install --prefix build/web-test --no-audit --no-fund --silent
	NODE_PATH=build/web-test/node_modules node web/web_test.js --web build/web --native build/release/bin/pindrow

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
