# Shared settings for every target built from our own sources.

function(quorvale_target_options target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(QUORVALE_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(QUORVALE_SANITIZE)
        target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
        target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    endif()
endfunction()

# quorvale_module(NAME SOURCES... DEPENDS libs...)
# A module is a static library whose include root is the repository root.
function(quorvale_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    quorvale_target_options(${name})
endfunction()

# quorvale_test(NAME SOURCES... DEPENDS libs...)
# One GoogleTest binary, its cases discovered by ctest.
function(quorvale_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main GTest::gmock)
    quorvale_target_options(${name})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# quorvale_bench(NAME SOURCES... DEPENDS libs...)
function(quorvale_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark)
    quorvale_target_options(${name})
endfunction()

# quorvale_test_locale(TARGET)
# Tests that check locale independence need a decimal-comma C locale: compile de_DE.UTF-8 into
# the build tree when the system has the locale sources, and tell the test where it is
# (QUORVALE_TEST_LOCALE_DIR). Without the sources the tests skip that part with a message.
function(quorvale_test_locale target)
    find_program(QUORVALE_LOCALEDEF localedef)
    if(NOT QUORVALE_LOCALEDEF OR NOT EXISTS /usr/share/i18n/locales/de_DE)
        return()
    endif()
    set(dir ${CMAKE_BINARY_DIR}/test-locale)
    if(NOT TARGET QuorvaleTestLocale)
        add_custom_command(
            OUTPUT ${dir}/de_DE.UTF-8/LC_NUMERIC
            COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
            COMMAND ${QUORVALE_LOCALEDEF} -i de_DE -f UTF-8 ${dir}/de_DE.UTF-8
            COMMENT "Compiling the de_DE.UTF-8 locale for the locale tests")
        add_custom_target(QuorvaleTestLocale DEPENDS ${dir}/de_DE.UTF-8/LC_NUMERIC)
    endif()
    add_dependencies(${target} QuorvaleTestLocale)
    target_compile_definitions(${target} PRIVATE QUORVALE_TEST_LOCALE_DIR="${dir}")
endfunction()

# quorvale_gcc12_string_concat_files(FILES...)
# GCC 12 at -O2 and above misreports `"text" + std::string` (and some std::string moves inside
# variants) as overlapping or uninitialised copies (GCC bugs 105329 and 105651). The files listed
# here trip it in release builds; the warnings are off for them alone, and only on GCC 12.
function(quorvale_gcc12_string_concat_files)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "-Wno-restrict;-Wno-maybe-uninitialized")
    endif()
endfunction()
