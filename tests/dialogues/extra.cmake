# The terminal test of tmux_results_test.cpp runs the built program.
if(TARGET test_dialogues AND TARGET varnix)
    add_dependencies(test_dialogues varnix)
    target_compile_definitions(test_dialogues PRIVATE VARNIX_PROGRAM="$<TARGET_FILE:varnix>")
endif()

# The child of the kill test in fault_injection_test.cpp: it saves results files in a loop.
add_executable(results_save_loop ${CMAKE_CURRENT_LIST_DIR}/save_loop/save_loop.cpp)
target_link_libraries(results_save_loop PRIVATE varnix_results)
target_include_directories(results_save_loop PRIVATE ${PROJECT_SOURCE_DIR})
if(TARGET test_dialogues)
    add_dependencies(test_dialogues results_save_loop)
    target_compile_definitions(test_dialogues PRIVATE
        VARNIX_SAVE_LOOP="$<TARGET_FILE:results_save_loop>")
endif()
