# Reads a built Windows program and fails when it could not start on the
# oldest Windows it is for: a function it imports that the DLL's list of XP
# exports lacks (or a DLL without such a list), or an embedded manifest that
# names another processor or asks for more than the user's rights.
# cmake -DPROGRAM=Quillmere.exe -DOBJDUMP=...-objdump -DEXPORTS=<folder of lists> -DARCH=x86|amd64
#       -DNAME=<the manifest's name after "Brenvik."> -P CheckProgram.cmake
foreach(variable PROGRAM OBJDUMP EXPORTS ARCH NAME)
    if(NOT ${variable})
        message(FATAL_ERROR "${variable} is not set")
    endif()
endforeach()

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${OBJDUMP} could not read ${PROGRAM}")
endif()

# The import tables, as objdump prints them:
#     DLL Name: KERNEL32.dll
#     vma:  Hint/Ord Member-Name Bound-To
#     1a8b0      260  DeleteCriticalSection
# Imports by ordinal have no name and cannot be checked against the lists.
string(REPLACE ";" "\\;" dump "${dump}")
string(REPLACE "\n" ";" lines "${dump}")
set(dll "")
set(missing "")
set(checked 0)
foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*DLL Name: (.+)$")
        string(TOLOWER "${CMAKE_MATCH_1}" dll)
        string(REGEX REPLACE "\\.dll$" "" dll "${dll}")
        if(NOT EXISTS ${EXPORTS}/${dll}.txt)
            list(APPEND missing "${dll}.dll (no list of what XP exports)")
            set(dll "")
        else()
            file(STRINGS ${EXPORTS}/${dll}.txt exported)
            # What the 64-bit system adds: the functions that are macros in
            # 32-bit programs, and the unwinding that 64-bit code needs.
            if(ARCH STREQUAL "amd64" AND EXISTS ${EXPORTS}/${dll}.x64.txt)
                file(STRINGS ${EXPORTS}/${dll}.x64.txt extra)
                list(APPEND exported ${extra})
            endif()
        endif()
    elseif(line MATCHES "^[ \t]*$" OR line MATCHES "^[^ \t]")
        set(dll "")
    elseif(dll AND line MATCHES "^[ \t]+[0-9a-fA-F]+[ \t]+[0-9]+[ \t]+([A-Za-z_][A-Za-z0-9_@?$]*)")
        math(EXPR checked "${checked} + 1")
        list(FIND exported "${CMAKE_MATCH_1}" found)
        if(found EQUAL -1)
            list(APPEND missing "${dll}.dll ${CMAKE_MATCH_1}")
        endif()
    endif()
endforeach()
if(checked EQUAL 0)
    message(FATAL_ERROR "no imports found in ${PROGRAM}: objdump's output was not understood")
endif()
if(missing)
    list(JOIN missing "\n  " missing)
    message(FATAL_ERROR "${PROGRAM} imports what Windows XP lacks:\n  ${missing}")
endif()

# The manifest is plain text in the resources; the program's own identity
# names the processor, which the loader checks against the program's.
file(STRINGS ${PROGRAM} identity REGEX "name=\"Brenvik.${NAME}\"")
if(NOT identity)
    message(FATAL_ERROR "${PROGRAM} carries no manifest of its own")
endif()
if(NOT identity MATCHES "processorArchitecture=\"${ARCH}\"")
    message(FATAL_ERROR "the manifest of ${PROGRAM} names another processor than ${ARCH}: ${identity}")
endif()
file(STRINGS ${PROGRAM} level REGEX "requestedExecutionLevel")
if(NOT level MATCHES "level=\"asInvoker\"")
    message(FATAL_ERROR "the manifest of ${PROGRAM} does not ask to run as the user who starts it")
endif()
message(STATUS "${PROGRAM}: ${checked} imports, all exported by Windows XP; manifest for ${ARCH}")
