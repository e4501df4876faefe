# Front door: `make run` builds and starts the program, `make test` builds and runs every test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

FUZZ_SECONDS ?= 30

.PHONY: build run test check bench clean web web-if-available

build: $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR)

run: build
	./$(BUILD_DIR)/kestrel

test: build web-if-available
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, then every fuzz target
# for FUZZ_SECONDS from its seed corpus.
check:
	cmake -S . -B build-check -DKESTREL_SANITIZE=ON -DKESTREL_BENCHMARKS=OFF
	cmake --build build-check -j $(JOBS)
	cd build-check && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DKESTREL_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS)
	fuzz/run_fuzzers.sh $(CURDIR)/build-fuzz $(FUZZ_SECONDS)

bench: build
	./$(BUILD_DIR)/kestrel_bench

# The browser page: build-web/index.html, one file with the engine compiled to WebAssembly.
# Debian's Emscripten runs its optimiser with node, which finds Debian's acorn only through
# NODE_PATH.
WEB_BUILD_DIR ?= build-web
WEB_ENV = NODE_PATH=/usr/share/nodejs

web: $(WEB_BUILD_DIR)/CMakeCache.txt
	$(WEB_ENV) cmake --build $(WEB_BUILD_DIR) -j $(JOBS)

$(WEB_BUILD_DIR)/CMakeCache.txt:
	$(WEB_ENV) emcmake cmake -S web -B $(WEB_BUILD_DIR)

# `make test` builds the page when Emscripten is there; the browser tests say why they skip
# otherwise.
web-if-available:
	@if command -v emcmake > /dev/null; then $(MAKE) --no-print-directory web; \
	else echo "Emscripten (emcmake) is not installed: the page is not built."; fi

clean:
	rm -rf $(BUILD_DIR) build-check build-fuzz $(WEB_BUILD_DIR)
