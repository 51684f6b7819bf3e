# The command-interpreter child with the netsh stand-in, against the simulated device.
linkpanel_add_test(tst_interpreter
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_interpreter.cpp
    LIBS lp_core lp_testsupport
    LABELS device)
add_dependencies(tst_interpreter ktr70hb-sim)
