# Front door: `make run` builds and starts the program, `make test` builds and runs every test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

FUZZ_SECONDS ?= 30

.PHONY: build run test check bench clean

build: $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR)

run: build
	./$(BUILD_DIR)/kestrel

test: build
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

clean:
	rm -rf $(BUILD_DIR) build-check build-fuzz
