# vorn_embed_files(<output.cpp> <symbol> <files...>)
# Compiles resource scripts into the program: the generated source defines
#   std::span<const vorn::EmbeddedFile> <symbol>();
# holding each file's base name and bytes, so no resource is looked up on disk at run time.
function(vorn_embed_files output symbol)
  set(inputs ${ARGN})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DSYMBOL=${symbol} "-DINPUTS=${inputs}"
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedFiles.cmake
    DEPENDS ${inputs} ${CMAKE_SOURCE_DIR}/cmake/EmbedFiles.cmake
    VERBATIM)
endfunction()
