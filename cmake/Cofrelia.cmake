# cofrelia_biblioteca(NAME DIR [DEPS ...]): a static library made of every
# .cpp directly inside DIR (subfolders are their own libraries), so adding a
# source file needs no edit here.
function(cofrelia_biblioteca nombre carpeta)
  file(GLOB fuentes CONFIGURE_DEPENDS ${carpeta}/*.cpp)
  if(NOT fuentes)
    set(fuentes ${CMAKE_SOURCE_DIR}/cmake/vacio.cpp)
  endif()
  add_library(${nombre} STATIC ${fuentes})
  target_include_directories(${nombre} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${nombre} PUBLIC ${ARGN})
endfunction()

# cofrelia_pruebas(NAME DIR [DEPS ...]): one GoogleTest executable from every
# .cpp in DIR, registered with ctest test by test. Every test program runs
# with the caches' rebuild check on (tests/verificar_caches.cpp).
function(cofrelia_pruebas nombre carpeta)
  file(GLOB fuentes CONFIGURE_DEPENDS ${carpeta}/*.cpp)
  if(NOT fuentes)
    return()
  endif()
  add_executable(${nombre} ${fuentes} ${CMAKE_SOURCE_DIR}/tests/verificar_caches.cpp)
  target_link_libraries(${nombre} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${nombre} PRIVATE COFRELIA_FUENTES="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${nombre} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endfunction()
