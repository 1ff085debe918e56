# Compiles the help pages into one .chm; run by the build as
#   cmake -DCHMCMD=… -DICONV=… -DSOURCE=<this folder> -DWORK=<scratch folder> -DOUTPUT=<.chm> -P compile.cmake
#
# A help file marked Chinese (PRC) is read in that language's code page, 936
# (GBK): its project and contents files by the compiler, its pages by the
# viewers that go by the project's code page and not by a page's own
# declaration. The sources stay UTF-8 here, and each is handed to the compiler
# in GBK, a page with its charset declaration changed to match; a character
# that GBK lacks stops the build. The compiler only warns about a page that
# links to a missing file, and writes an empty file when it fails: both stop
# the build here, and the .chm is copied out only when whole.

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(failed OR log MATCHES "Warning|Error")
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed:\n${log}")
  endif()
endfunction()

set(declared_utf8 "charset=utf-8\"")
set(declared_gbk "charset=gbk\"")

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/utf-8")
file(GLOB sources "${SOURCE}/*.html" "${SOURCE}/*.css" "${SOURCE}/Velnorix.hhp" "${SOURCE}/Velnorix.hhc")
foreach(source ${sources})
  cmake_path(GET source FILENAME name)
  if(name MATCHES "\\.html$")
    file(READ "${source}" page)
    string(FIND "${page}" "${declared_utf8}" declaration)
    if(declaration EQUAL -1)
      message(FATAL_ERROR "${source} does not declare ${declared_utf8}")
    endif()
    string(REPLACE "${declared_utf8}" "${declared_gbk}" page "${page}")
    file(WRITE "${WORK}/utf-8/${name}" "${page}")
    set(source "${WORK}/utf-8/${name}")
  endif()
  run("${ICONV}" -f UTF-8 -t GBK -o "${WORK}/${name}" "${source}")
endforeach()
run("${CHMCMD}" Velnorix.hhp)
file(COPY_FILE "${WORK}/Velnorix.chm" "${OUTPUT}")
