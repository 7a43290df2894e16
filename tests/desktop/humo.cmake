# The desktop smoke test (label "desktop"), when the window is built.
if(TARGET cofrelia_desktop)
  add_test(NAME escritorio_humo
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/humo.sh $<TARGET_FILE:cofrelia> ${CMAKE_BINARY_DIR}/humo-escritorio.png)
  set_tests_properties(escritorio_humo PROPERTIES LABELS desktop SKIP_RETURN_CODE 77 TIMEOUT 200)
endif()
