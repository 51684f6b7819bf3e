# The update-log message handler.
linkpanel_add_test(tst_updatelog
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_updatelog.cpp
    LIBS lp_core
    LABELS unit)
