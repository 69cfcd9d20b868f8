# The Windows window test's own tool (tests/windows/window_visit.sh): the picture of a window,
# read back from the X server.
find_package(X11)
if(X11_FOUND)
  add_executable(window_shot ${CMAKE_CURRENT_LIST_DIR}/tools/window_shot.cpp)
  target_compile_options(window_shot PRIVATE ${PIMU_WARNINGS})
  target_link_libraries(window_shot PRIVATE pimu_hosts X11::X11)
endif()
