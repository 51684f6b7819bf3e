# cmake -DTS_FILE=<file.ts> -P CheckTranslation.cmake
# Fails when a translation file holds an unfinished or empty entry.
file(READ "${TS_FILE}" ts)
string(REGEX MATCHALL "<translation type=\"unfinished\"" unfinished "${ts}")
string(REGEX MATCHALL "<translation></translation>" empty "${ts}")
list(LENGTH unfinished n_unfinished)
list(LENGTH empty n_empty)
if(n_unfinished GREATER 0 OR n_empty GREATER 0)
    message(FATAL_ERROR "${TS_FILE}: ${n_unfinished} unfinished and ${n_empty} empty translations")
endif()
