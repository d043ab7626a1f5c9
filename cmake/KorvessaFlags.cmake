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

# Hardening, as the distribution builds its own packages: a stack protector, stack-clash and
# control-flow protection, read-only relocations bound at start-up, and a position-independent
# executable. The test builds carry the same flags, so a flag that breaks anything shows there.
option(KORVESSA_HARDEN "Build with the distribution's hardening flags" ON)
if(KORVESSA_HARDEN)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES CXX)
    target_compile_options(korvessa_flags INTERFACE
        -fstack-protector-strong -fstack-clash-protection)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i.86)$")
        target_compile_options(korvessa_flags INTERFACE -fcf-protection)
    endif()
    target_link_options(korvessa_flags INTERFACE LINKER:-z,relro LINKER:-z,now)
    # The checked library calls need the optimiser (glibc warns without it, and warnings are
    # errors in the test builds), and the sanitizers check those calls better themselves. A
    # compiler that defines the level itself is overridden rather than warned about.
    if(NOT KORVESSA_SANITIZE AND NOT KORVESSA_FUZZ)
        target_compile_options(korvessa_flags INTERFACE
            "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
    endif()
endif()
