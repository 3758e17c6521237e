# The Debian package of the whole suite: `cpack -G DEB` in the build folder.
set(CPACK_PACKAGE_NAME vagyonka)
set(CPACK_PACKAGE_VENDOR "Zorvik")
set(CPACK_PACKAGE_CONTACT "Zorvik <info@zorvik.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hungarian TV-style quiz game with its question editor")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Vagyonka is a Hungarian quiz game in the style of a television show: fifteen\n"
    "four-answer questions up a prize ladder, three lifelines and a sound for every\n"
    "phase. Quizwright edits its question files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.zorvik.example/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Library dependencies are worked out from the programs and libraries themselves; the rest
# is what they need at run time without linking it: the fonts they draw with, Qt's Hungarian
# texts, the databases the maintainer scripts update.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation, fonts-dejavu-core, fonts-dejavu-extra, qt6-translations-l10n, shared-mime-info, desktop-file-utils, xdg-utils")
# The maintainer scripts name the installed component folder.
set(ZORVIK_LIBDIR ${CPACK_PACKAGING_INSTALL_PREFIX}/${ZORVIK_INSTALL_LIBDIR})
foreach(script postinst prerm postrm)
  configure_file(debian/${script}.in ${CMAKE_CURRENT_BINARY_DIR}/debian/${script} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
  list(APPEND CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_BINARY_DIR}/debian/${script})
endforeach()
# libcomrt lives in the package's private folder (paths are relative to the package's root).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS usr/${ZORVIK_INSTALL_LIBDIR})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Wayland sessions run the programs natively with Qt's Wayland plugin; X11 needs nothing more.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
