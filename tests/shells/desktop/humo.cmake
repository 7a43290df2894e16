# The program's command line (label "unit"; the display check only when the
# window is built) and the desktop tests (label "desktop"): a smoke test with
# a screenshot, the window driven over the DevTools protocol, and every view
# in both themes checked for script errors and styles the engine dropped.
if(TARGET cofrelia)
  if(TARGET cofrelia_desktop)
    set(con_ventana con-ventana)
  endif()
  add_test(NAME programa_argumentos COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/argumentos.sh $<TARGET_FILE:cofrelia> ${con_ventana})
  set_tests_properties(programa_argumentos PROPERTIES LABELS unit TIMEOUT 60)
endif()
if(TARGET cofrelia_desktop)
  add_test(NAME escritorio_humo
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/humo.sh $<TARGET_FILE:cofrelia> ${CMAKE_BINARY_DIR}/humo-escritorio.png)
  add_test(NAME escritorio_ventana COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/ventana.sh $<TARGET_FILE:cofrelia>)
  add_test(NAME escritorio_vistas
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/vistas.sh $<TARGET_FILE:cofrelia> ${CMAKE_BINARY_DIR}/escritorio-vistas)
  set_tests_properties(escritorio_humo escritorio_ventana escritorio_vistas PROPERTIES
    LABELS desktop SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL TRUE)
  # The shell and month browser tests (the forms among them) and the PDF
  # import through the native file dialog, against the window.
  add_test(NAME escritorio_navegador
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/navegador.sh ${CMAKE_BINARY_DIR} shell.prueba.mjs mi_mes.prueba.mjs importar_pdf.prueba.mjs)
  set_tests_properties(escritorio_navegador PROPERTIES
    LABELS desktop SKIP_RETURN_CODE 77 TIMEOUT 1800 RUN_SERIAL TRUE)
  # The month calendar in the window: printed through the window's PDF hook
  # and exported as a workbook.
  add_test(NAME escritorio_calendario
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/navegador.sh ${CMAKE_BINARY_DIR} calendario.prueba.mjs)
  set_tests_properties(escritorio_calendario PROPERTIES
    ENVIRONMENT COFRELIA_IMPRIMIR_PDF=${CMAKE_BINARY_DIR}/calendario-ventana.pdf
    LABELS desktop SKIP_RETURN_CODE 77 TIMEOUT 600 RUN_SERIAL TRUE)
endif()
# The page's CSS and JS use nothing the desktop window's engine lacks.
find_program(NODE_PROGRAMA node)
if(NODE_PROGRAMA)
  add_test(NAME web_compatible_ventana COMMAND ${NODE_PROGRAMA} ${CMAKE_CURRENT_LIST_DIR}/compatibilidad_web.mjs)
  set_tests_properties(web_compatible_ventana PROPERTIES LABELS unit TIMEOUT 60)
endif()
