# The desktop backend checked against the headless one: the same scripted run in the window
# (under Xvfb, or SDL's offscreen driver where there is no display) and headless.
if(TARGET pimu_window)
  add_executable(sound_compare ${CMAKE_CURRENT_LIST_DIR}/desktop/tools/sound_compare.cpp)
  target_compile_options(sound_compare PRIVATE ${PIMU_WARNINGS})
  target_link_libraries(sound_compare PRIVATE pimu_voice)
  add_dependencies(sound_compare pimu)
  add_test(NAME desktop_same_picture
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/desktop/same_picture.sh $<TARGET_FILE:pimu>)
  add_test(NAME desktop_same_sound
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/desktop/same_sound.sh $<TARGET_FILE:pimu>
                   $<TARGET_FILE:sound_compare>)
  add_test(NAME desktop_real_input
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/desktop/real_input.sh $<TARGET_FILE:pimu>)
  set_tests_properties(desktop_real_input PROPERTIES SKIP_RETURN_CODE 77)
  # They run in real time and must not be starved by tests running beside them.
  # The window's set-up leaves small allocations of the system's libraries (D-Bus, the X and GL
  # drivers) behind at exit; the game's own memory is checked by the headless tests.
  # Labelled, so a quick loop can leave the window out: ctest -LE desktop.
  set_tests_properties(desktop_same_picture desktop_same_sound desktop_real_input PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE
                       ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0" LABELS desktop)
endif()

# How the window ends (the last screen kept after an error or the set-up screen's save, the
# factor held to the screen, no display), with real X input; it reads the window back from the
# X server.
find_package(X11)
if(TARGET pimu_window AND X11_FOUND)
  add_executable(window_text ${CMAKE_CURRENT_LIST_DIR}/desktop/tools/window_text.cpp)
  target_compile_options(window_text PRIVATE ${PIMU_WARNINGS})
  target_link_libraries(window_text PRIVATE pimu_window X11::X11)
  add_dependencies(window_text pimu)
  add_test(NAME desktop_window_end
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/desktop/window_end.sh $<TARGET_FILE:pimu>
                   $<TARGET_FILE:window_text>)
  set_tests_properties(desktop_window_end PROPERTIES LABELS desktop SKIP_RETURN_CODE 77
                       TIMEOUT 120 RUN_SERIAL TRUE ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()

# SIGTERM, SIGINT and SIGHUP end the window at any moment, its message box included, losing
# nothing saved; the box shows its whole text in the C locale.
if(TARGET pimu_window)
  add_test(NAME desktop_window_signals
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/desktop/window_signals.sh $<TARGET_FILE:pimu>)
  set_tests_properties(desktop_window_signals PROPERTIES LABELS desktop SKIP_RETURN_CODE 77
                       TIMEOUT 120 RUN_SERIAL TRUE ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
