# The Windows window test's own tools (tests/windows/window_visit.sh): the picture of a window,
# read back from the X server, and the column its child chooses.
find_package(X11)
if(X11_FOUND)
  add_executable(window_shot ${CMAKE_CURRENT_LIST_DIR}/tools/window_shot.cpp)
  target_compile_options(window_shot PRIVATE ${PIMU_WARNINGS})
  target_link_libraries(window_shot PRIVATE pimu_hosts X11::X11)
endif()
add_executable(knowing_child ${CMAKE_CURRENT_LIST_DIR}/tools/knowing_child.cpp)
target_compile_options(knowing_child PRIVATE ${PIMU_WARNINGS})
target_link_libraries(knowing_child PRIVATE pimu_game)
