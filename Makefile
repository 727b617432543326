# The two commands of the README: `make run` and `make test`. Both install what is missing.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# A compiler cache speeds up rebuilds where one is installed; the build never needs it.
CCACHE := $(shell command -v ccache 2>/dev/null)
ifneq ($(CCACHE),)
CMAKE_FLAGS += -DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE)
endif

# make fuzz: the libFuzzer targets of fuzz/ (clang, AddressSanitizer, UBSan) in their own
# build folder, each run for FUZZ_SECONDS after its kept regression inputs.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: setup configure build run test test-sanitize bench fuzz clean

setup:
	@scripts/setup

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DSPEEDWAY_WERROR=$${SPEEDWAY_WERROR:-ON} $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-game $(BUILD)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

# The tests once more, built with AddressSanitizer and UndefinedBehaviorSanitizer in a folder
# of their own (CI runs this after `make test`). A report of either fails its test. -O1: the
# instrumented build compiles about a third faster than at -O2 and the tests stay quick.
# No NDEBUG here: the engine's assertions run in this build, so CI catches a broken invariant.
SANITIZE_BUILD ?= build-asan
test-sanitize: setup
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DSPEEDWAY_WERROR=$${SPEEDWAY_WERROR:-ON} \
	  -DSPEEDWAY_SANITIZE=address,undefined -DSPEEDWAY_BUILD_BENCH=OFF \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" \
	  $(CMAKE_FLAGS) > /dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@cd $(SANITIZE_BUILD) && UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 900

bench: build
	@scripts/run-bench $(BUILD)

fuzz:
	@scripts/setup --fuzz
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DSPEEDWAY_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
	  -DSPEEDWAY_WERROR=OFF $(CMAKE_FLAGS) > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@scripts/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
