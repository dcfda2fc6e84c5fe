# Delivered files go into the program folder. Files that hold the operator's data or
# settings (play.mdb, option.ini, language.ini) are copied only when absent, so that a
# rebuild never overwrites them.
function(deliver_file source dest)
  add_custom_command(OUTPUT ${PROGRAM_DIR}/${dest}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${PROGRAM_DIR}/${dest}
    DEPENDS ${source} VERBATIM)
  set_property(GLOBAL APPEND PROPERTY DELIVERED_FILES ${PROGRAM_DIR}/${dest})
endfunction()

function(deliver_file_once source dest)
  string(MAKE_C_IDENTIFIER "${dest}" stamp)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/delivered/${stamp}.stamp
    COMMAND ${CMAKE_COMMAND} -DSRC=${source} -DDST=${PROGRAM_DIR}/${dest}
            -P ${CMAKE_SOURCE_DIR}/cmake/CopyIfAbsent.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/delivered/${stamp}.stamp
    DEPENDS ${source} VERBATIM)
  set_property(GLOBAL APPEND PROPERTY DELIVERED_FILES ${CMAKE_BINARY_DIR}/delivered/${stamp}.stamp)
endfunction()
