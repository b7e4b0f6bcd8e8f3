# The layers of the program: one folder and one library target each, in the order of the layer
# table of the root CMakeLists.txt.
#
# varnix_layers(<entry>...): the layer table, lowest first; an entry is "<layer>" or
# "<layer>: <used layer>...", naming the layers below it that its code uses. Sets
# VARNIX_LAYER_ORDER (the layers in order) and VARNIX_LAYER_TABLE (the entries, for the test
# that reads every include against them) in the caller's scope; a layer that uses one that does
# not come before it stops the configuration.
function(varnix_layers)
    set(order)
    foreach(entry IN LISTS ARGN)
        if(NOT entry MATCHES "^([a-z]+)(:(.*))?$")
            message(FATAL_ERROR "layer table: \"${entry}\" is not \"<layer>: <used layer>...\"")
        endif()
        set(name ${CMAKE_MATCH_1})
        separate_arguments(uses UNIX_COMMAND "${CMAKE_MATCH_3}")
        foreach(used IN LISTS uses)
            if(NOT used IN_LIST order)
                message(FATAL_ERROR "layer table: ${name} uses ${used}, which does not come "
                    "before it")
            endif()
        endforeach()
        set_property(GLOBAL PROPERTY VARNIX_LAYER_USES_${name} ${uses})
        list(APPEND order ${name})
    endforeach()
    set_property(GLOBAL PROPERTY VARNIX_LAYER_ORDER ${order})
    set(VARNIX_LAYER_ORDER ${order} PARENT_SCOPE)
    set(VARNIX_LAYER_TABLE ${ARGN} PARENT_SCOPE)
endfunction()

# varnix_layer(<name> [LIBS <libraries>...]): the library target varnix_<name> built from the
# .cpp files of the calling folder (main.cpp excluded), linking the layers that the table says
# it uses and the libraries given. A folder without sources yet gives an interface target, so
# that every layer can be named by the others from the start.
#
# The layer's code sees the headers of its own folder and of the layers it uses (and, through
# them, of theirs), and no others: each layer's folder is reached through a directory of the
# build tree that holds a link to that folder alone, passed on with the library to the layers
# that link it. An include of a layer above, or of one beside it that it does not use, does not
# compile.
function(varnix_layer name)
    cmake_parse_arguments(LAYER "" "" "LIBS" ${ARGN})
    get_property(order GLOBAL PROPERTY VARNIX_LAYER_ORDER)
    if(NOT name IN_LIST order)
        message(FATAL_ERROR "${name} is not in the layer table of the root CMakeLists.txt")
    endif()
    get_property(uses GLOBAL PROPERTY VARNIX_LAYER_USES_${name})
    list(TRANSFORM uses PREPEND varnix_)

    set(headers ${PROJECT_BINARY_DIR}/layer_headers/${name})
    file(MAKE_DIRECTORY ${headers})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${headers}/${name} SYMBOLIC)

    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(sources)
        add_library(varnix_${name} STATIC ${sources})
        target_include_directories(varnix_${name} PUBLIC ${headers})
        target_link_libraries(varnix_${name} PUBLIC ${uses} ${LAYER_LIBS})
    else()
        add_library(varnix_${name} INTERFACE)
        target_include_directories(varnix_${name} INTERFACE ${headers})
        target_link_libraries(varnix_${name} INTERFACE ${uses} ${LAYER_LIBS})
    endif()
endfunction()
