# The parsers of the device's answers, against answers as the modem prints them.
linkpanel_add_test(tst_answers SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_answers.cpp
    LIBS lp_core LABELS unit)
