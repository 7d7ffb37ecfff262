// Linked into the program only in sanitized builds.
#include "tests/support/SanitizerDefaults.inc"
