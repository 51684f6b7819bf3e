# The Japanese file is complete, and the completeness check refuses an unfinished entry.
add_test(NAME translations_complete COMMAND ${CMAKE_COMMAND}
    -DTS_FILE=${CMAKE_SOURCE_DIR}/resources/translations/Japanese.ts
    -P ${CMAKE_SOURCE_DIR}/cmake/CheckTranslation.cmake)
add_test(NAME translations_unfinished_refused COMMAND ${CMAKE_COMMAND}
    -DTS_FILE=${CMAKE_CURRENT_LIST_DIR}/data/unfinished.ts
    -P ${CMAKE_SOURCE_DIR}/cmake/CheckTranslation.cmake)
set_tests_properties(translations_unfinished_refused PROPERTIES WILL_FAIL TRUE)
set_tests_properties(translations_complete translations_unfinished_refused PROPERTIES LABELS unit)
