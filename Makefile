# make run   installs what is missing, builds and opens the calculator
# make test  installs what is missing, builds and runs every test headless
# make sanitize  the tests again, built with AddressSanitizer and UBSan
# make fuzz  builds the libFuzzer targets with clang and runs each for
#            FUZZ_SECONDS (default 300); CI runs them for 20 s each
# make bench  benchmarks and timings against other tools; not part of CI
# make package   the Debian packages velnorix and velnorix-cli, in build/deb/

BUILD := build
SANITIZE_BUILD := build-sanitize
FUZZ_BUILD := build-fuzz
FUZZ_SECONDS := 300
JOBS := 2
MAKEFLAGS += --no-print-directory
# CI turns every warning into an error.
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo $(if $(CI),-DCMAKE_COMPILE_WARNING_AS_ERROR=ON)

.PHONY: run test sanitize fuzz bench package deps build clean

deps:
	@scripts/install-deps.sh

# Built with the flags Debian builds its packages with, hardening included
# (fortify, stack protector, relro, bind now), as debian/rules builds the
# packages, so the tests try what is shipped. The sanitizers bring checks of
# their own and go without them.
DEB_FLAGS := DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) \
		-DCMAKE_CXX_FLAGS="$$($(DEB_FLAGS) CPPFLAGS) $$($(DEB_FLAGS) CXXFLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)" >/dev/null
	cmake --build $(BUILD) -j$(JOBS)

# Without a display, the program itself says how to use a virtual one.
run: build
	$(BUILD)/velnorix

test: build
	ctest --test-dir $(BUILD) --output-on-failure

sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) $(CMAKE_FLAGS) -DVELNORIX_SANITIZE=ON >/dev/null
	cmake --build $(SANITIZE_BUILD) -j$(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --test-dir $(SANITIZE_BUILD) --output-on-failure

fuzz:
	@scripts/install-deps.sh clang-14 libclang-rt-14-dev
	cmake -S fuzz -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++-14 $(CMAKE_FLAGS) >/dev/null
	cmake --build $(FUZZ_BUILD) -j$(JOBS)
	fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Timings mean something only on a quiet machine, so CI builds the benchmarks
# (every build does) but never runs them.
bench: build
	bench/run.sh $(BUILD)

# dpkg-buildpackage builds them from debian/ with debhelper, without the tests,
# which `make test` runs: `make package DEB_BUILD_OPTIONS=` runs them too.
DEB_BUILD_OPTIONS := nocheck
package:
	@scripts/install-deps.sh debhelper
	DEB_BUILD_OPTIONS="$(DEB_BUILD_OPTIONS)" JOBS=$(JOBS) scripts/build-package.sh $(BUILD)/deb

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
