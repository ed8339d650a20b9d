# Unit tests: GoogleTest under CTest. The Windows build compiles GoogleTest
# from Debian's sources and runs every test program under Wine, in a prefix of
# its own inside the build folder, with one wineserver kept alive for the run.
if(CMAKE_CROSSCOMPILING)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

    # A virtual display for the tests that open windows, one per build
    # folder: the server picks a free number and leaves it in a file there,
    # which tools/wine.sh reads for every program it runs. Wine's desktop
    # process starts with the prefix, so the display comes first.
    set(QUILLMERE_DISPLAY "" CACHE STRING "X display number of the window tests; empty: the first free one")
    set(QUILLMERE_DISPLAY_DIR ${CMAKE_BINARY_DIR}/display)
    set(display_file QUILLMERE_DISPLAY_FILE=${QUILLMERE_DISPLAY_DIR}/display)

    set(QUILLMERE_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
    math(EXPR wine_bits "${CMAKE_SIZEOF_VOID_P} * 8")
    set(CMAKE_CROSSCOMPILING_EMULATOR env ${display_file} QUILLMERE_WINE_BITS=${wine_bits}
        ${PROJECT_SOURCE_DIR}/tools/wine.sh ${QUILLMERE_WINE_PREFIX})
    add_test(NAME wine_start COMMAND ${PROJECT_SOURCE_DIR}/tools/wine-prefix.sh start ${QUILLMERE_WINE_PREFIX})
    add_test(NAME wine_stop COMMAND ${PROJECT_SOURCE_DIR}/tools/wine-prefix.sh stop ${QUILLMERE_WINE_PREFIX})
    set_tests_properties(wine_start PROPERTIES FIXTURES_SETUP wine FIXTURES_REQUIRED display
                         ENVIRONMENT ${display_file} TIMEOUT 120)
    set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP wine)
    add_test(NAME display_start COMMAND ${PROJECT_SOURCE_DIR}/tools/xvfb.sh start ${QUILLMERE_DISPLAY_DIR} ${QUILLMERE_DISPLAY})
    add_test(NAME display_stop COMMAND ${PROJECT_SOURCE_DIR}/tools/xvfb.sh stop ${QUILLMERE_DISPLAY_DIR})
    set_tests_properties(display_start PROPERTIES FIXTURES_SETUP display)
    set_tests_properties(display_stop PROPERTIES FIXTURES_CLEANUP display)
else()
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()

# Trees the Windows side cannot make under Wine (symbolic links, a folder no
# one may list), made by the Linux side for both builds in one folder; the
# tests find it through QUILLMERE_TEST_TREES.
set(QUILLMERE_TEST_TREES ${CMAKE_BINARY_DIR}/test-trees)
add_test(NAME link_tree COMMAND ${PROJECT_SOURCE_DIR}/tools/make-link-tree.sh ${QUILLMERE_TEST_TREES}/links)
add_test(NAME locked_tree COMMAND ${PROJECT_SOURCE_DIR}/tools/make-locked-tree.sh ${QUILLMERE_TEST_TREES}/locked)
set_tests_properties(link_tree locked_tree PROPERTIES FIXTURES_SETUP link_tree)

# Registers a GoogleTest program: each test case natively, the whole program
# under Wine (one Wine process per program keeps that tier fast). Under Wine
# the programs share the prefix's registry, so they take turns with it.
function(quillmere_add_test target)
    set(environment QUILLMERE_TEST_TREES=${QUILLMERE_TEST_TREES})
    if(CMAKE_CROSSCOMPILING)
        add_test(NAME ${target} COMMAND ${target})
        # Every Wine program runs on the virtual display, so it must outlive them all.
        set_tests_properties(${target} PROPERTIES ENVIRONMENT "${environment}" FIXTURES_REQUIRED "wine;display;link_tree"
                             TIMEOUT 300 RESOURCE_LOCK wine_registry)
    else()
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
            PROPERTIES ENVIRONMENT "${environment}" FIXTURES_REQUIRED link_tree TIMEOUT 120)
    endif()
endfunction()
