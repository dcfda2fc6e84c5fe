# help.chm, compiled from the HTML topics in resources/help/ with chmcmd (package fp-utils)
# and delivered into the program folder.
#
# The help file's language is Chinese (PRC, 0x804), and a CHM reader decodes the help file's
# title and the names in its table of contents in that language's code page, 936 (GBK): xchm
# drops every contents entry it cannot decode and shows a garbled title. help.hhp and help.hhc
# are kept in UTF-8 here and turned into code page 936 in the build's copy before chmcmd
# reads them. The topics themselves stay UTF-8; each page names its charset.
find_program(CHMCMD_PROGRAM chmcmd REQUIRED)
find_program(ICONV_PROGRAM iconv REQUIRED)
file(GLOB help_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/help/*)
set(help_work ${CMAKE_CURRENT_BINARY_DIR}/help)
set(help_code_page_steps)
foreach(name help.hhp help.hhc)
  list(APPEND help_code_page_steps
    COMMAND ${ICONV_PROGRAM} -f UTF-8 -t CP936 -o ${help_work}/${name}
            ${CMAKE_CURRENT_SOURCE_DIR}/help/${name})
endforeach()
add_custom_command(OUTPUT ${PROGRAM_DIR}/help.chm
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${help_work}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_SOURCE_DIR}/help ${help_work}
  ${help_code_page_steps}
  COMMAND ${CMAKE_COMMAND} -E chdir ${help_work} ${CHMCMD_PROGRAM} --verbosity 0 help.hhp
  COMMAND ${CMAKE_COMMAND} -E copy ${help_work}/help.chm ${PROGRAM_DIR}/help.chm
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  DEPENDS ${help_sources}
  COMMENT "Compiling help.chm"
  VERBATIM)
add_custom_target(help_file ALL DEPENDS ${PROGRAM_DIR}/help.chm)
