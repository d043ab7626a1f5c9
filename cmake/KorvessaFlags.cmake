# Warnings and sanitizers for every target of the project, carried by one interface target
# that each target links privately.
add_library(korvessa_flags INTERFACE)
target_compile_options(korvessa_flags INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
    -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough)
if(KORVESSA_WERROR)
    target_compile_options(korvessa_flags INTERFACE -Werror)
endif()
if(KORVESSA_SANITIZE)
    target_compile_options(korvessa_flags INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(korvessa_flags INTERFACE -fsanitize=address,undefined)
endif()
