# The program started as a user starts it: one copy at a time, also after a killed copy.
linkpanel_add_test(tst_singleinstance
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_singleinstance.cpp
    LIBS Qt5::Core Qt5::Network
    LABELS device)
add_dependencies(tst_singleinstance linkpanel)
