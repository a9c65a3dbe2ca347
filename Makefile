# skyhost: `make play` and `make test` install what is missing, build, and run.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

# Debian packages the native build and its tests need.
DEB_PACKAGES := cmake ninja-build g++ pkg-config nlohmann-json3-dev libgtest-dev libgmock-dev \
  libbenchmark-dev
# The renderer, the window and offscreen drawing, and the window test under a virtual display.
DEB_PACKAGES += libsdl2-dev libegl-dev libgles-dev libstb-dev fonts-quicksand xvfb xdotool

.PHONY: deps build test play bench clean

deps:
	@./tools/install-debs $(DEB_PACKAGES)

build: deps
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

play: build
	@./tools/play $(BUILD_DIR)

bench: build
	@for b in $(BUILD_DIR)/bench/*_bench; do $$b; done

clean:
	rm -rf $(BUILD_DIR)
