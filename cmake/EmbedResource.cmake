# Builds a file into a target as a named resource that vcl::FindRegistered finds at run time.
set(_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedResourceScript.cmake)

function(glasgow_embed_resource target name file)
    get_filename_component(abs ${file} ABSOLUTE)
    get_filename_component(base ${file} NAME)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/resource_${name}.cpp)
    add_custom_command(
        OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -DIN=${abs} -DOUT=${out} -DNAME=${name} -DSOURCE=${base}
                -P ${_EMBED_SCRIPT}
        DEPENDS ${abs} ${_EMBED_SCRIPT}
        VERBATIM)
    target_sources(${target} PRIVATE ${out})
endfunction()
