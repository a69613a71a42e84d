# Velmarin: `make test` builds both trees and runs every test; `make build` only builds;
# `make bench` runs the benchmarks of the optimised host build. Results land in build/.
.PHONY: all build test bench fuzz run clean

all: build

build:
	@sh scripts/build.sh

test:
	@sh scripts/test.sh

bench:
	@sh scripts/bench.sh

fuzz:
	@sh scripts/fuzz.sh

run:
	@sh scripts/run.sh

clean:
	rm -rf build
