# cofrelia_biblioteca(NAME DIR [SUBCARPETAS] [DEPS ...]): a static library made
# of every .cpp directly inside DIR, so adding a source file needs no edit
# here. With SUBCARPETAS the .cpp files of DIR's subfolders join it too (the
# interface layer: one subfolder per view or feature, one library).
function(cofrelia_biblioteca nombre carpeta)
  cmake_parse_arguments(PARSE_ARGV 2 arg "SUBCARPETAS" "" "")
  if(arg_SUBCARPETAS)
    file(GLOB_RECURSE fuentes CONFIGURE_DEPENDS ${carpeta}/*.cpp)
  else()
    file(GLOB fuentes CONFIGURE_DEPENDS ${carpeta}/*.cpp)
  endif()
  if(NOT fuentes)
    set(fuentes ${CMAKE_SOURCE_DIR}/cmake/vacio.cpp)
  endif()
  add_library(${nombre} STATIC ${fuentes})
  target_include_directories(${nombre} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${nombre} PUBLIC ${arg_UNPARSED_ARGUMENTS})
endfunction()

# cofrelia_pruebas(NAME DIR [DEPS ...]): one GoogleTest executable from every
# .cpp in DIR and its subfolders (tests mirror the folders of what they test),
# registered with ctest test by test. Every test program runs with the caches'
# rebuild check on (tests/verificar_caches.cpp).
function(cofrelia_pruebas nombre carpeta)
  file(GLOB_RECURSE fuentes CONFIGURE_DEPENDS ${carpeta}/*.cpp)
  if(NOT fuentes)
    return()
  endif()
  add_executable(${nombre} ${fuentes} ${CMAKE_SOURCE_DIR}/tests/verificar_caches.cpp)
  target_link_libraries(${nombre} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${nombre} PRIVATE COFRELIA_FUENTES="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${nombre} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endfunction()
