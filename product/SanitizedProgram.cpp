// Linked into the program only in sanitized builds.
#include "product/SanitizerDefaults.inc"
