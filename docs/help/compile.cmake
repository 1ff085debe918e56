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
#
# The compiler stamps the file with the time of day, in its header and in the
# first entry of its #SYSTEM file; both stamps are zeroed, so that the same
# pages give the same bytes whenever and wherever they are compiled.

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(failed OR log MATCHES "Warning|Error")
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed:\n${log}")
  endif()
endfunction()

# The unsigned little-endian number of SIZE bytes at byte OFFSET of the file
# read as HEX.
function(read_number hex offset size result)
  math(EXPR first "${offset} * 2")
  set(number "")
  foreach(byte RANGE 1 ${size})
    string(SUBSTRING "${hex}" ${first} 2 digits)
    string(PREPEND number "${digits}")
    math(EXPR first "${first} + 2")
  endforeach()
  math(EXPR number "0x${number}")
  set(${result} ${number} PARENT_SCOPE)
endfunction()

# The directory's variable-length number at byte OFFSET of HEX: seven bits a
# byte, most significant first, the top bit set on all bytes but the last.
function(read_encint hex offset result next)
  set(number 0)
  set(more 1)
  while(more)
    read_number("${hex}" ${offset} 1 byte)
    math(EXPR number "(${number} << 7) | (${byte} & 0x7f)")
    math(EXPR more "${byte} & 0x80")
    math(EXPR offset "${offset} + 1")
  endwhile()
  set(${result} ${number} PARENT_SCOPE)
  set(${next} ${offset} PARENT_SCOPE)
endfunction()

function(zero_bytes file offset)
  run(dd if=/dev/zero "of=${file}" bs=1 seek=${offset} count=4 conv=notrunc status=none)
endfunction()

# The header's stamp lies at byte 0x10; #SYSTEM, named in the directory,
# starts with its version and then its entries (a 16-bit code, a 16-bit
# length, the data), of which entry 10 is the 4-byte stamp.
function(zero_time_stamps file)
  file(READ "${file}" hex HEX)
  zero_bytes("${file}" 16)
  read_number("${hex}" 0x58 8 content)
  # The directory entry: the name's length, 8, the name, its section (0, the
  # uncompressed one), its offset there, its length.
  string(HEX "/#SYSTEM" name)
  string(FIND "${hex}" "08${name}" found)
  math(EXPR odd "${found} % 2")
  if(found EQUAL -1 OR odd)
    message(FATAL_ERROR "${file} has no #SYSTEM file in its directory")
  endif()
  math(EXPR entry "${found} / 2 + 9")
  read_encint("${hex}" ${entry} section entry)
  read_encint("${hex}" ${entry} offset entry)
  read_encint("${hex}" ${entry} length entry)
  math(EXPR position "${content} + ${offset} + 4")
  math(EXPR end "${content} + ${offset} + ${length}")
  while(section EQUAL 0 AND position LESS end)
    read_number("${hex}" ${position} 2 code)
    math(EXPR position "${position} + 2")
    read_number("${hex}" ${position} 2 size)
    math(EXPR position "${position} + 2")
    if(code EQUAL 10 AND size EQUAL 4)
      zero_bytes("${file}" ${position})
      return()
    endif()
    math(EXPR position "${position} + ${size}")
  endwhile()
  message(FATAL_ERROR "${file} has no time stamp in its #SYSTEM file")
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
zero_time_stamps("${WORK}/Velnorix.chm")
file(COPY_FILE "${WORK}/Velnorix.chm" "${OUTPUT}")
