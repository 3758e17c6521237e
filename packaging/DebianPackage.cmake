# The Debian packages of the suite, split the way Debian splits games and shared
# components, from one `cpack -G DEB` run in the build folder:
#   vagyonka        (game)    the game on the games path
#   vagyonka-data   (data)    its pictures, sounds and questions, for every architecture
#   quizwright      (editor)  the question editor and qst, the authors' tool
#   zorvik-about    (about)   the About library with the component runtime and comreg
# Each depends on the others it needs at exactly its own version.
set(VAGYONKA_PACKAGE_VERSION ${PROJECT_VERSION}-${VAGYONKA_DEBIAN_REVISION})
set(ZORVIK_LIBDIR /usr/${ZORVIK_INSTALL_LIBDIR})

set(VAGYONKA_PACKAGES game:vagyonka data:vagyonka-data editor:quizwright about:zorvik-about)

# ---------------------------------------------------------------- documents
# Every package carries the copyright file (machine-readable, with the licence text of
# "License.txt") and the changelog, compressed as Debian's tools compress them.
file(READ ${PROJECT_SOURCE_DIR}/about/License.txt LICENSE_TEXT)
string(REGEX REPLACE "\n+$" "" LICENSE_TEXT "${LICENSE_TEXT}")
# A blank line becomes "." (twice: one match takes the line break the next blank line
# starts with), and every line is indented by one space.
string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" LICENSE_TEXT "${LICENSE_TEXT}")
string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" LICENSE_TEXT "${LICENSE_TEXT}")
string(REPLACE "\n" "\n " LICENSE_TEXT " ${LICENSE_TEXT}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/about/License.txt)
set(DEBIAN_DOC_DIR ${CMAKE_CURRENT_BINARY_DIR}/debian)
configure_file(debian/copyright.in ${DEBIAN_DOC_DIR}/copyright @ONLY)

set(PACKAGE_VERSION ${VAGYONKA_PACKAGE_VERSION})
set(PACKAGE_DATE ${VAGYONKA_RELEASE_DATE})
configure_file(debian/changelog.in ${DEBIAN_DOC_DIR}/changelog @ONLY)
add_custom_command(
  OUTPUT ${DEBIAN_DOC_DIR}/changelog.Debian.gz
  COMMAND ${GZIP} -9nkf ${DEBIAN_DOC_DIR}/changelog
  COMMAND ${CMAKE_COMMAND} -E rename ${DEBIAN_DOC_DIR}/changelog.gz ${DEBIAN_DOC_DIR}/changelog.Debian.gz
  DEPENDS ${DEBIAN_DOC_DIR}/changelog
  VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${DEBIAN_DOC_DIR}/changelog.Debian.gz)

foreach(entry IN LISTS VAGYONKA_PACKAGES)
  string(REPLACE ":" ";" entry ${entry})
  list(GET entry 0 component)
  list(GET entry 1 package)
  install(FILES ${DEBIAN_DOC_DIR}/copyright ${DEBIAN_DOC_DIR}/changelog.Debian.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
  # lintian's verdicts that the policy lets a package overrule, each with its reason
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/debian/${package}.lintian-overrides)
    install(FILES debian/${package}.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
            RENAME ${package} COMPONENT ${component})
  endif()
endforeach()

# ---------------------------------------------------------------- packages
set(CPACK_PACKAGE_NAME vagyonka)
set(CPACK_PACKAGE_VENDOR "Zorvik")
set(CPACK_PACKAGE_CONTACT "Zorvik <info@zorvik.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data editor about)
# Stripped as Debian strips: no symbols, no compiler notes.
set(CPACK_STRIP_FILES OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/StripForDebian.cmake)

set(CPACK_DEBIAN_PACKAGE_RELEASE ${VAGYONKA_DEBIAN_REVISION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE vagyonka)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.zorvik.example/")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Library dependencies are worked out from the programs and libraries themselves. libcomrt
# lives in the About package's private folder: its own programs find it there, and the
# editor's package finds it in the About package's staging folder beside its own.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS usr/${ZORVIK_INSTALL_LIBDIR}
                                                ../about/usr/${ZORVIK_INSTALL_LIBDIR})
# What the programs need at run time without linking it: the fonts they draw with, Qt's
# Hungarian texts.
set(RUNTIME_DEPENDS "fonts-liberation, fonts-dejavu-core, fonts-dejavu-extra, qt6-translations-l10n")

set(CPACK_DEBIAN_GAME_PACKAGE_NAME vagyonka)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION non-free/games)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS
    "vagyonka-data (= ${VAGYONKA_PACKAGE_VERSION}), ${RUNTIME_DEPENDS}")
# Wayland sessions run the programs natively with Qt's Wayland plugin; X11 needs nothing more.
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_GAME_PACKAGE_SUGGESTS "quizwright")
string(CONCAT CPACK_DEBIAN_GAME_DESCRIPTION
  "Hungarian quiz game in the style of a television show\n"
  "Vagyonka is a quiz game in Hungarian, played like a television show: up to\n"
  "fifteen questions with four answers each lead up a prize ladder. Three\n"
  "lifelines help once per game: the computer takes away two wrong answers, a\n"
  "telephone call suggests one, and the audience votes. Every phase has its own\n"
  "sound, and the game keeps the questions not yet asked, so that the next game\n"
  "goes on without repeats.\n"
  "\n"
  "New question files can be written with the quizwright package.")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME vagyonka-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_PACKAGE_SECTION non-free/games)
set(CPACK_DEBIAN_DATA_PACKAGE_SHLIBDEPS OFF)
string(CONCAT CPACK_DEBIAN_DATA_DESCRIPTION
  "pictures, sounds and questions for the Vagyonka quiz game\n"
  "This package holds the studio pictures, the sounds and the bundled Hungarian\n"
  "questions of Vagyonka, a quiz game in the style of a television show, and\n"
  "the description of its question file type (.qst), which the game and the\n"
  "question editor share.")

set(CPACK_DEBIAN_EDITOR_PACKAGE_NAME quizwright)
set(CPACK_DEBIAN_EDITOR_PACKAGE_SECTION non-free/editors)
set(CPACK_DEBIAN_EDITOR_PACKAGE_DEPENDS
    "zorvik-about (= ${VAGYONKA_PACKAGE_VERSION}), vagyonka-data (= ${VAGYONKA_PACKAGE_VERSION}), ${RUNTIME_DEPENDS}")
set(CPACK_DEBIAN_EDITOR_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_EDITOR_PACKAGE_SUGGESTS "vagyonka")
string(CONCAT CPACK_DEBIAN_EDITOR_DESCRIPTION
  "question editor for the Vagyonka quiz game\n"
  "Quizwright writes and edits the question files (.qst) of Vagyonka, a\n"
  "Hungarian quiz game in the style of a television show: the questions of\n"
  "every level with their four answers, and the prize ladder. Every command can\n"
  "be reached from the keyboard, and a question file opens in the editor with a\n"
  "double-click.\n"
  "\n"
  "The package also holds qst, a command-line tool for authors of question\n"
  "banks: it checks question files as the game and the editor read them,\n"
  "counts what they hold, tells what changed between two, and moves them to and\n"
  "from spreadsheets (OpenDocument, Excel, CSV).")

set(CPACK_DEBIAN_ABOUT_PACKAGE_NAME zorvik-about)
set(CPACK_DEBIAN_ABOUT_PACKAGE_SECTION non-free/libs)
set(CPACK_DEBIAN_ABOUT_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")
# Its links open in the desktop's browser and mail program.
set(CPACK_DEBIAN_ABOUT_PACKAGE_RECOMMENDS "xdg-utils")
string(CONCAT CPACK_DEBIAN_ABOUT_DESCRIPTION
  "about and licence windows for Zorvik programs\n"
  "This library shows a program's about window and its licence agreement, in\n"
  "Hungarian. Programs such as the quizwright question editor create it at run\n"
  "time through a small component runtime, which comes with it, together with\n"
  "comreg, the tool that registers such components. Installing the package\n"
  "enters the library in the system-wide component registry.")
# The maintainer scripts enter the library in the system-wide registry and take it out (and
# the registry file with it when nothing else is left there: prerm decides, while comreg is
# still installed to read the file; postrm takes the emptied folder). A postrm of our own
# also keeps CPack from adding one that runs ldconfig for a folder ldconfig never reads.
foreach(script postinst prerm postrm)
  configure_file(debian/${script}.in ${CMAKE_CURRENT_BINARY_DIR}/debian/${script} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
  list(APPEND CPACK_DEBIAN_ABOUT_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_BINARY_DIR}/debian/${script})
endforeach()

include(CPack)
