# bq_add_resources(<target> RC <file.rc> [DEPENDS <generated files>...] [SEARCH <dirs>...])
# Compiles a resource script with bqrc at build time and links the result
# into <target> (a program or a shared library: the module whose resources
# they become). Files that statements name are looked for beside the script,
# then in the SEARCH folders (for pictures generated into the build tree);
# DEPENDS names generated files that must exist before the script compiles.
function(bq_add_resources target)
  cmake_parse_arguments(R "" "RC" "DEPENDS;SEARCH" ${ARGN})
  if(NOT R_RC)
    message(FATAL_ERROR "bq_add_resources(${target}): RC <file.rc> is required")
  endif()
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "STATIC_LIBRARY" OR kind STREQUAL "OBJECT_LIBRARY")
    message(FATAL_ERROR "bq_add_resources(${target}): resources belong to a program or shared library")
  endif()
  get_filename_component(script ${R_RC} ABSOLUTE)
  get_filename_component(stem ${R_RC} NAME_WE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_${stem}_rc.cpp)
  set(search_args)
  foreach(dir ${R_SEARCH})
    get_filename_component(dir ${dir} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
    list(APPEND search_args -S ${dir})
  endforeach()
  add_custom_command(
    OUTPUT ${out}
    COMMAND bqrc -o ${out} -d ${out}.d ${search_args} ${script}
    DEPENDS bqrc ${script} ${R_DEPENDS}
    DEPFILE ${out}.d
    COMMENT "Compiling resources ${R_RC}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
  if(kind STREQUAL "EXECUTABLE")
    target_link_libraries(${target} PRIVATE wince)
  else()
    # A library registers its table with the program's resource runtime,
    # which the program that loads it must export (ENABLE_EXPORTS).
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:wince,INTERFACE_INCLUDE_DIRECTORIES>)
  endif()
endfunction()
