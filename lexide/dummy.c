/* lexide.dll's one routine: the library is resources only, and DUMMY is the entry that makes
 * it a library with an export. */
int DUMMY(void) { return 0; }
