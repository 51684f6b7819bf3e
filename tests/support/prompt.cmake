# The scripted prompt used by the window and page tests.
add_library(lp_testprompt STATIC
    ${CMAKE_CURRENT_LIST_DIR}/scriptedprompt.cpp ${CMAKE_CURRENT_LIST_DIR}/scriptedprompt.h)
target_link_libraries(lp_testprompt PUBLIC lp_core Qt5::Widgets)
