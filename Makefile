# The two commands for a fresh machine: `make demo` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# No "Entering directory" lines from the build that CMake runs inside make.
MAKEFLAGS += --no-print-directory
CMAKE_FLAGS ?=
# The Windows DLL, cross-built with MinGW-w64 and tested under Wine.
WINDOWS_BUILD ?= build-windows
MINGW_CXX ?= x86_64-w64-mingw32-g++

.PHONY: all build test demo clean windows test-windows install test-install test-sanitize test-thread test-nothreads fuzz test-valgrind bench dist test-dist

all: build

build:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

demo: build
	@sh examples/demo.sh $(BUILD)

windows:
	@command -v $(MINGW_CXX) >/dev/null 2>&1 || { echo "make windows: the cross compiler $(MINGW_CXX) is missing (Debian: apt-get install g++-mingw-w64-x86-64)" >&2; exit 1; }
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake $(CMAKE_FLAGS)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

test-windows:
	@command -v wine >/dev/null 2>&1 || { echo "make test-windows: wine is missing (Debian: apt-get install wine64 wine)" >&2; exit 1; }
	@$(MAKE) --no-print-directory windows
	cd $(WINDOWS_BUILD) && ctest --output-on-failure -j $(JOBS)

# The command, the shared library, the header, the CMake package and the
# pkg-config file under PREFIX.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# Installs into a temporary prefix and builds a program against it, once
# with find_package(Velgrin) and once with pkg-config.
test-install: build
	sh tests/install/run.sh $(BUILD)

# The release artifacts in dist/, named with the version of the CMake project:
# the Windows zip from the Windows build, the tarball of the installed tree
# and the Debian package, each from a Linux build of its own, since the
# package puts the library into the multiarch folder under /usr and the
# tarball into lib/.
DIST_BUILD ?= build-dist
dist: windows
	rm -rf dist
	cmake -S . -B $(DIST_BUILD)/tarball -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELGRIN_BUILD_TESTS=OFF
	cmake --build $(DIST_BUILD)/tarball -j $(JOBS)
	cmake --build $(DIST_BUILD)/tarball --target package_tgz
	cmake -S . -B $(DIST_BUILD)/deb -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELGRIN_BUILD_TESTS=OFF \
	  -DCMAKE_INSTALL_PREFIX=/usr
	cmake --build $(DIST_BUILD)/deb -j $(JOBS)
	cmake --build $(DIST_BUILD)/deb --target package_deb
	cmake --build $(WINDOWS_BUILD) --target package_zip
	@ls -l dist

# Checks each artifact of dist/ as a user meets it, installing nothing: the
# package unpacked with dpkg-deb, the tarball unpacked, the zip under Wine.
test-dist: dist
	@command -v wine >/dev/null 2>&1 || { echo "make test-dist: wine is missing (Debian: apt-get install wine64 wine)" >&2; exit 1; }
	sh tests/dist/run.sh dist $(DIST_BUILD)/tarball $(WINDOWS_BUILD)

# The whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	cmake -S . -B build-sanitize -DVELGRIN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The test suite and conversions of generated files large enough to read and
# write on several threads, all with ThreadSanitizer.
test-thread:
	cmake -S . -B build-thread -DVELGRIN_THREAD_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-thread -j $(JOBS)
	cd build-thread && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j $(JOBS)
	sh tests/thread.sh build-thread

# The test suite of a build without threads (VELGRIN_THREADS=OFF), whose
# library must hold no thread of the C++ library.
test-nothreads:
	cmake -S . -B build-nothreads -DVELGRIN_THREADS=OFF
	cmake --build build-nothreads -j $(JOBS)
	@if nm -C build-nothreads/libvelgrin.so | grep -q 'std::thread::_M_start_thread\|pthread_create'; then \
	  echo "test-nothreads: libvelgrin.so starts threads" >&2; exit 1; fi
	cd build-nothreads && ctest --output-on-failure -j $(JOBS)

# libFuzzer over whole conversions, FUZZ_SECONDS long (clang).
FUZZ_SECONDS ?= 60
fuzz:
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DVELGRIN_FUZZ=ON \
	  -DVELGRIN_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz -j $(JOBS) --target fuzz_convert
	sh fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

# The CLI under valgrind on every fixture and example.
test-valgrind: build
	sh tests/valgrind.sh $(BUILD)

# Speed and memory on generated files of 1, 10 and 100 MB (a release build).
BENCH_SIZES ?= 1 10 100
bench:
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVELGRIN_BUILD_TESTS=OFF
	cmake --build build-bench -j $(JOBS) --target velgrin_cli generate_ppdx run_bench
	mkdir -p build-bench/work
	build-bench/bench/run_bench $(CURDIR)/build-bench/velgrin $(CURDIR)/build-bench/bench/generate_ppdx \
	  $(CURDIR)/build-bench/work $(BENCH_SIZES)

clean:
	rm -rf $(BUILD) $(WINDOWS_BUILD) build-sanitize build-thread build-nothreads build-fuzz build-bench $(DIST_BUILD) dist
