linkpanel_add_test(tst_systempage SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_systempage.cpp
    LIBS lp_core LABELS pages)
