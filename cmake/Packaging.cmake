# `cpack -G DEB` in the build directory makes the Debian package of what `cmake --install` puts;
# in the Windows build `cpack -G ZIP` makes the download and the target `msi` the installer.
set(CPACK_PACKAGE_NAME glasgow)
set(CPACK_PACKAGE_VENDOR "Glasgow maintainers")
set(CPACK_PACKAGE_CONTACT "Glasgow maintainers <maintainers@glasgow.invalid>"
    CACHE STRING "Maintainer of the Debian package")
# The synopsis: a phrase that does not repeat the package name (Debian policy 3.4.1).
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "coma depth scoring on the Glasgow Coma Scale")
set(CPACK_PACKAGE_DESCRIPTION
    "Desktop program (Russian interface) that scores the depth of coma on the\n"
    "Glasgow Coma Scale: pick the patient's response for eye opening, verbal\n"
    "contact and motor activity, and it adds up the points and names the level\n"
    "of consciousness.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_STRIP_FILES ON)

if(WIN32)
    # glasgow-1.0.0-win32.zip: the stripped program and its read-me at the top.
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win32)
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
    set(CPACK_PACKAGING_INSTALL_PREFIX "")

    # glasgow-1.0.0.msi, from the WiX source, with wixl and msibuild (msitools).
    find_package(Python3 COMPONENTS Interpreter)
    find_program(GLASGOW_WIXL wixl)
    find_program(GLASGOW_MSIBUILD msibuild)
    if(Python3_FOUND AND GLASGOW_WIXL AND GLASGOW_MSIBUILD)
        set(_win32 ${PROJECT_SOURCE_DIR}/resources/win32)
        set(_stage ${CMAKE_BINARY_DIR}/msi-stage)
        set(_msi ${CMAKE_BINARY_DIR}/${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}.msi)
        add_custom_command(
            OUTPUT ${_msi}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${_stage}
            COMMAND ${CMAKE_STRIP} -o ${_stage}/glasgow.exe $<TARGET_FILE:glasgow>
            COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/mainicon.ico
                    ${_stage}/glasgow.ico
            COMMAND ${Python3_EXECUTABLE} ${_win32}/make_msi.py ${_win32}/glasgow.wxs
                    ${PROJECT_VERSION} ${_stage} ${_msi}
            DEPENDS glasgow ${_win32}/glasgow.wxs ${_win32}/make_msi.py
                    ${PROJECT_SOURCE_DIR}/resources/mainicon.ico
            VERBATIM)
        add_custom_target(msi DEPENDS ${_msi})
    endif()
    include(CPack)
    return()
endif()

set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Stripped as Debian's dh_strip does it, without the compiler's .comment that CMake's own
# stripping leaves in.
if(CMAKE_STRIP)
    set(_strip_script ${CMAKE_BINARY_DIR}/CPackStripComments.cmake)
    file(CONFIGURE OUTPUT ${_strip_script} @ONLY CONTENT [[
file(GLOB programs "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/*")
foreach(program IN LISTS programs)
    execute_process(COMMAND "@CMAKE_STRIP@" --remove-section=.comment --remove-section=.note
                            "${program}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
]])
    set(CPACK_PRE_BUILD_SCRIPTS ${_strip_script})
endif()
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends: the libraries the binary links (dpkg-shlibdeps), and what it loads at run time,
# which no linker sees: the font the layout is measured against, Qt's X11 platform plugin.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-qpa-plugins")
# On a Wayland desktop without it, Qt falls back to X11 where it can.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
