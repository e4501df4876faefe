# Front door: `make run` builds and starts the program, `make test` builds and runs every test;
# both install the Debian packages they need first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

FUZZ_SECONDS ?= 30

.PHONY: build program run test check bench clean web web-if-available install uninstall deb \
        deps-program deps-test deps-check

# The Debian packages each target needs, installed when missing (tools/packages.txt).
TEST_GROUPS = program tests page python readers cad datasets
deps-program:
	tools/install-deps.sh program
deps-test:
	tools/install-deps.sh $(TEST_GROUPS)
deps-check:
	tools/install-deps.sh $(TEST_GROUPS) fuzz

# Plain `make` builds the program.
.DEFAULT_GOAL := program

# The configure step is done when CMake has written the build system, the last thing it writes:
# a configure that failed leaves no Makefile behind and is simply run again.
$(BUILD_DIR)/Makefile:
	cmake -S . -B $(BUILD_DIR) -G "Unix Makefiles"

# The configure comes after the packages are in: a make of its own keeps that order under -j.
build: deps-test
	@$(MAKE) --no-print-directory $(BUILD_DIR)/Makefile
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The program alone, without the tests and benchmarks that `build` makes too.
program: deps-program
	@$(MAKE) --no-print-directory $(BUILD_DIR)/Makefile
	cmake --build $(BUILD_DIR) --target kestrel -j $(JOBS)

run: program
	./$(BUILD_DIR)/kestrel

# A library installed since the last configure is looked for again before the run.
test: build web-if-available
	@if [ -f $(BUILD_DIR)/missing-for-tests.txt ] || [ -f $(BUILD_DIR)/missing-for-python.txt ]; then \
	  cmake -S . -B $(BUILD_DIR) > /dev/null && cmake --build $(BUILD_DIR) -j $(JOBS); fi
	@if [ -f $(BUILD_DIR)/missing-for-tests.txt ]; then \
	  echo "make test: the tests cannot be built." >&2; \
	  cat $(BUILD_DIR)/missing-for-tests.txt >&2; exit 1; fi
	tests/run_tests.sh $(BUILD_DIR) $(JOBS)

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, then every fuzz target
# for FUZZ_SECONDS from its seed corpus.
check: deps-check
	cmake -S . -B build-check -G "Unix Makefiles" -DKESTREL_SANITIZE=ON -DKESTREL_BENCHMARKS=OFF
	cmake --build build-check -j $(JOBS)
	@if [ -f build-check/missing-for-tests.txt ]; then \
	  echo "make check: the tests cannot be built." >&2; \
	  cat build-check/missing-for-tests.txt >&2; exit 1; fi
	tests/run_tests.sh build-check $(JOBS)
	cmake -S . -B build-fuzz -G "Unix Makefiles" -DCMAKE_CXX_COMPILER=clang++ -DKESTREL_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS)
	fuzz/run_fuzzers.sh $(CURDIR)/build-fuzz $(FUZZ_SECONDS)

bench: build
	@if [ -f $(BUILD_DIR)/missing-for-benchmarks.txt ]; then \
	  cmake -S . -B $(BUILD_DIR) > /dev/null && cmake --build $(BUILD_DIR) -j $(JOBS); fi
	@if [ -f $(BUILD_DIR)/missing-for-benchmarks.txt ]; then \
	  echo "make bench: the benchmarks cannot be built." >&2; \
	  cat $(BUILD_DIR)/missing-for-benchmarks.txt >&2; exit 1; fi
	./$(BUILD_DIR)/kestrel_bench

# The browser page: build-web/index.html, one file with the engine compiled to WebAssembly.
# Debian's Emscripten runs its optimiser with node, which finds Debian's acorn only through
# NODE_PATH.
WEB_BUILD_DIR ?= build-web
WEB_ENV = NODE_PATH=/usr/share/nodejs

web: $(WEB_BUILD_DIR)/Makefile
	$(WEB_ENV) cmake --build $(WEB_BUILD_DIR) -j $(JOBS)

# As for the program's build: a configure that failed leaves no Makefile and is run again.
$(WEB_BUILD_DIR)/Makefile:
	$(WEB_ENV) emcmake cmake -S web -B $(WEB_BUILD_DIR) -G "Unix Makefiles"

# `make test` builds the page when Emscripten is there; the browser tests say why they skip
# otherwise.
# The browser tests' driver is installed from web/package-lock.json the first time, and again
# when the lock file has changed since (npm writes node_modules/.package-lock.json).
web-if-available:
	@if command -v emcmake > /dev/null; then $(MAKE) --no-print-directory web; \
	else echo "Emscripten (emcmake) is not installed: the page is not built."; fi
	@if { [ ! -d web/node_modules/playwright-core ] || \
	      [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; } && \
	    command -v npm > /dev/null; then \
	  (cd web && npm ci --no-audit --no-fund) || \
	  echo "npm ci failed: the browser tests are skipped."; fi
	@web/test/run.sh --check $(WEB_BUILD_DIR) || true

# Installed as any Debian tool: the program, its man page, its bash completion and the page
# (when `make web` has built it), under PREFIX, below DESTDIR when given. `make uninstall`
# removes what the last install wrote; `make deb` packs the same files for /usr.
PREFIX ?= /usr/local
install: program
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)" --strip
	cp $(BUILD_DIR)/install_manifest.txt $(BUILD_DIR)/installed-files.txt

uninstall:
	DESTDIR="$(DESTDIR)" cmake --build $(BUILD_DIR) --target uninstall

deb: program
	cd $(BUILD_DIR) && cpack -G DEB -B packages
	@ls $(BUILD_DIR)/packages/*.deb

clean:
	rm -rf $(BUILD_DIR) build-check build-fuzz $(WEB_BUILD_DIR)
