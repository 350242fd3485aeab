# SPDX-License-Identifier: GPL-3.0-or-later
# The core is one static library per folder of src/, and each is compiled against an include
# root of its own: a folder of the build that holds links to its own folder and to the
# folders it may use, and nothing else. An include of any other folder of src/ does not
# compile. What a folder may use is the table of CONTRIBUTING.md, given to
# lumo_core_library(); a folder also sees what the folders it uses see, since their
# headers include their own uses. lumo_core is the whole core, with src/ as its include
# directory, for the front ends, the tests, the benchmarks and the fuzz programs.

add_library(lumo_core INTERFACE)
target_include_directories(lumo_core INTERFACE ${PROJECT_SOURCE_DIR}/src)

set(LUMO_INCLUDE_ROOTS ${PROJECT_BINARY_DIR}/include-roots)

# lumo_core_library(FOLDER [USES FOLDER...]): the library lumo_FOLDER, linked to the
# libraries of the folders it uses. The sources come from the folder's CMakeLists.txt.
function(lumo_core_library folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES")
  set(seen ${folder})
  foreach(used IN LISTS arg_USES)
    if(NOT TARGET lumo_${used})
      message(FATAL_ERROR "src/${folder} uses src/${used}, which is not declared before it")
    endif()
    get_property(reach GLOBAL PROPERTY lumo_reach_${used})
    list(APPEND seen ${used} ${reach})
  endforeach()
  list(REMOVE_DUPLICATES seen)
  set_property(GLOBAL PROPERTY lumo_reach_${folder} ${seen})
  set_property(GLOBAL APPEND PROPERTY lumo_core_folders ${folder})

  # The root holds a link for each folder seen; a link left from an earlier table goes.
  set(root ${LUMO_INCLUDE_ROOTS}/${folder})
  file(MAKE_DIRECTORY ${root})
  file(GLOB present LIST_DIRECTORIES true RELATIVE ${root} ${root}/*)
  foreach(name IN LISTS present)
    if(NOT name IN_LIST seen)
      file(REMOVE ${root}/${name})
    endif()
  endforeach()
  foreach(name IN LISTS seen)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${name} ${root}/${name} SYMBOLIC)
  endforeach()

  add_library(lumo_${folder} STATIC)
  target_include_directories(lumo_${folder} PRIVATE ${root})
  foreach(used IN LISTS arg_USES)
    target_link_libraries(lumo_${folder} PUBLIC lumo_${used})
  endforeach()
  target_link_libraries(lumo_core INTERFACE lumo_${folder})
endfunction()
