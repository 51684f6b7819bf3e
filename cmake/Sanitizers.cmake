# AddressSanitizer and UndefinedBehaviorSanitizer on every target of the build
# (LINKPANEL_SANITIZE=ON; scripts/test builds and runs the suite this way).
# Included before the folders are added, so every library, program and test gets the flags.
add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
# Line tables and functions only (after the build type's -g, so this one counts): a report's
# stack still names every function, file and line, and the build spends markedly less on
# debug information.
add_compile_options(-g1)
add_link_options(-fsanitize=address,undefined)

# What the tests hand to the sanitizers: linkpanel_add_test puts it into each test's
# environment, and the programs a test starts (the simulator, linkpanel, linkpanel-cli)
# inherit it. Any report fails: address errors and leaks end the process with an error,
# undefined behaviour aborts it.
#
# Address and leak reports are written to files in LINKPANEL_SANITIZER_REPORTS (one per
# process, "asan.<pid>"), so that the report of a program whose output a test reads or drops
# is not lost; scripts/test prints them and fails when there is one. Undefined behaviour is
# reported on the standard error.
#
# lsan.supp names system libraries only, never our code. Its entries match frames inside Qt,
# which has no frame pointers, so allocation stacks are unwound the slow way, ten frames deep.
set(LINKPANEL_SANITIZER_REPORTS ${CMAKE_BINARY_DIR}/sanitizer-reports)
file(MAKE_DIRECTORY ${LINKPANEL_SANITIZER_REPORTS})
set(asan_options detect_leaks=1 fast_unwind_on_malloc=0 malloc_context_size=10
    check_initialization_order=1 strict_init_order=1 detect_stack_use_after_return=1
    log_path=${LINKPANEL_SANITIZER_REPORTS}/asan)
list(JOIN asan_options ":" asan_options)
set(LINKPANEL_SANITIZER_ENVIRONMENT
    "ASAN_OPTIONS=${asan_options}"
    "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
