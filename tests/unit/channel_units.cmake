linkpanel_add_test(tst_logmask SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_logmask.cpp
    LIBS lp_core LABELS unit)
linkpanel_add_test(tst_portpaths SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_portpaths.cpp
    LIBS lp_core LABELS unit)
