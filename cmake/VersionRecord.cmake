# embed_version_record(target MAJOR MINOR RELEASE BUILD)
# Gives an executable its version record (major, minor, release, build), readable from
# the program file by platform/desktop/VersionRecord.
function(embed_version_record target major minor release build)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_version_record.cpp)
  file(WRITE ${out}.in
"#include \"VersionRecord.h\"
VERSION_RECORD(${major}, ${minor}, ${release}, ${build})
")
  configure_file(${out}.in ${out} COPYONLY)
  target_sources(${target} PRIVATE ${out})
endfunction()
