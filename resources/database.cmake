# play.mdb: the play-list database, built from its schema with the sqlite3 shell and
# delivered into the program folder only when the folder holds none yet, so that a rebuild
# never overwrites the operator's lists.
find_program(SQLITE3_SHELL sqlite3 REQUIRED)
set(play_schema ${CMAKE_CURRENT_SOURCE_DIR}/schema/play.sql)
set(play_built ${CMAKE_CURRENT_BINARY_DIR}/play.mdb)
add_custom_command(OUTPUT ${play_built}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${play_built} ${play_built}-wal ${play_built}-shm
  COMMAND ${SQLITE3_SHELL} -bail ${play_built} ".read ${play_schema}"
  DEPENDS ${play_schema}
  COMMENT "Building play.mdb from its schema"
  VERBATIM)
deliver_file_once(${play_built} play.mdb)
