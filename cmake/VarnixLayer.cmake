# varnix_layer(<name> [DEPS <targets>...]): the library target varnix_<name> built from the
# .cpp files of the calling folder (main.cpp excluded). A folder without sources yet gives an
# interface target, so that every layer can be named by the others from the start.
function(varnix_layer name)
    cmake_parse_arguments(LAYER "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(sources)
        add_library(varnix_${name} STATIC ${sources})
        target_include_directories(varnix_${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(varnix_${name} PUBLIC ${LAYER_DEPS})
    else()
        add_library(varnix_${name} INTERFACE)
        target_include_directories(varnix_${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(varnix_${name} INTERFACE ${LAYER_DEPS})
    endif()
endfunction()
