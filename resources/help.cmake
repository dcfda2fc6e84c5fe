# help.chm, compiled from the HTML topics in resources/help/ with chmcmd (package fp-utils)
# and delivered into the program folder.
find_program(CHMCMD_PROGRAM chmcmd REQUIRED)
file(GLOB help_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/help/*)
set(help_work ${CMAKE_CURRENT_BINARY_DIR}/help)
add_custom_command(OUTPUT ${PROGRAM_DIR}/help.chm
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${help_work}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_SOURCE_DIR}/help ${help_work}
  COMMAND ${CMAKE_COMMAND} -E chdir ${help_work} ${CHMCMD_PROGRAM} --verbosity 0 help.hhp
  COMMAND ${CMAKE_COMMAND} -E copy ${help_work}/help.chm ${PROGRAM_DIR}/help.chm
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  DEPENDS ${help_sources}
  COMMENT "Compiling help.chm"
  VERBATIM)
add_custom_target(help_file ALL DEPENDS ${PROGRAM_DIR}/help.chm)
