# The Debian package of the program: what an install puts beside it in the distribution's
# places, and how CPack turns that install into a .deb. scripts/package.sh builds it.
include(GNUInstallDirs)

set(korvessa_packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(korvessa_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${PROJECT_NAME})

# The changelog and the manual page go compressed, without a name or time stamp in the
# header, so the same sources always make the same package.
set(korvessa_compressed_dir ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${korvessa_compressed_dir})
foreach(source changelog korvessa-npc-generator.1)
    execute_process(
        COMMAND gzip -9 -n -c ${korvessa_packaging_dir}/${source}
        OUTPUT_FILE ${korvessa_compressed_dir}/${source}.gz
        COMMAND_ERROR_IS_FATAL ANY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        ${korvessa_packaging_dir}/${source})
endforeach()

install(FILES ${korvessa_packaging_dir}/copyright DESTINATION ${korvessa_doc_dir})
install(FILES ${korvessa_compressed_dir}/changelog.gz
    DESTINATION ${korvessa_doc_dir} RENAME changelog.Debian.gz)
install(FILES ${korvessa_compressed_dir}/korvessa-npc-generator.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Korvessa D6 NPC generator project")
set(CPACK_PACKAGE_CONTACT "Korvessa D6 NPC generator project <feedback@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "make non-player characters for Korvessa D6 games")
# Lines of the long description stay within 80 columns, as terminals show it.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "A tool for game masters of the Korvessa D6 role-playing game. Pick an"
    "experience level, a species, a character type and how many characters you"
    "need, and it writes complete character sheets as plain text: name,"
    "attributes, skills, equipment, credits, Force and character points,"
    "special abilities and move."
    ""
    "The sheets can be edited in place and copied into any text editor.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

# The first packaging of an upstream version is revision 1; the changelog names the same.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A tool for the person running a game rather than a game itself, so it lives on every
# user's path in /usr/bin, not in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
# The libraries come from the binary itself; the fonts the windows name are only looked up by
# name at run time, and a stand-in face is used without them. Qt's Wayland platform is a plugin
# loaded at run time too: without it a Wayland-only session has to go through XWayland.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, fonts-klaudia-berenika, qt6-wayland")

include(CPack)
