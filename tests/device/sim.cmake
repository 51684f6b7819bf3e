# The simulated device itself, driven over its pseudo-terminal.
linkpanel_add_test(tst_simulator
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_simulator.cpp
    LIBS lp_testsupport
    LABELS device)
