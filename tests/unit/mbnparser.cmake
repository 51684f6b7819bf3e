# The mobile-broadband interface list parser.
linkpanel_add_test(tst_mbnparser
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_mbnparser.cpp
    LIBS lp_core
    LABELS unit)
