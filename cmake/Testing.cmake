# Unit tests: GoogleTest under CTest. The Windows build compiles GoogleTest
# from Debian's sources and runs every test program under Wine, in a prefix of
# its own inside the build folder, with one wineserver kept alive for the run.
if(CMAKE_CROSSCOMPILING)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

    set(QUILLMERE_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tools/wine.sh ${QUILLMERE_WINE_PREFIX})
    add_test(NAME wine_start COMMAND ${PROJECT_SOURCE_DIR}/tools/wine-prefix.sh start ${QUILLMERE_WINE_PREFIX})
    add_test(NAME wine_stop COMMAND ${PROJECT_SOURCE_DIR}/tools/wine-prefix.sh stop ${QUILLMERE_WINE_PREFIX})
    set_tests_properties(wine_start PROPERTIES FIXTURES_SETUP wine TIMEOUT 120)
    set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP wine)
else()
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()

# Registers a GoogleTest program: each test case natively, the whole program
# under Wine (one Wine process per program keeps that tier fast).
function(quillmere_add_test target)
    if(CMAKE_CROSSCOMPILING)
        add_test(NAME ${target} COMMAND ${target})
        set_tests_properties(${target} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 300)
    else()
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST)
    endif()
endfunction()
