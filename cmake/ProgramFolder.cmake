# Delivered files go into the program folder. Files that hold the operator's data or
# settings (play.mdb, option.ini, language.ini) are copied only when absent, so that a
# rebuild never overwrites them. Each delivery is a target of the folder that asks for it (a
# custom command's output is known only to the targets of its own folder).
#
# The target `programs` stands for the program folder alone: the programs, the maintenance
# command and its registration, and every delivered file, without the tests and benchmarks.
# scripts/start.sh builds it; each target of the folder joins it through program_folder_part.
add_custom_target(programs)

function(program_folder_part target)
  add_dependencies(programs ${target})
endfunction()

function(deliver_file source dest)
  string(MAKE_C_IDENTIFIER "deliver_${dest}" target)
  add_custom_command(OUTPUT ${PROGRAM_DIR}/${dest}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${PROGRAM_DIR}/${dest}
    DEPENDS ${source} VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${PROGRAM_DIR}/${dest})
endfunction()

function(deliver_file_once source dest)
  string(MAKE_C_IDENTIFIER "deliver_${dest}" target)
  set(stamp ${CMAKE_BINARY_DIR}/delivered/${target}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSRC=${source} -DDST=${PROGRAM_DIR}/${dest}
            -P ${CMAKE_SOURCE_DIR}/cmake/CopyIfAbsent.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${source} VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${stamp})
endfunction()
