# skyhost: `make play` and `make test` install what is missing, build, and run.
# The native build is CMakePresets.json's `dev` preset and the web build its `web` preset, each in
# its preset's folder unless BUILD_DIR or WEB_BUILD_DIR names another.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

# Debian packages the game needs to be built and played: the native build, the renderer and the
# window, the font its atlas is baked from, and the play script's level summary.
PLAY_DEB_PACKAGES := cmake ninja-build g++ pkg-config nlohmann-json3-dev libsdl2-dev libegl-dev libgles-dev \
  libstb-dev fonts-quicksand python3
# The tests and benchmarks of the native build, and the window tests under a virtual display
# (which read the window back through Xlib).
DEB_PACKAGES := $(PLAY_DEB_PACKAGES) libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool libx11-dev
# The web build and its browser tests (npm comes with some builds of nodejs);
# the site's build steps (icons, service worker, .gz) and its .br copies.
DEB_PACKAGES += emscripten chromium nodejs $(if $(shell command -v npm),,npm) brotli
# The sanitizer build and the fuzz targets: clang and its runtimes (libFuzzer, the sanitizers)
# of the same, default version.
DEB_PACKAGES += clang libclang-rt-dev
# `make lint` and tools/format-code.
DEB_PACKAGES += clang-tidy clang-format
WEB_BUILD_DIR ?= build-web
SERVE_PORT ?= 8080

FUZZ_SECONDS ?= 60

.PHONY: deps play-deps configure build test lint sanitize fuzz play bench clean web serve

deps:
	@./tools/install-debs $(DEB_PACKAGES)
	@[ tests/web/node_modules/.package-lock.json -nt tests/web/package-lock.json ] || (cd tests/web && npm ci --no-audit --no-fund)

play-deps:
	@./tools/install-debs $(PLAY_DEB_PACKAGES)

configure: deps
	@cmake --preset dev -B $(BUILD_DIR) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build web
	@./tools/format-code --check
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)
	@cmake --build $(WEB_BUILD_DIR) -j $(JOBS) --target web_tests
	@SKYHOST_PROGRAM=$(abspath $(BUILD_DIR))/app/skyhost ctest --test-dir $(WEB_BUILD_DIR) --output-on-failure -L web

# clang-tidy's checks of .clang-tidy over the game's own sources, by the native build's compile
# commands; any finding fails it.
lint: build
	@./tools/lint $(BUILD_DIR) $(JOBS)

# Every test of the native build again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	@ctest --preset sanitize -j $(JOBS)

fuzz: deps
	@./tools/fuzz $(FUZZ_SECONDS) $(JOBS)

# Only the game itself is installed for and built to play it; a build folder made here leaves the
# tests and benchmarks out until `make test` or `make build` asks for them.
play: play-deps
	@[ -f $(BUILD_DIR)/CMakeCache.txt ] || cmake --preset dev -B $(BUILD_DIR) -DSKYHOST_TESTS=OFF -DSKYHOST_BENCH=OFF >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target skyhost
	@./tools/play $(BUILD_DIR)

bench: build web
	@for b in $(BUILD_DIR)/bench/*_bench; do $$b; done
	@SKYHOST_SITE_DIR=$(abspath $(WEB_BUILD_DIR))/site node bench/web_first_draw.mjs

web: deps
	@cmake --preset web -B $(WEB_BUILD_DIR) >/dev/null
	@cmake --build $(WEB_BUILD_DIR) -j $(JOBS) --target skyhost_site

serve: web
	@./tools/serve-web $(WEB_BUILD_DIR)/site $(SERVE_PORT)

clean:
	rm -rf $(BUILD_DIR) $(WEB_BUILD_DIR) build-sanitize
