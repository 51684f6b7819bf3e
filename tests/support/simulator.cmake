# lp_testsupport: the fixture that runs the simulated device for the tests.
add_library(lp_testsupport STATIC
    ${CMAKE_CURRENT_LIST_DIR}/simulator.cpp ${CMAKE_CURRENT_LIST_DIR}/simulator.h)
target_include_directories(lp_testsupport PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(lp_testsupport PUBLIC Qt5::Core Qt5::Network Qt5::Test lp_simclient)
# The same folder that linkpanel_add_test gives the tests.
target_compile_definitions(lp_testsupport PUBLIC LINKPANEL_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
# A test that uses the fixture needs the simulator built.
add_dependencies(lp_testsupport ktr70hb-sim)
