# bq_generate_pictures(<out_var>)
# Sets <out_var> to the full paths of every picture that tools/mkpictures
# draws into ${CMAKE_BINARY_DIR}/pictures, and of its manifest
# pictures.rc.inc (one "<id> <TYPE> "<file>"" line per picture, for the
# resource scripts). Give the resource compiler that folder as a search
# folder. The first call defines the rule and the target bq_pictures; later
# calls get the same list. Pictures are drawn again only when the generator
# changes.
set(BQ_PICTURES_DIR ${CMAKE_BINARY_DIR}/pictures)

function(bq_generate_pictures out_var)
  # The file names come from the generator's own table, so adding a picture
  # there is the only edit needed.
  set(table ${CMAKE_SOURCE_DIR}/tools/mkpictures/picture_table.cpp)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  file(STRINGS ${table} lines REGEX "\"[a-z0-9_]+\\.(gif|jpg|bmp|ico)\"")
  set(files)
  foreach(line IN LISTS lines)
    string(REGEX MATCH "\"([a-z0-9_]+\\.(gif|jpg|bmp|ico))\"" found "${line}")
    if(found)
      list(APPEND files ${BQ_PICTURES_DIR}/${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(APPEND files ${BQ_PICTURES_DIR}/pictures.rc.inc)

  get_property(defined GLOBAL PROPERTY BQ_PICTURES_RULE_DEFINED)
  if(NOT defined)
    add_custom_command(OUTPUT ${files}
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
              $<TARGET_FILE:mkpictures> ${BQ_PICTURES_DIR}
      DEPENDS mkpictures
      COMMENT "Drawing the program's pictures"
      VERBATIM)
    add_custom_target(bq_pictures ALL DEPENDS ${files})
    set_property(GLOBAL PROPERTY BQ_PICTURES_RULE_DEFINED TRUE)
  endif()
  set(${out_var} ${files} PARENT_SCOPE)
endfunction()
