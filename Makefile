# Varnix: make run | make test | make bench | make fuzz | make package | make hand-ranking |
# make stored-outputs
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

# The sanitizer build: clang with AddressSanitizer and UndefinedBehaviorSanitizer, the index
# checks on, and the libFuzzer targets. `make test` runs all of its tests after the Release
# pass; `make fuzz` runs each fuzz target for FUZZ_SECONDS.
ASAN_BUILD ?= build-asan
FUZZ_SECONDS ?= 60
ASAN_CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
	-DCMAKE_CXX_COMPILER=clang++ -DVARNIX_SANITIZE=ON -DVARNIX_FUZZ=ON -DVARNIX_BENCH=OFF

# The ThreadSanitizer build: clang with ThreadSanitizer, and of the tests only the programs of
# those that play on threads (ctest label threads). `make test` runs these after the sanitizer
# pass, with no report allowed.
TSAN_BUILD ?= build-tsan
TSAN_CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
	-DCMAKE_CXX_COMPILER=clang++ -DVARNIX_THREAD_SANITIZE=ON -DVARNIX_BENCH=OFF -DVARNIX_PYTHON=OFF

# The Debian package: a build of its own, configured for /usr (scripts/build_package.sh).
PACKAGE_BUILD ?= build-package

.PHONY: run test sanitize thread-sanitize bench fuzz package build bootstrap clean hand-ranking \
	stored-outputs

bootstrap:
	@sh scripts/bootstrap.sh

build: bootstrap
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS)

# Both programs, since the README's examples run build/varnix-batch; then the full-screen one.
run: bootstrap
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS) --target varnix varnix-batch
	./$(BUILD)/varnix $(ARGS)

# The package test builds the package in a build directory of its own, with JOBS jobs.
test: build
	CMAKE_BUILD_PARALLEL_LEVEL=$(JOBS) ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)
	@$(MAKE) --no-print-directory sanitize
	@$(MAKE) --no-print-directory thread-sanitize

# The second pass of `make test`: the whole suite and a short run of every fuzz target,
# sanitized, with no sanitizer report allowed.
sanitize: bootstrap
	cmake -S . -B $(ASAN_BUILD) $(ASAN_CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	sh scripts/run_sanitized_tests.sh $(ASAN_BUILD) $(JOBS)

# The third pass of `make test`: the tests that play on threads, under ThreadSanitizer.
thread-sanitize: bootstrap
	cmake -S . -B $(TSAN_BUILD) $(TSAN_CMAKE_FLAGS)
	cmake --build $(TSAN_BUILD) -j$(JOBS) --target varnix_thread_tests
	sh scripts/run_sanitized_tests.sh $(TSAN_BUILD) $(JOBS) -L threads

fuzz: bootstrap
	cmake -S . -B $(ASAN_BUILD) $(ASAN_CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j$(JOBS) --target varnix_fuzz
	FUZZ_SECONDS=$(FUZZ_SECONDS) sh scripts/run_sanitized_tests.sh $(ASAN_BUILD) $(JOBS) -L fuzz -V

bench: bootstrap
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS) --target varnix_bench
	./$(BUILD)/bench/varnix_bench $(BENCH_ARGS)

package: bootstrap
	sh scripts/build_package.sh $(PACKAGE_BUILD) $(JOBS)

# The hand ranking of varnix-batch's N% ranges, data/VARNIX.RNK, counted anew (exactly, on
# JOBS threads: about two minutes of processor time).
hand-ranking: bootstrap
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS) --target varnix-hand-ranking
	./$(BUILD)/varnix-hand-ranking --threads $(JOBS) data/VARNIX.RNK

# The outputs of varnix-batch that the test BatchOutputs.AreTheStoredOnes compares byte for
# byte, stored anew from this build: for a change that is meant to change them.
stored-outputs: bootstrap
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS) --target varnix-batch
	/usr/bin/python3 tests/batch/stored_outputs.py $(BUILD)/varnix-batch --update

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(PACKAGE_BUILD)
