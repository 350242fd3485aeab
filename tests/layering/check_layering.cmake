# SPDX-License-Identifier: GPL-3.0-or-later
# One folder's row of the table: its headers compile against its include directories, and a
# header of each folder in FORBIDDEN does not, for want of the file.
#   cmake -DCOMPILER=c++ -DSOURCE_DIR=src -DFOLDER=tags "-DFORBIDDEN=rules;app"
#         "-DINCLUDES=dir|dir" -DWORK_DIR=dir -P check_layering.cmake
string(REPLACE "|" ";" includes "${INCLUDES}")
set(flags -std=c++20 -fsyntax-only)
foreach(directory IN LISTS includes)
  list(APPEND flags -I${directory})
endforeach()
file(MAKE_DIRECTORY ${WORK_DIR})

function(try_compile_text name text result output)
  file(WRITE ${WORK_DIR}/${name}.cpp "${text}")
  execute_process(COMMAND ${COMPILER} ${flags} ${WORK_DIR}/${name}.cpp RESULT_VARIABLE status
                  OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result} ${status} PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

# Every header at once, as its folder's own sources would include it.
file(GLOB_RECURSE headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${FOLDER}/*.h)
list(SORT headers)
if(NOT headers)
  message(FATAL_ERROR "src/${FOLDER} has no header")
endif()
set(text "")
foreach(header IN LISTS headers)
  string(APPEND text "#include \"${header}\"\n")
endforeach()
try_compile_text(own "${text}" status out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the headers of src/${FOLDER} do not compile with its include directories:\n${out}")
endif()

foreach(other IN LISTS FORBIDDEN)
  file(GLOB_RECURSE other_headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${other}/*.h)
  list(SORT other_headers)
  list(GET other_headers 0 header)
  try_compile_text(forbidden-${other} "#include \"${header}\"\n" status out)
  if(status EQUAL 0)
    message(FATAL_ERROR "src/${FOLDER} may not use src/${other}, yet ${header} compiles there")
  endif()
  if(NOT out MATCHES "${header}: No such file or directory")
    message(FATAL_ERROR "${header} in src/${FOLDER} failed otherwise than for want of the file:\n${out}")
  endif()
endforeach()
list(LENGTH headers count)
list(JOIN FORBIDDEN ", " unreachable)
message(STATUS "src/${FOLDER}: its ${count} headers compile; unreachable: ${unreachable}")
