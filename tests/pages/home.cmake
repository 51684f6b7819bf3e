# The Home page in real widgets against the simulated device; screenshots in Japanese are
# kept under artifacts/home.
linkpanel_add_test(tst_home SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_home.cpp
    LIBS lp_core lp_testsupport lp_testprompt LABELS pages)
add_dependencies(tst_home ktr70hb-sim translations)
target_compile_definitions(tst_home PRIVATE
    LINKPANEL_ARTIFACTS_DIR="${CMAKE_BINARY_DIR}/artifacts/home")
