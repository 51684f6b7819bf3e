# The run log: line layout, levels, rotation, clean-up and the worker.
linkpanel_add_test(tst_runlog
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_runlog.cpp
    LIBS lp_runlog Qt5::Core
    LABELS unit)
