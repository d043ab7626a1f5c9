# Finds QScintilla built for Qt 6, which ships no CMake package of its own: its library and its
# Qsci/ headers sit beside Qt's. Defines the imported target QScintilla::QScintilla, which brings
# Qt 6 Widgets along, and QScintilla_VERSION from the headers.
#
#   find_package(QScintilla REQUIRED)
#   target_link_libraries(app PRIVATE QScintilla::QScintilla)
#
# Qt 6 is found first, so the headers are looked for in Qt's own header folder.

include(FindPackageHandleStandardArgs)

if(NOT TARGET Qt6::Widgets)
    if(QScintilla_FIND_QUIETLY)
        find_package(Qt6 QUIET COMPONENTS Widgets)
    else()
        find_package(Qt6 COMPONENTS Widgets)
    endif()
endif()

find_library(QScintilla_LIBRARY NAMES qscintilla2_qt6)
find_path(QScintilla_INCLUDE_DIR Qsci/qsciscintilla.h
    HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_HEADERS}"
    PATH_SUFFIXES qt6 ${CMAKE_LIBRARY_ARCHITECTURE}/qt6)
mark_as_advanced(QScintilla_LIBRARY QScintilla_INCLUDE_DIR)

if(QScintilla_INCLUDE_DIR AND EXISTS "${QScintilla_INCLUDE_DIR}/Qsci/qsciglobal.h")
    file(STRINGS "${QScintilla_INCLUDE_DIR}/Qsci/qsciglobal.h" QScintilla_version_line
        REGEX "^#define[ \t]+QSCINTILLA_VERSION_STR[ \t]+\"[^\"]+\"")
    string(REGEX REPLACE ".*\"([^\"]+)\".*" "\\1" QScintilla_VERSION "${QScintilla_version_line}")
    unset(QScintilla_version_line)
endif()

find_package_handle_standard_args(QScintilla
    REQUIRED_VARS QScintilla_LIBRARY QScintilla_INCLUDE_DIR Qt6Widgets_FOUND
    VERSION_VAR QScintilla_VERSION)

if(QScintilla_FOUND AND NOT TARGET QScintilla::QScintilla)
    add_library(QScintilla::QScintilla UNKNOWN IMPORTED)
    # An imported target's include folders are system ones, so the editor's headers stay out of
    # the project's warnings.
    set_target_properties(QScintilla::QScintilla PROPERTIES
        IMPORTED_LOCATION "${QScintilla_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${QScintilla_INCLUDE_DIR}"
        INTERFACE_LINK_LIBRARIES Qt6::Widgets)
endif()
