# The two language files. They are written as UTF-8 in resources/language/ and delivered in
# code page 936 (GBK), the encoding the programs read them in, into <program>/Language/.
find_program(ICONV_PROGRAM iconv REQUIRED)
set(language_files)
foreach(name CSimplified CTradition)
  set(src ${CMAKE_CURRENT_SOURCE_DIR}/language/${name}.ini)
  set(dst ${PROGRAM_DIR}/Language/${name}.ini)
  add_custom_command(OUTPUT ${dst}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROGRAM_DIR}/Language
    COMMAND ${ICONV_PROGRAM} -f UTF-8 -t GBK -o ${dst}.tmp ${src}
    COMMAND ${CMAKE_COMMAND} -E rename ${dst}.tmp ${dst}
    DEPENDS ${src}
    COMMENT "Converting ${name}.ini to code page 936"
    VERBATIM)
  list(APPEND language_files ${dst})
endforeach()
# A target of this folder: a custom command's output is known only to targets of the folder
# that defines it.
add_custom_target(language_files ALL DEPENDS ${language_files})
