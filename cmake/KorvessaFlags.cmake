# Every option of the build and every compiler flag of the project. The flags are carried by
# one interface target, korvessa_flags, that each target links privately. CMakePresets.json
# names the combinations the scripts build: release, test, fuzz, sanitize and perf.

# The tests and the benchmarks are configured only where they are built, so the release tree
# needs neither GoogleTest nor Google Benchmark.
option(BUILD_TESTING "Build the tests" ON)
option(KORVESSA_BUILD_BENCH "Build the benchmarks" OFF)
option(KORVESSA_BUILD_UI "Build the Qt windows" ON)
option(KORVESSA_WERROR "Treat compiler warnings as errors" OFF)
option(KORVESSA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(KORVESSA_FUZZ "Build the fuzz target; needs clang" OFF)
option(KORVESSA_HARDEN "Build with the distribution's hardening flags" ON)

# Every compile command on record, for editors and for the test of the hardening flags.
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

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
if(KORVESSA_FUZZ)
    # The engine is instrumented for the fuzzer's coverage and for both sanitizers, so a fault
    # anywhere in a run stops the fuzzer with a report.
    target_compile_options(korvessa_flags INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    target_link_options(korvessa_flags INTERFACE -fsanitize=address,undefined)
endif()

# Hardening, as the distribution builds its own packages: a stack protector, stack-clash and
# control-flow protection, read-only relocations bound at start-up, and a position-independent
# executable. The test builds carry the same flags, so a flag that breaks anything shows there.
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
