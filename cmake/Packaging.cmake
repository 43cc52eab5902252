# What `cmake --install` puts where, and the packages CPack makes of it: on Linux a .deb and a
# .tar.gz of the program, its man page and its completions; on Windows a .zip of the two
# programs with README and LICENSE. Each package comes with a .sha256 file beside it.
include(GNUInstallDirs)

# Installing builds only what the rules name (scripts/package builds the programs first), not
# every test of the tree.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_PACKAGE_NAME tallowfen)
set(CPACK_PACKAGE_VENDOR "The Tallowfen developers")
set(CPACK_PACKAGE_CONTACT "Tallowfen developers <tallowfen@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "switch the Steam client between the accounts it remembers")
set(CPACK_PACKAGE_DESCRIPTION
    "Tallowfen lists the Steam accounts the client remembers and switches the\n"
    "client to one: it ends the client, sets it to sign the chosen account in\n"
    "and starts it again. It also makes desktop entries that switch to an\n"
    "account, and prints completions for bash, zsh and fish.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_SOURCE_DIR}/build/packages)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  install(TARGETS tallowfen tallowfen_cli RUNTIME DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win32)
else()
  set(_tf_doc ${CMAKE_INSTALL_DATADIR}/doc/tallowfen)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${_tf_doc})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${_tf_doc})
  # Debian's changelog and its man pages are compressed, without a time stamp in the gzip
  # header, so that the same tree gives the same package.
  set(_tf_changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
  add_custom_command(OUTPUT ${_tf_changelog}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${_tf_changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
  add_custom_target(tallowfen_changelog ALL DEPENDS ${_tf_changelog})
  install(FILES ${_tf_changelog} DESTINATION ${_tf_doc})

  set(CPACK_GENERATOR DEB TGZ)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://${TALLOWFEN_ABOUT_HOST}/")
  # The C library is all the program needs; dpkg-shlibdeps names the version.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
endif()

include(CPack)
