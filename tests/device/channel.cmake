linkpanel_add_test(tst_channel SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_channel.cpp
    LIBS lp_core lp_testsupport LABELS device)
add_dependencies(tst_channel ktr70hb-sim)
linkpanel_add_test(tst_cli SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_cli.cpp
    LIBS lp_core lp_testsupport LABELS device)
add_dependencies(tst_cli ktr70hb-sim linkpanel-cli)
