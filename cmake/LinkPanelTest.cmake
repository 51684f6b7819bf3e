# linkpanel_add_test(<name> LIBS <targets...> LABELS <label> [NEEDS <targets...>]
#                    [TIMEOUT <seconds>] [SOURCES <files...>] [ARGS <arguments...>])
# One test executable per unit, built from <name>.cpp beside the calling CMakeLists.txt (and
# SOURCES) and linked with the lowest targets it needs and the tests' firmware key
# (tests/support); ARGS are passed to it. NEEDS names
# programs the test starts (built first). Widgets run offscreen; the simulator and the
# programs are found through compile definitions, never through the PATH. In a sanitizer
# build (LINKPANEL_SANITIZE) the sanitizers' options are part of the test's environment.
#
# With LINKPANEL_PCH every test compiles against one precompiled <QtTest> (made once by
# lp_testpch): parsing Qt's headers was most of a test's compile time. A precompiled header
# holds only when the Qt module macros that <QtTest> looks at (QT_GUI_LIB, QT_WIDGETS_LIB,
# QT_NETWORK_LIB) are the same, so every test links Qt Widgets and Qt Network; a test without
# windows still says so with QTEST_GUILESS_MAIN.
if(LINKPANEL_PCH)
    add_library(lp_testpch STATIC ${CMAKE_CURRENT_LIST_DIR}/testpch.cpp)
    target_link_libraries(lp_testpch PRIVATE Qt5::Test Qt5::Widgets Qt5::Network)
    target_compile_options(lp_testpch PRIVATE -UNDEBUG)
    target_precompile_headers(lp_testpch PRIVATE <QtTest>)
    # Nothing in it needs moc.
    set_target_properties(lp_testpch PROPERTIES AUTOMOC OFF)
endif()

function(linkpanel_add_test name)
    cmake_parse_arguments(T "" "TIMEOUT" "LIBS;LABELS;NEEDS;SOURCES;ARGS" ${ARGN})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    # Screenshots and other artefacts go to artifacts/<name without "tst_">.
    string(REGEX REPLACE "^tst_" "" artifacts ${name})
    add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt5::Test ${T_LIBS})
    # The firmware key the tests' packages are signed with, in place of the build's own.
    if(TARGET lp_firmware_testkey)
        target_link_libraries(${name} PRIVATE lp_firmware_testkey)
    endif()
    target_compile_definitions(${name} PRIVATE
        LINKPANEL_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
        LINKPANEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        LINKPANEL_ARTIFACTS_DIR="${CMAKE_BINARY_DIR}/artifacts/${artifacts}")
    # Tests keep their asserts whatever the build type.
    target_compile_options(${name} PRIVATE -UNDEBUG)
    if(LINKPANEL_PCH)
        target_link_libraries(${name} PRIVATE Qt5::Widgets Qt5::Network)
        target_precompile_headers(${name} REUSE_FROM lp_testpch)
        # The file moc's output is gathered in is empty for a test that includes its own
        # "<name>.moc", yet loading the precompiled header (some 200 MB) into it cost nearly as
        # much as compiling the test itself.
        set_source_files_properties(
            ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
            PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
    # A test is one file: a unity build (CMAKE_UNITY_BUILD) would gain nothing, and a file
    # included into another counts as a header, where a test class may not hold a helper of
    # the file's own anonymous namespace.
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
        UNITY_BUILD OFF)
    if(T_NEEDS)
        add_dependencies(${name} ${T_NEEDS})
    endif()
    add_test(NAME ${name} COMMAND ${name} ${T_ARGS})
    set(environment QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 ${LINKPANEL_SANITIZER_ENVIRONMENT})
    set_tests_properties(${name} PROPERTIES
        LABELS "${T_LABELS}"
        TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "${environment}")
endfunction()
