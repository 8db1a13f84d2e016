# Entry points. Each target first makes sure the system packages are present.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60

.PHONY: deps test demo gallery bench fuzz format clean

deps:
	@./scripts/install-deps

test: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

demo: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target demo
	./build/release/examples/demo/demo

gallery: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target verdicts gallery
	./build/release/examples/gallery/gallery
	./build/release/examples/verdicts/verdicts --sep=, "12,5" "=2*(3,5+1)" "1/0" "да" "abc" "-2^2" "sqrt(16)" "8/-2/2"

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	./scripts/run-bench build/release/bench

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	./scripts/run-fuzz build/fuzz/fuzz $(FUZZ_SECONDS)

format: deps
	find src tests bench fuzz examples tools -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
