# The probe program of the terminal test: the console kit on the real terminal back end.
add_executable(console_tmux_probe ${CMAKE_CURRENT_LIST_DIR}/tmux_probe/tmux_probe.cpp)
target_link_libraries(console_tmux_probe PRIVATE varnix_console)
target_include_directories(console_tmux_probe PRIVATE ${PROJECT_SOURCE_DIR})
if(TARGET test_console)
    add_dependencies(test_console console_tmux_probe)
    target_compile_definitions(test_console PRIVATE
        VARNIX_TMUX_PROBE="$<TARGET_FILE:console_tmux_probe>")
endif()
