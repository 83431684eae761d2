# Thin wrapper around CMake: `make demo` and `make test` install what they need first.
BUILD ?= build
JOBS ?= $(shell nproc)
PACKAGES := g++ cmake ninja-build ccache pkg-config locales clang-format libgtest-dev libgmock-dev libsqlite3-dev \
	libxlsxwriter-dev libzip-dev zlib1g-dev libpugixml-dev libgsf-1-dev libcairo2-dev \
	fontconfig fonts-wqy-zenhei python3-openpyxl python3-xlwt python3-ezdxf python3-docx poppler-utils
# Only the sanitizer and fuzz builds need these (not CI).
CLANG_PACKAGES := clang libclang-rt-14-dev
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
# Only the drawing benchmark needs these (not CI): the DXF side it compares with.
BENCH_PACKAGES := libdxflib-dev
BENCH_BUILD ?= build-bench
BENCH_SIZES ?= 10000 100000 1000000
# The fit points of the spline whose DXFIN the drawing benchmark times against ezdxf's read (0: none).
BENCH_SPLINE_POINTS ?= 100000
BENCH_RUNS ?= 3
# The phases `make bench` runs: the drawing against the DXF readers, the module's own families, and
# the counting run (KQCSHOW and qaz) against ezdxf counting the same drawing.
BENCH_PHASES ?= drawing modules counting
BENCH_MODULE_SIZES ?= 1000 10000

.PHONY: deps clang-deps install-missing configure build test format-check demo sanitize fuzz bench clean

deps:
	@$(MAKE) --no-print-directory install-missing WANTED="$(PACKAGES)"
	@# The number-form tests also run under a comma-decimal locale.
	@locale -a 2>/dev/null | grep -qi '^de_DE.utf8$$' || localedef -i de_DE -f UTF-8 de_DE.UTF-8

clang-deps:
	@$(MAKE) --no-print-directory install-missing WANTED="$(CLANG_PACKAGES)"

install-missing:
	@missing=$$(for p in $(WANTED); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	    echo "installing:" $$missing; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi

# Optimised, without debug information: the whole tree builds within CI's time on two cores.
configure: deps
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The command given, run with a temporary folder that the suite makes for itself and removes
# afterwards: each test makes its own inside it (cmake/RunTestInOwnTempFolder.sh), and one stopped at
# its time limit leaves its folder there, never in the machine's.
in_own_temp_folder = suite=$$(mktemp -d) && chmod 1777 "$$suite" && status=0 && \
	{ TMPDIR="$$suite" $(1) || status=$$?; } && rm -rf "$$suite" && exit $$status

test: build
	$(call in_own_temp_folder,ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS))

# Every C++ source and header as the project's .clang-format lays it out (CI runs it too).
format-check: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

# The demo's copy is the installation: its module folder "arx" holds the modules (hard links where
# the file system allows), so the configuration store finds the project pointer in the copy.
demo: build
	rm -rf $(BUILD)/demo && cp -r examples/demo $(BUILD)/demo && cp -r $(BUILD)/demo-drawings/. $(BUILD)/demo
	mkdir -p $(BUILD)/demo/arx && for f in $(BUILD)/bin/*.arx $(BUILD)/bin/libcadplatform.so; do \
	    ln "$$f" $(BUILD)/demo/arx/ 2>/dev/null || cp "$$f" $(BUILD)/demo/arx/; done
	$(BUILD)/bin/cadhost --modules $(BUILD)/demo/arx --project $(BUILD)/demo --script $(BUILD)/demo/demo.scr

# The whole tree built with clang under AddressSanitizer and UndefinedBehaviorSanitizer, and the whole
# suite run on it (leak checks skip the libraries' own caches: fuzz/lsan-suppressions.txt).
sanitize: deps clang-deps
	@[ -f $(SANITIZE_BUILD)/build.ninja ] || CC=clang CXX=clang++ cmake -S . -B $(SANITIZE_BUILD) -G Ninja \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	$(call in_own_temp_folder,LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/lsan-suppressions.txt \
	    UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS))

# The fuzz targets (fuzz/README.md), each run for FUZZ_SECONDS from its seeds.
fuzz: deps clang-deps
	@[ -f $(FUZZ_BUILD)/build.ninja ] || CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_FUZZERS=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The drawing benchmark (bench/README.md) at each of BENCH_SIZES (BENCH_SIZES=10000 for a quick run),
# each time the median of BENCH_RUNS runs, after its own tests: the same drawing on every side. The
# module phase runs the module's families at each of BENCH_MODULE_SIZES (1000 for a quick run); the
# counting phase runs KQCSHOW and qaz at each of BENCH_SIZES (BENCH_PHASES=counting runs it alone).
bench: deps
	@$(MAKE) --no-print-directory install-missing WANTED="$(BENCH_PACKAGES)"
	@[ -f $(BENCH_BUILD)/build.ninja ] || cmake -S . -B $(BENCH_BUILD) -G Ninja \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target drawing_bench module_bench counting_bench bench_tests
	cd $(BENCH_BUILD)/bin && ./bench_tests --gtest_brief=1
	$(if $(filter drawing,$(BENCH_PHASES)),$(BENCH_BUILD)/bin/drawing_bench --sizes "$(BENCH_SIZES)" \
	    --spline-points $(BENCH_SPLINE_POINTS) --runs $(BENCH_RUNS) --work $(BENCH_BUILD)/bench-work)
	$(if $(filter modules,$(BENCH_PHASES)),$(BENCH_BUILD)/bin/module_bench --sizes "$(BENCH_MODULE_SIZES)" \
	    --runs $(BENCH_RUNS) --work $(BENCH_BUILD)/bench-work)
	$(if $(filter counting,$(BENCH_PHASES)),$(BENCH_BUILD)/bin/counting_bench --sizes "$(BENCH_SIZES)" \
	    --runs $(BENCH_RUNS) --work $(BENCH_BUILD)/bench-work)

clean:
	rm -rf $(BUILD)
