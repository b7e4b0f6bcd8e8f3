# The terminal test of tmux_batch_test.cpp runs the built varnix-batch.
if(TARGET test_batch)
    add_dependencies(test_batch varnix-batch)
endif()
