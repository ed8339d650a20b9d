# What every Windows program of the project carries and is checked for:
# quillmere_windows_program(<target> <manifest name> <description>) makes
# Version.h and <manifest name>.manifest in the target's build folder, for its
# resource script to take, and adds the test that reads the built program:
# every function it imports is one that Windows XP exports, and its manifest
# names its own processor (the loader refuses a program whose manifest names
# another).
function(quillmere_windows_program target name description)
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        set(QUILLMERE_MANIFEST_ARCH amd64)
    else()
        set(QUILLMERE_MANIFEST_ARCH x86)
    endif()
    set(QUILLMERE_MANIFEST_NAME ${name})
    set(QUILLMERE_MANIFEST_DESCRIPTION ${description})
    configure_file(${PROJECT_SOURCE_DIR}/cmake/Version.h.in Version.h @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/program.manifest.in ${name}.manifest @ONLY)
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
    add_test(NAME ${target}_imports_and_manifest
        COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DOBJDUMP=${CMAKE_OBJDUMP}
                -DEXPORTS=${PROJECT_SOURCE_DIR}/cmake/xp-exports -DARCH=${QUILLMERE_MANIFEST_ARCH}
                -DNAME=${name} -P ${PROJECT_SOURCE_DIR}/cmake/CheckProgram.cmake)
endfunction()
