# Optimised builds take Debian's own hardening flags from dpkg-buildflags, as Debian's
# packages are built: fortified string functions, the stack protector, format security,
# read-only relocations and immediate binding. The optimisation level stays the build
# type's, and the file prefix map (which names dpkg-buildflags' working folder) is left out.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(WARNING "dpkg-buildflags not found (package dpkg-dev): building without Debian's hardening flags")
  return()
endif()

function(debian_build_flags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^(-g[0-9]*|-O[0-9s]?|-ffile-prefix-map=.*|-fdebug-prefix-map=.*)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

debian_build_flags(CPPFLAGS DEBIAN_CPPFLAGS)
debian_build_flags(CFLAGS DEBIAN_CFLAGS)
debian_build_flags(CXXFLAGS DEBIAN_CXXFLAGS)
debian_build_flags(LDFLAGS DEBIAN_LDFLAGS)

foreach(flag IN LISTS DEBIAN_CPPFLAGS)
  add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:${flag}>)
endforeach()
foreach(flag IN LISTS DEBIAN_CFLAGS)
  add_compile_options($<$<COMPILE_LANGUAGE:C>:${flag}>)
endforeach()
foreach(flag IN LISTS DEBIAN_CXXFLAGS)
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:${flag}>)
endforeach()
add_link_options(${DEBIAN_LDFLAGS})
string(JOIN " " shown ${DEBIAN_CPPFLAGS} ${DEBIAN_CXXFLAGS} ${DEBIAN_LDFLAGS})
message(STATUS "Debian hardening flags: ${shown}")
