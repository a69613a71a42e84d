# Velmarin: `make test` builds both trees and runs every test; `make build` only builds;
# `make setup` builds the installer build/win/velmarin-setup.exe (part of every build as well);
# `make bench` runs the benchmarks of the optimised host build; `make fidelity` converts real C
# projects and compares the compiled objects (needs the package registries). Results land in build/.
.PHONY: all build setup test bench fuzz fidelity run clean

all: build

build:
	@sh scripts/build.sh

setup:
	@sh scripts/build.sh setup

test:
	@sh scripts/test.sh

bench:
	@sh scripts/bench.sh

fuzz:
	@sh scripts/fuzz.sh

fidelity:
	@sh scripts/fidelity.sh

run:
	@sh scripts/run.sh

clean:
	rm -rf build
