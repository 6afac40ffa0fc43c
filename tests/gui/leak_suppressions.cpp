// Under LeakSanitizer: fontconfig keeps caches for the life of the process and frees them
// only in FcFini, which Qt never calls; that is not ours to mend.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
