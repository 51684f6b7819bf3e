linkpanel_add_test(tst_progress SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_progress.cpp
    LIBS lp_core LABELS pages)
