# Velmarin: `make test` builds both trees and runs every test; `make build` only builds;
# `make bench` runs the benchmarks of the optimised host build. Results land in build/.
.PHONY: all build test bench clean

all: build

build:
	@sh scripts/build.sh

test:
	@sh scripts/test.sh

bench:
	@sh scripts/bench.sh

clean:
	rm -rf build
