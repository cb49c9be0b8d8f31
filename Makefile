# QVK — two commands on a fresh Debian machine:
#   make play   install what is missing, build, start the game
#   make test   install what is missing, build with sanitizers, run every test
#   make package         build the Debian package into build/package/
#   make package-test    build it and try it installed, as a player has it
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

# A new build folder is made for Ninja when it is installed (scripts/bootstrap
# installs it): it keeps both cores busier than make, whose targets wait for
# every library they link before compiling anything. A folder that exists
# keeps its generator, and CMAKE_GENERATOR in the environment wins. Expanded
# when a recipe runs, after bootstrap.
cmake_generator = $(if $(CMAKE_GENERATOR)$(wildcard $(1)/CMakeCache.txt),,$(if $(shell command -v ninja 2>/dev/null),-G Ninja))

.PHONY: play test soak bench fuzz bootstrap build build-test package package-test clean

bootstrap:
	@./scripts/bootstrap

$(RELEASE_DIR)/CMakeCache.txt: | bootstrap
	cmake -S . -B $(RELEASE_DIR) $(call cmake_generator,$(RELEASE_DIR)) -DCMAKE_BUILD_TYPE=Release -DQVK_TESTS=OFF -DQVK_BENCH=OFF

build: bootstrap $(RELEASE_DIR)/CMakeCache.txt
	cmake --build $(RELEASE_DIR) -j$(JOBS)

play: build
	./$(RELEASE_DIR)/qvk $(ARGS)

build-test: bootstrap
	cmake -S . -B $(TEST_DIR) $(call cmake_generator,$(TEST_DIR)) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQVK_SANITIZE=ON -DQVK_BENCH=ON
	cmake --build $(TEST_DIR) -j$(JOBS)

test: build-test
	cd $(TEST_DIR) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
	  ctest --output-on-failure -j$(JOBS)

# The long soak: a seeded random session of SOAK_FRAMES frames through the
# headless runner, built as make test builds (AddressSanitizer and UBSan).
soak: bootstrap
	cmake -S . -B $(TEST_DIR) $(call cmake_generator,$(TEST_DIR)) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQVK_SANITIZE=ON -DQVK_BENCH=ON
	cmake --build $(TEST_DIR) -j$(JOBS) --target qvk qvk-soak-script content
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
	  ./scripts/soak $(TEST_DIR)/qvk $(TEST_DIR)/qvk-soak-script $(TEST_DIR) $(SOAK_FRAMES) $(SOAK_SEED)

bench: bootstrap
	cmake -S . -B build/bench $(call cmake_generator,build/bench) -DCMAKE_BUILD_TYPE=Release -DQVK_TESTS=OFF -DQVK_BENCH=ON
	cmake --build build/bench -j$(JOBS) --target qvk_bench content
	cd build/bench && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null ./qvk_bench $(ARGS)

fuzz: bootstrap
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) $(call cmake_generator,$(FUZZ_DIR)) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQVK_FUZZ=ON -DQVK_TESTS=OFF -DQVK_BENCH=OFF
	cmake --build $(FUZZ_DIR) -j$(JOBS)
	FUZZ_WORK=$(FUZZ_WORK) ./scripts/run-fuzzers $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_RUNS) $(FUZZ_TARGETS)

# The Debian package, built by dpkg-buildpackage and debhelper from a clean
# copy of the tree (debian/); the .deb and the rest land in build/package/.
package:
	@./scripts/bootstrap --package
	./scripts/build-package $(JOBS)

# The package checked: lintian, the metadata, and the game installed
# read-only and played by an unprivileged user (scripts/package-test).
package-test: package
	./scripts/package-test

clean:
	rm -rf build
