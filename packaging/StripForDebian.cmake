# Run by CPack before it packs: strips every ELF file staged for a package as Debian's own
# packaging strips it, symbols and the compiler's .comment and .note sections included;
# shared objects keep only the symbols they need to be linked against.
find_program(STRIP_PROGRAM strip REQUIRED)
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(file IN LISTS staged)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46")
    continue()
  endif()
  set(options --remove-section=.comment --remove-section=.note)
  if(file MATCHES "\\.so$")
    list(APPEND options --strip-unneeded)
  endif()
  execute_process(COMMAND ${STRIP_PROGRAM} ${options} "${file}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
