# The folders of ui/ as layers: each is a library of its own that links only the folders below
# it, and its sources may include only headers of its own folder and of the folders it uses. A
# build step checks every source's includes against that, so an include that would make a
# circle between folders fails the build instead of quietly tying them together.
#
# The same file is the check itself when run as a script (cmake -P), with FOLDER, ALLOWED and
# SOURCES (comma-separated) and STAMP set.

if(CMAKE_SCRIPT_MODE_FILE)
    cmake_minimum_required(VERSION 3.25)
    string(REPLACE "," ";" allowed "${ALLOWED}")
    string(REPLACE "," ";" sources "${SOURCES}")
    set(wrong "")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"ui/")
        foreach(include IN LISTS includes)
            string(REGEX REPLACE "^[^\"]*\"ui/([^/\"]+)/.*$" "\\1" used "${include}")
            if(NOT used IN_LIST allowed)
                string(APPEND wrong "\n  ${source}: ${include} (ui/${FOLDER} does not use ui/${used})")
            endif()
        endforeach()
    endforeach()
    if(wrong)
        message(FATAL_ERROR "Includes against the direction of ui/'s folders:${wrong}\n"
                            "A folder uses only the folders named in its korvessa_ui_layer() call "
                            "in ui/CMakeLists.txt.")
    endif()
    file(TOUCH "${STAMP}")
    return()
endif()

set(KORVESSA_LAYERS_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

# Checks, before `target` builds, that `sources` of ui/<folder> include only what the folder may.
function(korvessa_check_layer_sources folder target)
    get_property(uses GLOBAL PROPERTY KORVESSA_UI_USES_${folder})
    set(allowed ${folder} ${uses})
    set(sources "")
    foreach(source IN LISTS ARGN)
        list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    endforeach()
    string(REPLACE ";" "," allowed_arg "${allowed}")
    string(REPLACE ";" "," sources_arg "${sources}")
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.layers)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DALLOWED=${allowed_arg}
                -DSOURCES=${sources_arg} -DSTAMP=${stamp} -P ${KORVESSA_LAYERS_SCRIPT}
        DEPENDS ${sources} ${KORVESSA_LAYERS_SCRIPT}
        COMMENT "Checking the includes of ui/${folder} for ${target}"
        VERBATIM)
    add_custom_target(${target}_layers DEPENDS ${stamp})
    add_dependencies(${target} ${target}_layers)
endfunction()

# The library korvessa_ui_<folder> of the folder's UNITS (each a .cpp file and its .h) and
# header-only HEADERS (named without .h), linking the libraries of the folders after USES.
function(korvessa_ui_layer folder)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "USES;UNITS;HEADERS")
    set(sources "")
    foreach(unit IN LISTS layer_UNITS)
        list(APPEND sources ${folder}/${unit}.cpp ${folder}/${unit}.h)
    endforeach()
    foreach(header IN LISTS layer_HEADERS)
        list(APPEND sources ${folder}/${header}.h)
    endforeach()
    set_property(GLOBAL PROPERTY KORVESSA_UI_USES_${folder} ${layer_USES})
    set(target korvessa_ui_${folder})
    add_library(${target} STATIC ${sources})
    target_compile_features(${target} PUBLIC cxx_std_20)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE korvessa_flags)
    foreach(used IN LISTS layer_USES)
        target_link_libraries(${target} PUBLIC korvessa_ui_${used})
    endforeach()
    korvessa_check_layer_sources(${folder} ${target} ${sources})
endfunction()
