// The memory of the struct tests: each test begins with the memory objects library as just
// loaded and leaves it so, whatever pools the test made.
#pragma once

// Restarts the library (no pools, no forced low memory) and clears every armed fault.
void StartMemoryAfresh();
// Reads away the error word, deletes every document pool and restarts the library.
void ReleaseMemory();
