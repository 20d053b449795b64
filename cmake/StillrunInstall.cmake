# What an installation holds, and the Debian package made of it. Installed are the two programs,
# the level data they read, the desktop entry and its icons; the tests, benchmarks and fuzz
# targets have no install rules, so they never reach a prefix or the package.
install(TARGETS stillrun stillrun-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The UI art's vector sources stay behind: the game reads only the PNGs made from them.
install(DIRECTORY assets/ DESTINATION ${STILLRUN_INSTALL_ASSETSDIR} REGEX "/assets/ui/art$" EXCLUDE)
install(FILES packaging/stillrun.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY packaging/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stillrun)
set(CPACK_PACKAGE_VENDOR Tarnwick)
set(CPACK_PACKAGE_CONTACT "Tarnwick <games@tarnwick.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D racing game: hold to run, let go behind a wall to hide from the giants")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# dpkg-shlibdeps names the packages of the libraries the programs link. It cannot see what is
# loaded at run time: libepoxy opens the system's OpenGL library itself, engine/web opens libcurl
# at the first HTTPS request (7.85 for its https-only protocol option), the review dialog's link
# goes to xdg-open, and analytics uploads verify their server against the system's certificates.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libcurl4 (>= 7.85.0)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, ca-certificates")
include(CPack)
