# The manual pages of the programs on the user's path, written once in scdoc's plain
# text (Hungarian with the English text after each part) and made into compressed roff
# at build time.
find_program(SCDOC scdoc REQUIRED)
find_program(GZIP gzip REQUIRED)

# The pages carry the release date, not the day of the build.
set(MAN_DIR ${CMAKE_CURRENT_BINARY_DIR}/man)
function(add_man_page name section component)
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/man/${name}.${section}.scd)
  set(page ${MAN_DIR}/${name}.${section}.gz)
  add_custom_command(
    OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MAN_DIR}
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${VAGYONKA_RELEASE_EPOCH}
            sh -c "'${SCDOC}' < '${source}' | '${GZIP}' -9n > '${page}.tmp'"
    COMMAND ${CMAKE_COMMAND} -E rename ${page}.tmp ${page}
    DEPENDS ${source}
    COMMENT "Making the manual page ${name}(${section})"
    VERBATIM)
  add_custom_target(man_${name} ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT ${component})
endfunction()

add_man_page(vagyonka 6 game)
add_man_page(quizwright 1 editor)

# qst, the question bank authors' tool, comes with the editor, and so does its completion.
if(TARGET qst)
  add_man_page(qst 1 editor)
  install(FILES completion/qst DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
          COMPONENT editor)
endif()
