# vorn_layer_rules(<target> [FOLDER <dir>] [RECURSE] ALLOW <prefix>... [DENY <prefix>...] [QT])
# Keeps a library to the layers below it: every quoted #include in the sources and headers of
# the target's folder (FOLDER, else the current source folder) must start with one of the ALLOW prefixes (the folder's own prefix is
# always allowed) and with none of the DENY prefixes, and only a target marked QT may include
# a Qt header. The check runs before the target compiles, so a forbidden include fails the
# build with the file and line that made it.
function(vorn_layer_rules target)
  cmake_parse_arguments(PARSE_ARGV 1 rule "RECURSE;QT" "FOLDER" "ALLOW;DENY")
  if(NOT rule_FOLDER)
    set(rule_FOLDER ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(RELATIVE_PATH own ${CMAKE_SOURCE_DIR} ${rule_FOLDER})
  if(rule_RECURSE)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${rule_FOLDER}/*.h ${rule_FOLDER}/*.cpp)
  else()
    file(GLOB files CONFIGURE_DEPENDS ${rule_FOLDER}/*.h ${rule_FOLDER}/*.cpp)
  endif()
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_layer.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} "-DFILES=${files}" "-DALLOW=${own}/;${rule_ALLOW}"
            "-DDENY=${rule_DENY}" -DQT=${rule_QT} -DSTAMP=${stamp}
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
    DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMENT "Checking the includes of ${target}"
    VERBATIM)
  add_custom_target(${target}_layer DEPENDS ${stamp})
  add_dependencies(${target} ${target}_layer)
endfunction()
