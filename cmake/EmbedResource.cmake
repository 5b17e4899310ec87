# Builds a file into a target as a named resource that vcl::FindRegistered finds at run time;
# on Windows as the program's RCDATA, which the backend finds there.
set(_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedResourceScript.cmake)

function(glasgow_embed_resource target name file)
    get_filename_component(abs ${file} ABSOLUTE)
    get_filename_component(base ${file} NAME)
    if(WIN32)
        set(rc ${CMAKE_CURRENT_BINARY_DIR}/resource_${name}.rc)
        file(CONFIGURE OUTPUT ${rc} CONTENT "// Generated from ${base}; do not edit.
#include <windows.h>
LANGUAGE LANG_RUSSIAN, SUBLANG_DEFAULT
${name} RCDATA \"${abs}\"
")
        target_sources(${target} PRIVATE ${rc})
        # windres reads the file the script names; the build must know it counts.
        set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${abs})
        return()
    endif()
    set(out ${CMAKE_CURRENT_BINARY_DIR}/resource_${name}.cpp)
    add_custom_command(
        OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -DIN=${abs} -DOUT=${out} -DNAME=${name} -DSOURCE=${base}
                -P ${_EMBED_SCRIPT}
        DEPENDS ${abs} ${_EMBED_SCRIPT}
        VERBATIM)
    target_sources(${target} PRIVATE ${out})
endfunction()
