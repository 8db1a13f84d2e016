// Built into kvres only with the sanitizers: Fontconfig, which Pango uses to measure and draw the
// pictures of kvres render, keeps its caches for the life of the process by design.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
