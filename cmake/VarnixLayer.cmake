# The layers of the program: one folder and one library target each, in the order of the layer
# table of the root CMakeLists.txt.
#
# varnix_layers(<entry>...): the layer table, lowest first; an entry is "<layer>" or
# "<layer>: <used layer>...", naming every layer below it whose headers its code includes.
# Sets VARNIX_LAYER_ORDER (the layers in order) and VARNIX_LAYER_TABLE (the entries, for the
# test that reads every include against them) in the caller's scope; a layer that uses one that
# does not come before it stops the configuration.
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

# The directory of the build tree through which the headers of a layer are reached: it holds a
# link to the layer's folder alone, so that naming it on a compiler's command line shows that
# folder and no other.
function(varnix_layer_headers name out)
    set(headers ${PROJECT_BINARY_DIR}/layer_headers/${name})
    file(MAKE_DIRECTORY ${headers})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${name} ${headers}/${name} SYMBOLIC)
    set(${out} ${headers} PARENT_SCOPE)
endfunction()

# The header directories that the code of a layer sees: its own and those of the layers that
# its row of the table names, and no others.
function(varnix_layer_sight name out)
    get_property(order GLOBAL PROPERTY VARNIX_LAYER_ORDER)
    if(NOT name IN_LIST order)
        message(FATAL_ERROR "${name} is not in the layer table of the root CMakeLists.txt")
    endif()
    get_property(uses GLOBAL PROPERTY VARNIX_LAYER_USES_${name})
    set(sight)
    foreach(layer IN LISTS name uses)
        varnix_layer_headers(${layer} headers)
        list(APPEND sight ${headers})
    endforeach()
    set(${out} ${sight} PARENT_SCOPE)
endfunction()

# varnix_layer(<name> [LIBS <libraries>...]): the library target varnix_<name> built from the
# .cpp files of the calling folder but main.cpp (a program's entry), linking the layers that
# the table says it uses and the libraries given. A folder without sources gives an interface
# target, so that every layer can be named by the others from the start.
#
# The layer's code sees the headers of its own folder and of the layers its row names, not of
# those it reaches only through them: a layer passes on its own header directory to the
# layers that link it, and the libraries of its uses only to be linked. An include of a layer
# above, of one beside it, or of one that it does not use directly, does not compile.
function(varnix_layer name)
    cmake_parse_arguments(LAYER "" "" "LIBS" ${ARGN})
    varnix_layer_sight(${name} sight)
    varnix_layer_headers(${name} own)
    get_property(uses GLOBAL PROPERTY VARNIX_LAYER_USES_${name})
    list(TRANSFORM uses PREPEND varnix_)

    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(sources)
        add_library(varnix_${name} STATIC ${sources})
        target_include_directories(varnix_${name} PUBLIC ${own} PRIVATE ${sight})
        target_link_libraries(varnix_${name} PRIVATE ${uses} PUBLIC ${LAYER_LIBS})
    else()
        add_library(varnix_${name} INTERFACE)
        target_include_directories(varnix_${name} INTERFACE ${own})
        list(TRANSFORM uses REPLACE "(.+)" "$<LINK_ONLY:\\1>")
        target_link_libraries(varnix_${name} INTERFACE ${uses} ${LAYER_LIBS})
    endif()
endfunction()

# varnix_layer_program(<name> <target> <source>...): a program of layer <name>, whose sources
# see what the layer's code sees; it links the layer's library, where the folder has one (a
# folder of programs alone, such as tools/, has none), and the layers that its row names.
function(varnix_layer_program name target)
    varnix_layer_sight(${name} sight)
    get_property(uses GLOBAL PROPERTY VARNIX_LAYER_USES_${name})
    list(TRANSFORM uses PREPEND varnix_)
    if(TARGET varnix_${name})
        list(PREPEND uses varnix_${name})
    endif()
    add_executable(${target} ${ARGN})
    target_include_directories(${target} PRIVATE ${sight})
    target_link_libraries(${target} PRIVATE ${uses})
endfunction()
