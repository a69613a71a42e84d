velmarin_bench(langc_colour_bench SOURCES colour_bench.cpp LIBS langc textbuffer)
