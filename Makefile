# QVK — two commands on a fresh Debian machine:
#   make play   install what is missing, build, start the game
#   make test   install what is missing, build with sanitizers, run every test
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RELEASE_DIR := build/release
TEST_DIR    := build/asan
FUZZ_DIR    := build/fuzz
FUZZ_SECONDS ?= 60
FUZZ_RUNS ?= 0
FUZZ_TARGETS ?=
# Where run-fuzzers keeps scratch corpora, crash inputs and logs (the fuzz
# build folder when empty).
FUZZ_WORK ?=
SOAK_FRAMES ?= 1000000
SOAK_SEED ?= 1
ARGS ?=

.PHONY: play test soak bench fuzz bootstrap build build-test clean

bootstrap:
	@./scripts/bootstrap

$(RELEASE_DIR)/CMakeCache.txt: | bootstrap
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DQVK_TESTS=OFF -DQVK_BENCH=OFF

build: bootstrap $(RELEASE_DIR)/CMakeCache.txt
	cmake --build $(RELEASE_DIR) -j$(JOBS)

play: build
	./$(RELEASE_DIR)/qvk $(ARGS)

build-test: bootstrap
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQVK_SANITIZE=ON -DQVK_BENCH=ON
	cmake --build $(TEST_DIR) -j$(JOBS)

test: build-test
	cd $(TEST_DIR) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
	  ctest --output-on-failure -j$(JOBS)

# The long soak: a seeded random session of SOAK_FRAMES frames through the
# headless runner, built as make test builds (AddressSanitizer and UBSan).
soak: bootstrap
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQVK_SANITIZE=ON -DQVK_BENCH=ON
	cmake --build $(TEST_DIR) -j$(JOBS) --target qvk qvk-soak-script content
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
	  ./scripts/soak $(TEST_DIR)/qvk $(TEST_DIR)/qvk-soak-script $(TEST_DIR) $(SOAK_FRAMES) $(SOAK_SEED)

bench: bootstrap
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DQVK_TESTS=OFF -DQVK_BENCH=ON
	cmake --build build/bench -j$(JOBS) --target qvk_bench content
	cd build/bench && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null ./qvk_bench $(ARGS)

fuzz: bootstrap
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQVK_FUZZ=ON -DQVK_TESTS=OFF -DQVK_BENCH=OFF
	cmake --build $(FUZZ_DIR) -j$(JOBS)
	FUZZ_WORK=$(FUZZ_WORK) ./scripts/run-fuzzers $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_RUNS) $(FUZZ_TARGETS)

clean:
	rm -rf build
