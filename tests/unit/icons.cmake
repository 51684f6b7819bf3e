# The 24 status pictures: present, sound PNGs at their label sizes, listed in the resources.
add_test(NAME icons COMMAND ${CMAKE_SOURCE_DIR}/scripts/render-icons --check)
set_tests_properties(icons PROPERTIES LABELS unit)
