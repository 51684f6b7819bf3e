linkpanel_add_test(tst_window SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_window.cpp
    LIBS lp_core lp_testsupport lp_testprompt LABELS pages)
add_dependencies(tst_window ktr70hb-sim translations)
