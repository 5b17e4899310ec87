# `cpack -G DEB` in the build directory makes the Debian package of what `cmake --install` puts.
set(CPACK_PACKAGE_NAME glasgow)
set(CPACK_PACKAGE_VENDOR "Glasgow maintainers")
set(CPACK_PACKAGE_CONTACT "Glasgow maintainers <maintainers@glasgow.invalid>"
    CACHE STRING "Maintainer of the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Glasgow Coma Scale scoring")
set(CPACK_PACKAGE_DESCRIPTION
    "Desktop program (Russian interface) that scores the depth of coma on the\n"
    "Glasgow Coma Scale: pick the patient's response for eye opening, verbal\n"
    "contact and motor activity, and it adds up the points and names the level\n"
    "of consciousness.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends: the libraries the binary links (dpkg-shlibdeps), and what it loads at run time,
# which no linker sees: the font the layout is measured against, Qt's X11 platform plugin.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-qpa-plugins")

include(CPack)
