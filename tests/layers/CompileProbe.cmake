# Compiles one probe object of the configured probe project (probe/) and checks the
# outcome: cmake -DPROBE_BUILD=dir -DSOURCE=folder/Name.cpp -DOUTCOME=COMPILES|MISSING|REFUSED|UNKNOWN
#   [-DHEADER=path/of/header.h] -P CompileProbe.cmake
file(GLOB lists ${PROBE_BUILD}/objects/*.txt)
set(object "")
foreach(list IN LISTS lists)
    file(STRINGS ${list} objects ENCODING UTF-8)
    foreach(candidate IN LISTS objects)
        # The game's layers are built in the game's folder, the stand-ins of the web and
        # Win32 layers in the probe project's own, whose sources are named from there.
        if(candidate MATCHES "(/tests/layers/probe|\\.dir/\\.)/${SOURCE}\\.o(bj)?$")
            set(object ${candidate})
        endif()
    endforeach()
endforeach()
if(NOT object)
    message(FATAL_ERROR "no object file for ${SOURCE} in ${PROBE_BUILD}/objects")
endif()
file(REMOVE ${object})
file(RELATIVE_PATH target ${PROBE_BUILD} ${object})
# The compiler's words in English, whatever language the machine speaks: they are matched below.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${CMAKE_COMMAND} --build ${PROBE_BUILD} --target ${target}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REPLACE "." "\\." quoted "${HEADER}")
if(OUTCOME STREQUAL "COMPILES")
    if(NOT status EQUAL 0 OR NOT EXISTS ${object})
        message(FATAL_ERROR "${SOURCE} should compile in its layer, but:\n${output}")
    endif()
    message(STATUS "${SOURCE} compiles in its layer")
    return()
elseif(OUTCOME STREQUAL "MISSING")
    # GCC: "x/Y.h: No such file or directory"; Clang: "'x/Y.h' file not found".
    set(expected "${quoted}: No such file or directory|'${quoted}' file not found")
elseif(OUTCOME STREQUAL "REFUSED")
    # cmake/layer-includes, on the object's dependency file.
    set(expected "<${quoted}> is [a-z0-9]+'s, a package layer [a-z0-9_]+ may not include")
elseif(OUTCOME STREQUAL "UNKNOWN")
    set(expected "<${quoted}> \\([^)]*\\) belongs to no package of the table")
else()
    message(FATAL_ERROR "unknown outcome ${OUTCOME}")
endif()
if(status EQUAL 0 OR EXISTS ${object})
    message(FATAL_ERROR "${SOURCE} compiled, but ${HEADER} must be out of its layer's reach")
endif()
if(NOT output MATCHES "${expected}")
    message(FATAL_ERROR "${SOURCE} failed, but not on ${HEADER}:\n${output}")
endif()
string(REGEX MATCH "[^\n]*(${expected})[^\n]*" line "${output}")
message(STATUS "${SOURCE} is refused: ${line}")
