# Thin wrapper around CMake: `make demo` and `make test` install what they need first.
BUILD ?= build
JOBS ?= $(shell nproc)
PACKAGES := g++ cmake ninja-build ccache pkg-config locales libgtest-dev libgmock-dev libsqlite3-dev \
	libxlsxwriter-dev libzip-dev libpugixml-dev libgsf-1-dev libcairo2-dev \
	fontconfig fonts-wqy-zenhei python3-openpyxl

.PHONY: deps configure build test demo clean

deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	    echo "installing:" $$missing; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi
	@# The number-form tests also run under a comma-decimal locale.
	@locale -a 2>/dev/null | grep -qi '^de_DE.utf8$$' || localedef -i de_DE -f UTF-8 de_DE.UTF-8

configure: deps
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

demo: build
	rm -rf $(BUILD)/demo && cp -r examples/demo $(BUILD)/demo
	$(BUILD)/bin/cadhost --modules $(BUILD)/bin --project $(BUILD)/demo --script $(BUILD)/demo/demo.scr

clean:
	rm -rf $(BUILD)
